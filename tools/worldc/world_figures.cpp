// Reading figures.txt: placeholder until the figure sources land.
#include "worldc/world.h"

namespace worldc {
void ReadFigures(const std::string& path, World& world, std::vector<Diagnostic>& errors) {
    (void)path;
    (void)errors;
    world.hasFigures = false;
}
}  // namespace worldc
