// Writing the data directory: the game's own file formats.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_view.h"
#include "data/file_io.h"
#include "host/script_host.h"
#include "worldc/world.h"

namespace fs = std::filesystem;

namespace worldc {

namespace {

constexpr size_t TileOffset = 31808;
constexpr uint16_t TileMarker = 4100;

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
    std::vector<uint8_t> bytes(TileOffset, 0);
    const std::string notice =
        "Tile source of the default world, made by the world compiler. The game reads 64 tile "
        "records from byte 31808 of this file: a two-byte marker 4100 and 64 bytes of image.\n";
    std::copy(notice.begin(), notice.end(), bytes.begin());
    for (int t = 0; t < 64; ++t) {
        bytes.push_back(TileMarker & 0xFF);
        bytes.push_back(TileMarker >> 8);
        const auto& tile = world.tiles[t];
        for (int i = 0; i < 64; ++i) bytes.push_back(tile ? tile->bytes[i] : 0);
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
            if (r < 10) {
                view.DrawTile(static_cast<int>(c), static_cast<int>(r), it->second);
            } else {
                // Below the map-view grid: copy the tile's rows by hand, up to line 199.
                const uint8_t* src = view.tileSet.data() + it->second * 64;
                for (int i = 0; i < 16; ++i) {
                    const int y = static_cast<int>(r) * 16 + i;
                    if (y >= 200) break;
                    uint8_t* dst = view.screen.data() + (y % 2) * 8192 + (y / 2) * 80 + 4 * c;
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
                if (x < 0 || x >= 320 || y < 0 || y >= 200) continue;
                uint8_t& byte = view.screen[(y % 2) * 8192 + (y / 2) * 80 + x / 4];
                const int shift = 6 - 2 * (x % 4);
                byte = static_cast<uint8_t>((byte & ~(3 << shift)) | PixelValue(ch) << shift);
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
    if (!Write(out, "Font.txt", std::vector<uint8_t>(font.begin(), font.end()), error) ||
        !Write(out, "diziziri.exe", TileSource(world), error) ||
        !Write(out, "Monsters", Bytes(world.figures), error))
        return false;
    for (const Location& loc : world.locations) {
        const std::string suffix = loc.code;
        if (!Write(out, "map" + suffix, Bytes(loc.MapBytes()), error) ||
            !Write(out, "mon" + suffix, Bytes(loc.CreatureBytes()), error) ||
            !Write(out, "tlk" + suffix, Bytes(loc.TalkBytes()), error))
            return false;
    }

    // Pictures are drawn by the game itself, from the files just written.
    const fs::path previous = fs::current_path();
    fs::current_path(out);
    bool ok = true;
    {
        ScriptHost host;
        host.fixedTime = 0;
        host.settings["Settings/FirstTime"] = "0";
        CTellur2View view(host);
        for (const Picture& pic : world.pictures) {
            const ScreenBuffer screen = DrawPicture(view, world, pic);
            if (!Write(out, pic.name, Bytes(screen), error)) {
                ok = false;
                break;
            }
        }
    }
    fs::current_path(previous);
    return ok;
}

}  // namespace worldc
