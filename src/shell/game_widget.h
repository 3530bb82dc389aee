#pragma once
// The view's window: shows the last frame the game presented, stretched to
// the client area without smoothing, and turns key presses into game keys.

#include <QImage>
#include <QWidget>
#include <functional>

#include "core/host.h"
#include "render/qt/frame_composer.h"

class GameWidget : public QWidget {
public:
    explicit GameWidget(QWidget* parent = nullptr);

    // Asked for a fresh frame on a paint request; it hands the frame back
    // through ShowFrame.
    std::function<void()> onDraw;
    // Receives each translated key.
    std::function<void(int key)> onKey;

    // Composes the frame's pixels and schedules a repaint.
    void ShowFrame(const ::Frame& frame);
    // Fills the client area with one colour (0x00RRGGBB) and repaints at once.
    void ShowFlash(uint32_t rgb);
    // Shows at once what was presented, as it is, without asking for a new
    // frame: a pause keeps showing it.
    void PaintNow();

    const QImage& Frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    FrameComposer composer_;
    QImage frame_;               // what is shown: the last composed frame, or a flash
    bool framePending_ = false;  // a frame was handed over and is not yet painted
    bool painting_ = false;
    bool frozen_ = false;  // set while PaintNow paints
};
