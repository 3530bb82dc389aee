// Writing the data directory: the game's own file formats.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_view.h"
#include "core/tiles.h"
#include "data/file_io.h"
#include "data/file_names.h"
#include "data/location.h"
#include "hosting/script_host.h"
#include "render/screen_layout.h"
#include "worldc/world.h"

namespace fs = std::filesystem;

namespace worldc {

namespace {

// The font as text: the character, a line end, then 8 rows of 16 bits.
std::string FontText(const World& world) {
    std::string text;
    for (const auto& [code, glyph] : world.glyphs) {
        text += static_cast<char>(code);
        text += '\n';
        for (uint16_t row : glyph.rows) {
            for (int bit = 15; bit >= 0; --bit) text += (row >> bit & 1) ? '1' : '0';
            text += '\n';
        }
    }
    return text;
}

// The tile source: our own notice, zero padding up to the tile records, then
// 64 records of a marker and 64 image bytes.
std::vector<uint8_t> TileSource(const World& world) {
    std::vector<uint8_t> bytes(static_cast<size_t>(TileRecordOffset), 0);
    const std::string notice =
        "Tile source of the default world, made by the world compiler. "
        "The game reads 64 tile records from byte " +
        std::to_string(TileRecordOffset) + " of this file: a two-byte marker " +
        std::to_string(TileRecordMarker) + " and 64 bytes of image.\n";
    std::copy(notice.begin(), notice.end(), bytes.begin());
    for (int t = 0; t < Tile::Count; ++t) {
        bytes.push_back(static_cast<uint8_t>(TileRecordMarker & 0xFF));
        bytes.push_back(static_cast<uint8_t>(TileRecordMarker >> 8));
        const auto& tile = world.tiles[static_cast<size_t>(t)];
        for (size_t i = 0; i < TileRecordBytes; ++i) bytes.push_back(tile ? tile->bytes[i] : 0);
    }
    return bytes;
}

template <size_t N>
std::vector<uint8_t> Bytes(const std::array<uint8_t, N>& a) {
    return std::vector<uint8_t>(a.begin(), a.end());
}

bool Write(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes,
           std::string& error) {
    if (WriteFileAtomically((dir / name).string(), bytes)) return true;
    error = "cannot write " + (dir / name).string();
    return false;
}

// Draws a picture with the game's own primitives on a view whose font and
// tiles were loaded from the directory being written.
ScreenBuffer DrawPicture(CTellur2View& view, const World& world, const Picture& pic) {
    view.ClearScreen();
    for (size_t r = 0; r < pic.tileRows.size(); ++r)
        for (size_t c = 0; c < pic.tileRows[r].size(); ++c) {
            const auto it = world.surfaceLegend.find(pic.tileRows[r][c]);
            if (it == world.surfaceLegend.end()) continue;
            if (r < static_cast<size_t>(MapViewRows)) {
                view.DrawTile(static_cast<int>(c), static_cast<int>(r), it->second);
            } else {
                // Below the map-view grid: copy the tile's rows by hand, up to line 199.
                const uint8_t* src = view.tileSet.data() + it->second * 64;
                for (int i = 0; i < TileSize; ++i) {
                    const int y = static_cast<int>(r) * TileSize + i;
                    if (y >= ScreenHeight) break;
                    uint8_t* dst = view.screen.data() + LineOffset(y) + 4 * c;
                    for (int b = 0; b < 4; ++b) dst[b] = src[4 * i + b];
                }
            }
        }
    for (const PictureArt& art : pic.arts)
        for (size_t r = 0; r < art.rows.size(); ++r)
            for (size_t i = 0; i < art.rows[r].size(); ++i) {
                const char ch = art.rows[r][i];
                if (ch == ' ') continue;  // transparent
                const int x = art.x + static_cast<int>(i);
                const int y = art.y + static_cast<int>(r);
                if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) continue;
                SetPixel(view.screen, x, y, PixelValue(ch));
            }
    for (const PictureText& t : pic.texts) view.DrawText(t.column, t.row, t.text, false);
    return view.screen;
}

}  // namespace

bool WriteWorld(const World& world, const std::string& outName, std::string& error) {
    const fs::path out = fs::absolute(outName);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        error = "cannot create " + out.string() + ": " + ec.message();
        return false;
    }
    const std::string font = FontText(world);
    if (!Write(out, FontFileName, std::vector<uint8_t>(font.begin(), font.end()), error) ||
        !Write(out, TileFileName, TileSource(world), error) ||
        !Write(out, FigureFileName, Bytes(world.figures), error))
        return false;
    for (const Location& loc : world.locations) {
        // The code's letter names the files of a planet or of Earth.
        const std::string suffix = loc.code;
        if (!Write(out, MapFilePrefix + suffix, Bytes(loc.MapBytes()), error) ||
            !Write(out, CreatureFilePrefix + suffix, Bytes(loc.CreatureBytes()), error) ||
            !Write(out, TalkFilePrefix + suffix, Bytes(loc.TalkBytes()), error))
            return false;
    }

    // Pictures are drawn by the game itself, from the files just written.
    bool ok = true;
    {
        ScriptHost host;
        host.fixedTime = 0;
        host.SkipFirstRunMessage();
        CTellur2View view(host, out);
        for (const Picture& pic : world.pictures) {
            const ScreenBuffer screen = DrawPicture(view, world, pic);
            if (!Write(out, pic.name, Bytes(screen), error)) {
                ok = false;
                break;
            }
        }
    }
    return ok;
}

}  // namespace worldc
