// tellur2-icons: draws the program's icon from a built world: the fighter's
// tile as the game draws it (render/qt/tile_icon.h), in the first colour
// scheme, enlarged without smoothing to each size asked.
//
//   tellur2-icons WORLD_DIR OUT_DIR NAME SIZE...
// writes OUT_DIR/SIZExSIZE/NAME.png for each SIZE (a multiple of the tile's
// 16 pixels).

#include <QImage>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_view.h"
#include "core/tiles.h"
#include "hosting/script_host.h"
#include "render/qt/tile_icon.h"
#include "render/screen_layout.h"

namespace fs = std::filesystem;

namespace {

constexpr int MaxIconSize = 1024;

int Usage(const char* message) {
    std::fprintf(stderr, "tellur2-icons: %s\nusage: tellur2-icons WORLD_DIR OUT_DIR NAME SIZE...\n",
                 message);
    return 2;
}

// The tile as the game draws it from the world's files, in the colours of a
// fresh view.
QImage DrawTileImage(const fs::path& world, int tile, int scale) {
    ScriptHost host;
    host.fixedTime = 0;
    host.SkipFirstRunMessage();
    host.framesWanted = false;
    QImage image;
    {
        CTellur2View view(host, world);
        image = TileIcon(view, tile, scale);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return Usage("missing arguments");
    const fs::path world = argv[1];
    const fs::path out = argv[2];
    const std::string name = argv[3];
    if (name.empty() || name.find('/') != std::string::npos) return Usage("NAME is a bare name");
    std::vector<int> sizes;
    for (int i = 4; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (ec != std::errc() || end != text.data() + text.size() || size < TileSize ||
            size > MaxIconSize || size % TileSize != 0)
            return Usage("each SIZE is a multiple of 16 up to 1024");
        sizes.push_back(size);
    }
    std::error_code ec;
    if (!fs::is_directory(world, ec)) return Usage("WORLD_DIR is not a folder");

    for (int size : sizes) {
        const fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size));
        fs::create_directories(dir, ec);
        const fs::path file = dir / (name + ".png");
        const QImage icon = DrawTileImage(world, Tile::Fighter, size / TileSize);
        if (!icon.save(QString::fromStdString(file.string()), "PNG")) {
            std::fprintf(stderr, "tellur2-icons: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
