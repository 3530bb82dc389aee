#pragma once
// The drawing target of the line views. The first-person view and the space
// view draw lines and filled rectangles here, in the pixels of the frame being
// presented; the presentation then lays the screen buffer over them. The
// canvas only records what was drawn, in order: render/qt/ turns it into
// pixels, and tests read the segments directly.

#include <cstdint>
#include <vector>

#include "render/screen_layout.h"

struct CanvasOp {
    enum class Kind { Line, Fill };
    Kind kind = Kind::Line;
    // A line from (x0, y0) to (x1, y1); a fill of x0 <= x < x1, y0 <= y < y1.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width = 0;  // a line's pen width in pixels; 0 is the thinnest line
    int value = 0;  // pixel value 0..3: the colour map gives the colour
    friend bool operator==(const CanvasOp&, const CanvasOp&) = default;
};

class LineCanvas {
public:
    // Starts a new frame of width x height pixels: nothing drawn, the pen at
    // (0, 0), 0 wide, in value 3.
    void Reset(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The pen of the line views: W / 320 pixels wide, in value 3.
    void SelectViewPen();
    void SetPen(int width, int value);
    int PenWidth() const { return penWidth_; }
    int PenValue() const { return penValue_; }
    // The current point, where the next line starts.
    int CurrentX() const { return x_; }
    int CurrentY() const { return y_; }

    // In canvas pixels. A line runs from the current point to the new one,
    // which becomes the current point.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void FillRect(int left, int top, int right, int bottom, int value);

    // The same in coordinates of the 320 x 200 screen, scaled to the canvas by
    // x * W / 320 and y * H / 200, truncating. Callers pass 0 and upwards.
    void ScaledMoveTo(int x, int y);
    void ScaledLineTo(int x, int y);
    void ScaledFillRect(int left, int top, int right, int bottom, int value);
    int ScaleX(int x) const;
    int ScaleY(int y) const;

    const std::vector<CanvasOp>& Ops() const { return ops_; }
    bool Empty() const { return ops_.empty(); }

private:
    int width_ = 0;
    int height_ = 0;
    int penWidth_ = 0;
    int penValue_ = 3;
    int x_ = 0;
    int y_ = 0;
    std::vector<CanvasOp> ops_;
};
