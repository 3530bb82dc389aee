/*
 * Records drawing as a list of ops. MoveTo only sets the current point, LineTo appends a line from
 * it with the pen as it stands at that moment, and FillRect appends a fill that ignores the pen.
 * The Scaled calls map 320 x 200 coordinates onto the canvas size that Reset set before recording.
 */
#include "render/line_canvas.h"

namespace {
constexpr int ViewPenValue = 3;  // the line views draw in colour 3
}  // namespace

void LineCanvas::Reset(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    penWidth_ = 0;
    penValue_ = ViewPenValue;
    x_ = 0;
    y_ = 0;
    ops_.clear();  // keeps its memory: a frame costs no allocation
}

void LineCanvas::SelectViewPen() {
    // A 640-pixel-wide canvas gives a 2-pixel pen; a canvas below 320 wide gives 0, the thinnest
    // line.
    SetPen(width_ / ScreenWidth, ViewPenValue);
}

void LineCanvas::SetPen(int width, int value) {
    penWidth_ = width < 0 ? 0 : width;
    penValue_ = value & 3;
}

void LineCanvas::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void LineCanvas::LineTo(int x, int y) {
    ops_.push_back(CanvasOp{CanvasOp::Kind::Line, x_, y_, x, y, penWidth_, penValue_});
    x_ = x;
    y_ = y;
}

void LineCanvas::FillRect(int left, int top, int right, int bottom, int value) {
    ops_.push_back(CanvasOp{CanvasOp::Kind::Fill, left, top, right, bottom, 0, value & 3});
}

int LineCanvas::ScaleX(int x) const {
    // Unsigned and wide, so that no coordinate a caller passes can overflow.
    return static_cast<int>(static_cast<uint64_t>(static_cast<uint32_t>(x)) *
                            static_cast<uint64_t>(width_) / ScreenWidth);
}

int LineCanvas::ScaleY(int y) const {
    // Example: y 100 on a 600-line canvas gives 100 * 600 / 200 = 300.
    return static_cast<int>(static_cast<uint64_t>(static_cast<uint32_t>(y)) *
                            static_cast<uint64_t>(height_) / ScreenHeight);
}

void LineCanvas::ScaledMoveTo(int x, int y) {
    MoveTo(ScaleX(x), ScaleY(y));
}

void LineCanvas::ScaledLineTo(int x, int y) {
    LineTo(ScaleX(x), ScaleY(y));
}

void LineCanvas::ScaledFillRect(int left, int top, int right, int bottom, int value) {
    FillRect(ScaleX(left), ScaleY(top), ScaleX(right), ScaleY(bottom), value);
}
