#pragma once
// Turns a frame the game presents into window pixels with QtGui: colour 0,
// then the line views, then the screen buffer over them (value 0
// transparent), scaled to the client area by the chosen method. The only
// part of render/ that uses Qt; the hosts call it.

#include <QImage>

#include "core/host.h"

class FrameComposer {
public:
    // The frame at its client size, in QImage::Format_RGB32. A null image when
    // the client area is empty or no picture of its size can be made. The
    // image stays valid until the next call.
    const QImage& Compose(const Frame& frame);

private:
    // Kept between calls, so that a frame costs no allocation while the
    // client size stays the same: the picture at the target size, and for the
    // bitmap-stretch method the client-sized copy.
    QImage target_;
    QImage stretched_;
    QImage empty_;
};
