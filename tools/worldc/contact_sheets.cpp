// Contact sheets: the world's art drawn by the game's own primitives and
// presented in the first colour scheme, written as PNG files.

#include "worldc/contact_sheets.h"

#include <QImage>
#include <filesystem>

#include "commands/places.h"
#include "core/game_view.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "data/player_record.h"
#include "hosting/script_host.h"
#include "render/figure_points.h"
#include "render/screen_layout.h"

namespace fs = std::filesystem;

namespace worldc {

namespace {

// A sheet holds the four colours of a scheme and little else: written with a
// colour table, the PNG is about a third of its size in true colour, and
// reads back with the same pixels.
bool SaveImage(const QImage& image, const fs::path& file, std::string& error) {
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither |
                                                                             Qt::AvoidDither);
    if (!indexed.save(QString::fromStdString(file.string()), "PNG")) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool SaveFrame(const ScriptHost& host, const fs::path& file, std::string& error) {
    const CapturedFrame& f = host.lastFrame;
    QImage image(f.width, f.height, QImage::Format_RGB32);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) image.setPixel(x, y, f.At(x, y));
    return SaveImage(image, file, error);
}

void Present(CTellur2View& view) {
    view.colorMap = {Settings::DefaultColors[0], Settings::DefaultColors[1],
                     Settings::DefaultColors[2], Settings::DefaultColors[3]};
    view.useStretchBlt = 0;
    view.Present();
}

using Palette = std::array<QRgb, 4>;

Palette DefaultPalette() {
    Palette p{};
    for (int i = 0; i < 4; ++i) p[i] = 0xFF000000u | ColorToRgb(Settings::DefaultColors[i]);
    return p;
}


// Tile `tile` of the loaded tile set at pixel (x0, y0) of `image`.
void PutTile(QImage& image, const TileSet& tiles, int tile, int x0, int y0, const Palette& p) {
    constexpr int BytesPerTileRow = TileSize / PixelsPerByte;
    for (int r = 0; r < TileSize; ++r)
        for (int x = 0; x < TileSize; ++x) {
            const uint8_t byte = tiles[static_cast<size_t>(
                tile * TileSize * BytesPerTileRow + r * BytesPerTileRow + x / PixelsPerByte)];
            image.setPixel(x0 + x, y0 + r, p[(byte >> PixelShift(x)) & 3]);
        }
}

// Glyph `c` of the loaded font at pixel (x0, y0), in value `value` only.
void PutGlyph(QImage& image, const FontGlyphs& font, char c, int x0, int y0, QRgb colour) {
    const int g = static_cast<unsigned char>(c) & 127;
    for (int r = 0; r < GlyphSize; ++r)
        for (int x = 0; x < GlyphSize; ++x)
            if ((font[static_cast<size_t>(g * GlyphSize + r)] >> (2 * (GlyphSize - 1 - x))) & 3)
                image.setPixel(x0 + x, y0 + r, colour);
}

void PutText(QImage& image, const FontGlyphs& font, const std::string& text, int x0, int y0,
             QRgb colour) {
    for (size_t i = 0; i < text.size(); ++i)
        PutGlyph(image, font, text[i], x0 + static_cast<int>(i) * GlyphSize, y0, colour);
}

// What a location is, for the names of its pictures: "era2-town", "planet9-castle".
std::string PictureName(const Location& loc) {
    static const char* const kinds[] = {"surface", "village", "town", "castle", "tower", "dungeon"};
    const std::string code = loc.LocationCode();
    const int kind = code[1] - '0';
    const bool earth = loc.code[0] != 'g' && code[0] <= '4';
    return (earth ? "era" : "planet") + std::string(1, code[0]) + "-" +
           (kind >= 0 && kind <= 5 ? kinds[kind] : "map");
}

// A surface or settlement map, tile by tile, with its creatures on their
// squares: 16 pixels a cell.
QImage SurfacePicture(const Location& loc, const TileSet& tiles, const Palette& p) {
    QImage image(MapSide * TileSize, MapSide * TileSize, QImage::Format_RGB32);
    const auto bytes = loc.MapBytes();
    for (int y = 0; y < MapSide; ++y)
        for (int x = 0; x < MapSide; ++x)
            PutTile(image, tiles, TileOfByte(bytes[SurfaceCell(x, y)]), x * TileSize, y * TileSize,
                    p);
    return image;
}

// A tower or dungeon: its 16 levels four to a row, each cell drawn as its
// character of the dungeon legend, a creature as its type number in magenta.
QImage DungeonPicture(const Location& loc, const World& world, const FontGlyphs& font,
                      const Palette& p) {
    constexpr int LevelsPerRow = 4;
    constexpr int Gap = 2 * GlyphSize;
    constexpr int LevelSide = Cell::Side * GlyphSize;
    const int rows = Cell::Levels / LevelsPerRow;
    QImage image(LevelsPerRow * (LevelSide + Gap) + Gap, rows * (LevelSide + 2 * Gap) + Gap,
                 QImage::Format_RGB32);
    image.fill(p[0]);
    std::map<int, char> charOf;
    for (const auto& [c, byte] : world.dungeonLegend) charOf.emplace(byte, c);
    const auto bytes = loc.MapBytes();
    for (int l = 0; l < Cell::Levels; ++l) {
        const int x0 = Gap + (l % LevelsPerRow) * (LevelSide + Gap);
        const int y0 = Gap + (l / LevelsPerRow) * (LevelSide + 2 * Gap);
        PutText(image, font, "LEVEL " + std::to_string(l), x0, y0, p[3]);
        for (int y = 0; y < Cell::Side; ++y)
            for (int x = 0; x < Cell::Side; ++x) {
                const int cell = bytes[DungeonCell(l, x, y)];
                const int creature = cell & Cell::CreatureMask;
                const int px = x0 + x * GlyphSize, py = y0 + Gap + y * GlyphSize;
                if (creature) {
                    PutGlyph(image, font, static_cast<char>('0' + creature % 10), px, py, p[2]);
                    continue;
                }
                const auto it = charOf.find(cell & Cell::FeatureMask);
                const char c = it != charOf.end() ? it->second : '?';
                PutGlyph(image, font, c, px, py, (cell & Cell::Solid) ? p[1] : p[3]);
            }
    }
    return image;
}

}  // namespace

bool WriteContactSheets(const World& world, const std::string& dataDir, const std::string& sheetDir,
                        std::string& error) {
    const fs::path out = fs::absolute(sheetDir);
    std::error_code ec;
    fs::create_directories(out, ec);
    bool ok = true;
    {
        ScriptHost host;
        host.fixedTime = 0;
        host.SkipFirstRunMessage();
        host.clientWidth = 960;
        host.clientHeight = 600;
        CTellur2View view(host, dataDir);

        // Glyphs 32..127, sixteen to a row, each with its code above it.
        view.ClearScreen();
        view.DrawText(1, 0, "GLYPHS 32-127", false);
        for (int c = 32; c < 128; ++c) {
            const int i = c - 32;
            view.DrawText(2 + (i % 16) * 2, 3 + (i / 16) * 3, std::string(1, static_cast<char>(c)),
                          false);
        }
        view.DrawText(1, 22, "THE QUICK BROWN FOX JUMPS OVER", false);
        view.DrawText(1, 23, "THE LAZY DOG. 0123456789 -'!?", false);
        Present(view);
        ok = SaveFrame(host, out / "glyphs.png", error);

        // Tiles 0..63, eight to a row, each with its number to its right.
        if (ok) {
            view.ClearScreen();
            for (int t = 0; t < 64; ++t) {
                const int c = (t % 8) * 2;
                const int r = t / 8;
                view.DrawTile(c, r, t);
                view.DrawText(c * 2 + 2, r * 2, std::to_string(t), false);
            }
            view.DrawText(34, 1, "TILES", false);
            view.DrawText(34, 3, "0-63", false);
            Present(view);
            ok = SaveFrame(host, out / "tiles.png", error);
        }

        // Figures, drawn by the first-person view's own DrawFigure: the three
        // distant ones together, then each creature type's.
        view.figureTable = world.figures;
        LineCanvas scratch;  // the erasing fills behind the points are not shown
        for (int block = 0; ok && block < FigureBlocks; ++block) {
            view.ClearScreen();
            if (block == 0)
                for (int distant = -1; distant >= -3; --distant) view.DrawFigure(scratch, distant);
            else
                view.DrawFigure(scratch, block);
            view.DrawText(
                1, 0,
                block == 0 ? "DISTANT FIGURES" : "FIGURE OF CREATURE TYPE " + std::to_string(block),
                false);
            Present(view);
            ok = SaveFrame(host, out / ("figure-" + std::to_string(block) + ".png"), error);
        }

        // The pictures as the game loads them.
        for (const Picture& pic : world.pictures) {
            if (!ok) break;
            view.ClearScreen();
            view.LoadPicture(pic.name);
            Present(view);
            ok = SaveFrame(host, out / (pic.name + ".png"), error);
        }

        // The animated tiles through their cycles, as the animation timer
        // turns them: water 4 rows a tick, the force field 1 row. Each frame
        // shows the tile 2 x 2 so that the seams show.
        if (ok) {
            view.ClearScreen();
            constexpr int FramesPerRow = 6, BlockStep = 3;  // in tiles
            constexpr int WaterFrames = 4, FieldFrames = 16;
            const TileSet original = view.tileSet;
            auto block = [&](int frame, int tile, int firstRow) {
                const int c = (frame % FramesPerRow) * BlockStep;
                const int r = firstRow + (frame / FramesPerRow) * BlockStep;
                for (int dx = 0; dx < 2; ++dx)
                    for (int dy = 0; dy < 2; ++dy) view.DrawTile(c + dx, r + dy, tile);
            };
            view.DrawText(0, 0, "WATER, ONE FRAME A TICK", false);
            for (int f = 0; f < WaterFrames; ++f, view.AnimateTiles()) block(f, Tile::Water, 1);
            view.tileSet = original;
            view.DrawText(0, 8, "FORCE FIELD, ONE FRAME A TICK", false);
            for (int f = 0; f < FieldFrames; ++f, view.AnimateTiles())
                block(f, Tile::ForceField, 5);
            view.tileSet = original;
            Present(view);
            ok = SaveFrame(host, out / "anim-water-forcefield.png", error);
        }

        // Figures in a lit corridor, as the first-person view draws them: a
        // corridor east along row 5 of a dungeon level, the player at its west
        // end, the creature one cell ahead (close up) or two to four away.
        view.GameMode = Mode::Play;
        view.torchTurns = 1;
        for (int ahead = 1; ok && ahead <= 4; ++ahead) {
            const int types = ahead == 1 ? FigureBlocks - 1 : 1;
            for (int type = 1; ok && type <= types; ++type) {
                view.player.location = std::string(1, StartLocation[0]) + DungeonKind;
                view.mapGrid.fill(Cell::Solid);
                for (int x = 1; x < Cell::Side - 1; ++x)
                    view.mapGrid[DungeonCell(0, x, 5)] = Cell::Floor;
                view.mapGrid[DungeonCell(0, 1 + ahead, 5)] = static_cast<uint8_t>(type);
                view.dungeonLevel = 0;
                view.facing = 0;
                view.player.x = 1;
                view.player.y = 5;
                view.messageLines = {};
                view.RedrawMapView();
                Present(view);
                const std::string name = ahead == 1 ? "corridor-figure-" + std::to_string(type)
                                                    : "corridor-distant-" + std::to_string(ahead);
                ok = SaveFrame(host, out / (name + ".png"), error);
            }
        }

        // Every location as the game shows it at the square a player arrives
        // on (surfaces at the start square), and a picture of its whole map,
        // cell by cell with its creatures.
        const Palette palette = DefaultPalette();
        for (const Location& loc : world.locations) {
            if (!ok) break;
            const std::string name = loc.code + "-" + PictureName(loc);
            view.player.location = loc.LocationCode();
            view.planet =
                loc.code[0] == 'g' || loc.LocationCode()[0] > '4' ? loc.LocationCode()[0] - '0' : 0;
            view.LoadLocation(view.player.location);
            Square at = SettlementArrival;
            if (loc.kind == MapKind::Dungeon) {
                at = DungeonArrival;
            } else if (loc.kind == MapKind::Surface) {
                at = {static_cast<int>(StartX), static_cast<int>(StartY)};
            }
            view.player.x = static_cast<uint32_t>(at.x);
            view.player.y = static_cast<uint32_t>(at.y);
            view.dungeonLevel = 0;
            view.facing = 0;
            view.messageLines = {"", "", "", ""};
            view.messageLines[0] = "CMD: " + loc.code + " " + PictureName(loc);
            view.RedrawMapView();
            Present(view);
            ok = SaveFrame(host, out / ("screen-" + name + ".png"), error);
            if (!ok) break;
            const QImage picture = loc.kind == MapKind::Dungeon
                                       ? DungeonPicture(loc, world, view.fontGlyphs, palette)
                                       : SurfacePicture(loc, view.tileSet, palette);
            ok = SaveImage(picture, out / ("map-" + name + ".png"), error);
        }
    }
    return ok;
}

}  // namespace worldc
