#pragma once
#include <string>

#include "worldc/world.h"

namespace worldc {
// Draws glyphs.png, tiles.png, figure-0.png .. figure-7.png and one PNG per picture into
// sheetDir, from the data files already written to dataDir.
bool WriteContactSheets(const World& world, const std::string& dataDir, const std::string& sheetDir,
                        std::string& error);
}  // namespace worldc
