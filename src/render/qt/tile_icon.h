#pragma once
// A tile as the game draws it, as an image for an icon: the view's own tile
// drawing and colour map, with the background (pixel value 0) transparent.

#include <QImage>

class CTellur2View;

// The tile enlarged without smoothing by `scale`. The view's screen is left as
// it was.
QImage TileIcon(CTellur2View& view, int tile, int scale = 1);
