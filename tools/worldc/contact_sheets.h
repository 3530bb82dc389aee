#pragma once
#include <string>

#include "worldc/world.h"

namespace worldc {
// Draws into sheetDir, from the data files already written to dataDir:
// glyphs.png, tiles.png, figure-0.png .. figure-7.png, one PNG per picture,
// anim-water-forcefield.png (the animated tiles through their cycles),
// corridor-figure-1..7.png and corridor-distant-2..4.png (the figures in a lit
// corridor), and for every location CODE (x20, g30 ...) screen-CODE-WHAT.png
// (the play screen at its arrival square) and map-CODE-WHAT.png (the whole map
// cell by cell), where WHAT is "era2-surface", "planet9-castle" and so on.
bool WriteContactSheets(const World& world, const std::string& dataDir, const std::string& sheetDir,
                        std::string& error);
}  // namespace worldc
