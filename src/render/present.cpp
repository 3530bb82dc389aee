// Turns the ScreenBuffer (and, behind it, the line views) into window pixels.

#include <QImage>
#include <algorithm>
#include <memory>

#include "core/game_view.h"

namespace {

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;

// 0x00BBGGRR of the colour map into an opaque 0xAARRGGBB pixel.
uint32_t ToPixel(uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

// Pixel value of (x, y) in the interleaved, two-bit buffer.
inline int PixelValue(const ScreenBuffer& screen, int x, int y) {
    const uint8_t byte = screen[(y % 2) * 8192 + (y / 2) * 80 + x / 4];
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

// Draws the buffer's lit pixels over the image, each buffer pixel covering the
// rectangle (x*W/320, y*H/200) to ((x+1)*W/320, (y+1)*H/200). Value 0 is
// transparent.
void DrawBufferScaled(const ScreenBuffer& screen, const uint32_t colors[4], QImage& image) {
    const int w = image.width();
    const int h = image.height();
    int xs[ScreenWidth + 1];
    for (int x = 0; x <= ScreenWidth; ++x) xs[x] = x * w / ScreenWidth;
    uint8_t values[ScreenWidth];
    for (int y = 0; y < ScreenHeight; ++y) {
        const int top = y * h / ScreenHeight;
        const int bottom = (y + 1) * h / ScreenHeight;
        if (top == bottom) continue;
        bool any = false;
        for (int x = 0; x < ScreenWidth; ++x) {
            values[x] = static_cast<uint8_t>(PixelValue(screen, x, y));
            any = any || values[x] != 0;
        }
        if (!any) continue;
        for (int line = top; line < bottom; ++line) {
            auto* row = reinterpret_cast<uint32_t*>(image.scanLine(line));
            int x = 0;
            while (x < ScreenWidth) {
                const int v = values[x];
                int end = x + 1;
                while (end < ScreenWidth && values[end] == v) ++end;
                if (v != 0) std::fill(row + xs[x], row + xs[end], colors[v]);
                x = end;
            }
        }
    }
}

// The off-screen picture, kept between calls so that a frame costs no
// allocation while the client size stays the same.
QImage& FrameCanvas(CTellur2View& view) {
    if (!view.frameCanvas) view.frameCanvas = std::make_shared<QImage>();
    return *std::static_pointer_cast<QImage>(view.frameCanvas);
}

// The first-person and space views are drawn here, behind the buffer, by their
// own subsystems as they arrive.
void DrawLineViews(CTellur2View& view, QImage& canvas) {
    (void)view;
    (void)canvas;
}

}  // namespace

void CTellur2View::Present() {
    if (host.FramesWanted()) ComposeFrame();
}

void CTellur2View::ComposeFrame() {
    const int clientW = std::max(0, host.ClientWidth());
    const int clientH = std::max(0, host.ClientHeight());
    const int targetW = useStretchBlt ? ScreenWidth : clientW;
    const int targetH = useStretchBlt ? ScreenHeight : clientH;
    uint32_t colors[4];
    for (int i = 0; i < 4; ++i) colors[i] = ToPixel(colorMap[i]);

    QImage& canvas = FrameCanvas(*this);
    if (canvas.width() != targetW || canvas.height() != targetH)
        canvas = QImage(targetW, targetH, QImage::Format_RGB32);
    if (canvas.isNull()) {
        host.ShowFrame(FrameRef{clientW, clientH, 0, nullptr});
        return;
    }
    canvas.fill(colors[0]);
    DrawLineViews(*this, canvas);
    DrawBufferScaled(screen, colors, canvas);

    if (useStretchBlt) {
        if (clientW == 0 || clientH == 0) {
            host.ShowFrame(FrameRef{clientW, clientH, 0, nullptr});
            return;
        }
        const QImage stretched = canvas.scaled(clientW, clientH, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation);
        host.ShowFrame(FrameRef{stretched.width(), stretched.height(),
                                static_cast<int>(stretched.bytesPerLine() / 4),
                                reinterpret_cast<const uint32_t*>(stretched.constBits())});
        return;
    }
    host.ShowFrame(FrameRef{canvas.width(), canvas.height(),
                            static_cast<int>(canvas.bytesPerLine() / 4),
                            reinterpret_cast<const uint32_t*>(canvas.constBits())});
}

void CTellur2View::FlashScreen() {
    host.ShowFlash(ToPixel(colorMap[3]) & 0x00FFFFFFu);
    RedrawMapView();
    host.Pause(50);
    Present();
}
