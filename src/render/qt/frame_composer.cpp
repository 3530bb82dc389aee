#include "render/qt/frame_composer.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A colour of the colour map as an opaque window pixel.
uint32_t ToPixel(uint32_t bgr) {
    return 0xFF000000u | ColorToRgb(bgr);
}

// The four pixel values of each buffer byte, leftmost first.
const std::array<std::array<uint8_t, 4>, 256>& ByteValues() {
    static const auto table = [] {
        std::array<std::array<uint8_t, 4>, 256> t{};
        for (int b = 0; b < 256; ++b)
            for (int p = 0; p < 4; ++p) t[b][p] = static_cast<uint8_t>((b >> PixelShift(p)) & 3);
        return t;
    }();
    return table;
}

// Pixel values of line y of the interleaved, two-bit buffer; true when any
// of them is lit.
bool LineValues(const ScreenBuffer& screen, int y, uint8_t values[ScreenWidth]) {
    const uint8_t* line = screen.data() + LineOffset(y);
    const auto& table = ByteValues();
    uint8_t any = 0;
    for (int i = 0; i < BytesPerLine; ++i) {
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

bool EnsureSize(QImage& image, int w, int h) {
    if (image.width() != w || image.height() != h) image = QImage(w, h, QImage::Format_RGB32);
    return !image.isNull();
}

// The line views' lines and fills, in their order, in the colour map's
// colours. Lines end square, so that a short stroke covers its own length.
void DrawLines(const LineCanvas& lines, const uint32_t colors[4], QImage& image) {
    QPainter painter(&image);
    for (const CanvasOp& op : lines.Ops()) {
        const QColor colour = QColor::fromRgb(colors[op.value & 3]);
        if (op.kind == CanvasOp::Kind::Fill) {
            if (op.x1 > op.x0 && op.y1 > op.y0)
                painter.fillRect(QRect(op.x0, op.y0, op.x1 - op.x0, op.y1 - op.y0), colour);
            continue;
        }
        painter.setPen(QPen(colour, op.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawLine(op.x0, op.y0, op.x1, op.y1);
    }
}

}  // namespace

const QImage& FrameComposer::Compose(const Frame& frame) {
    const int clientW = std::max(0, frame.clientWidth);
    const int clientH = std::max(0, frame.clientHeight);
    const int targetW = frame.stretch ? ScreenWidth : clientW;
    const int targetH = frame.stretch ? ScreenHeight : clientH;
    if (clientW == 0 || clientH == 0 || !EnsureSize(target_, targetW, targetH)) return empty_;
    uint32_t colors[4];
    for (int i = 0; i < 4; ++i) colors[i] = ToPixel(frame.colors[i]);

    if (!frame.lines.Empty()) {
        target_.fill(colors[0]);
        DrawLines(frame.lines, colors, target_);
        DrawBufferScaled(frame.screen, colors, target_);
    } else {
        // Nothing behind the buffer: every pixel is written once.
        FillFromBuffer(frame.screen, colors, target_);
    }
    if (!frame.stretch) return target_;
    if (!EnsureSize(stretched_, clientW, clientH)) return empty_;
    Stretch(target_, stretched_);
    return stretched_;
}
