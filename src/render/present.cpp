// Turns the ScreenBuffer (and, behind it, the line views) into window pixels.

#include <QImage>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "core/game_view.h"
#include "data/location.h"

namespace {

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;

// 0x00BBGGRR of the colour map into an opaque 0xAARRGGBB pixel.
uint32_t ToPixel(uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

// The four pixel values of each buffer byte, leftmost first.
const std::array<std::array<uint8_t, 4>, 256>& ByteValues() {
    static const auto table = [] {
        std::array<std::array<uint8_t, 4>, 256> t{};
        for (int b = 0; b < 256; ++b)
            for (int p = 0; p < 4; ++p) t[b][p] = static_cast<uint8_t>((b >> (6 - 2 * p)) & 3);
        return t;
    }();
    return table;
}

// Pixel values of line y of the interleaved, two-bit buffer; true when any
// of them is lit.
bool LineValues(const ScreenBuffer& screen, int y, uint8_t values[ScreenWidth]) {
    const uint8_t* line = screen.data() + (y % 2) * 8192 + (y / 2) * 80;
    const auto& table = ByteValues();
    uint8_t any = 0;
    for (int i = 0; i < ScreenWidth / 4; ++i) {
        any |= line[i];
        std::memcpy(values + 4 * i, table[line[i]].data(), 4);
    }
    return any != 0;
}

// Where buffer column x (row y) begins in a picture of width w (height h):
// x*w/320, truncated, so that the pieces tile the picture without gaps.
struct Scale {
    int xs[ScreenWidth + 1];
    int ys[ScreenHeight + 1];
    Scale(int w, int h) {
        for (int x = 0; x <= ScreenWidth; ++x) xs[x] = x * w / ScreenWidth;
        for (int y = 0; y <= ScreenHeight; ++y) ys[y] = y * h / ScreenHeight;
    }
};

// Writes one picture row from 320 colours, each over its scaled width.
void FillRow(uint32_t* row, const uint32_t* colours, const Scale& scale) {
    int x = 0;
    while (x < ScreenWidth) {
        const uint32_t c = colours[x];
        int end = x + 1;
        while (end < ScreenWidth && colours[end] == c) ++end;
        std::fill(row + scale.xs[x], row + scale.xs[end], c);
        x = end;
    }
}

// Fills the whole image from the buffer, colour 0 included: each buffer line
// is composed once and copied to the further picture lines it covers.
void FillFromBuffer(const ScreenBuffer& screen, const uint32_t colors[4], QImage& image) {
    const Scale scale(image.width(), image.height());
    const size_t rowBytes = static_cast<size_t>(image.width()) * 4;
    uint8_t values[ScreenWidth];
    uint32_t colours[ScreenWidth];
    for (int y = 0; y < ScreenHeight; ++y) {
        const int top = scale.ys[y];
        const int bottom = scale.ys[y + 1];
        if (top == bottom) continue;
        LineValues(screen, y, values);
        for (int x = 0; x < ScreenWidth; ++x) colours[x] = colors[values[x]];
        auto* first = reinterpret_cast<uint32_t*>(image.scanLine(top));
        FillRow(first, colours, scale);
        for (int line = top + 1; line < bottom; ++line)
            std::memcpy(image.scanLine(line), first, rowBytes);
    }
}

// Draws the buffer's lit pixels over the image, each buffer pixel covering the
// rectangle (x*W/320, y*H/200) to ((x+1)*W/320, (y+1)*H/200). Value 0 is
// transparent, so what lies behind shows through.
void DrawBufferScaled(const ScreenBuffer& screen, const uint32_t colors[4], QImage& image) {
    const Scale scale(image.width(), image.height());
    uint8_t values[ScreenWidth];
    for (int y = 0; y < ScreenHeight; ++y) {
        const int top = scale.ys[y];
        const int bottom = scale.ys[y + 1];
        if (top == bottom) continue;
        if (!LineValues(screen, y, values)) continue;
        for (int line = top; line < bottom; ++line) {
            auto* row = reinterpret_cast<uint32_t*>(image.scanLine(line));
            int x = 0;
            while (x < ScreenWidth) {
                const int v = values[x];
                int end = x + 1;
                while (end < ScreenWidth && values[end] == v) ++end;
                if (v != 0) std::fill(row + scale.xs[x], row + scale.xs[end], colors[v]);
                x = end;
            }
        }
    }
}

// Stretches a 320x200 picture over the whole target, each source pixel over
// the same rectangle the scaled-rectangle method gives it.
void Stretch(const QImage& source, QImage& target) {
    const Scale scale(target.width(), target.height());
    const size_t rowBytes = static_cast<size_t>(target.width()) * 4;
    for (int y = 0; y < ScreenHeight; ++y) {
        const int top = scale.ys[y];
        const int bottom = scale.ys[y + 1];
        if (top == bottom) continue;
        auto* first = reinterpret_cast<uint32_t*>(target.scanLine(top));
        FillRow(first, reinterpret_cast<const uint32_t*>(source.constScanLine(y)), scale);
        for (int line = top + 1; line < bottom; ++line)
            std::memcpy(target.scanLine(line), first, rowBytes);
    }
}

// The off-screen pictures, kept between calls so that a frame costs no
// allocation while the client size stays the same: the picture composed at
// the target size, and for the bitmap-stretch method the client-sized copy.
struct Canvas {
    QImage target;
    QImage stretched;
};

Canvas& FrameCanvas(CTellur2View& view) {
    if (!view.frameCanvas) view.frameCanvas = std::make_shared<Canvas>();
    return *std::static_pointer_cast<Canvas>(view.frameCanvas);
}

bool EnsureSize(QImage& image, int w, int h) {
    if (image.width() != w || image.height() != h) image = QImage(w, h, QImage::Format_RGB32);
    return !image.isNull();
}

// Whether a line view lies behind the buffer: the first-person view in a lit
// tower or dungeon during play or death, or the space view. DrawLineViews
// draws nothing unless this holds; when it does not, the frame takes the
// faster path that writes every pixel from the buffer alone.
bool LineViewsShown(const CTellur2View& view) {
    const LocationKind kind = KindOf(view.player.location);
    const bool firstPerson = (kind == LocationKind::Dungeon) && view.torchTurns != 0 &&
                             (view.GameMode == Mode::Play || view.GameMode == Mode::Dead);
    return firstPerson || view.PromptState >= Prompt::Space;
}

// The first-person and space views are drawn here, behind the buffer, by their
// own subsystems as they arrive.
void DrawLineViews(CTellur2View& view, QImage& canvas) {
    (void)view;
    (void)canvas;
}

void ShowImage(Host& host, const QImage& image) {
    host.ShowFrame(FrameRef{image.width(), image.height(),
                            static_cast<int>(image.bytesPerLine() / 4),
                            reinterpret_cast<const uint32_t*>(image.constBits())});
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

    Canvas& canvas = FrameCanvas(*this);
    if (!EnsureSize(canvas.target, targetW, targetH)) {
        host.ShowFrame(FrameRef{clientW, clientH, 0, nullptr});
        return;
    }
    if (LineViewsShown(*this)) {
        canvas.target.fill(colors[0]);
        DrawLineViews(*this, canvas.target);
        DrawBufferScaled(screen, colors, canvas.target);
    } else {
        // Nothing behind the buffer: every pixel is written once.
        FillFromBuffer(screen, colors, canvas.target);
    }

    if (useStretchBlt) {
        if (clientW == 0 || clientH == 0 || !EnsureSize(canvas.stretched, clientW, clientH)) {
            host.ShowFrame(FrameRef{clientW, clientH, 0, nullptr});
            return;
        }
        Stretch(canvas.target, canvas.stretched);
        ShowImage(host, canvas.stretched);
        return;
    }
    ShowImage(host, canvas.target);
}

void CTellur2View::FlashScreen() {
    host.ShowFlash(ToPixel(colorMap[3]) & 0x00FFFFFFu);
    RedrawMapView();
    host.Pause(50);
    Present();
}
