// The three image tables loaded at every reset: the glyphs from "Font.txt",
// the tiles from their stretch of "diziziri.exe", and the creature figures
// from "Monsters". Missing or short files load silently as far as they go.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/game_view.h"
#include "core/tiles.h"
#include "data/file_io.h"
#include "data/file_names.h"

namespace {

constexpr int GlyphCount = 128;
constexpr int GlyphRows = 8;
constexpr int BitsPerGlyph = 128;
constexpr int BitsPerRow = 16;

// Reads a file's bytes as text: a carriage return followed by a line feed
// reads as the line feed alone, on every platform. Any other byte reads as it
// is.
class TextReader {
public:
    explicit TextReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    std::optional<uint8_t> Next() {
        if (at_ == bytes_.size()) return std::nullopt;
        const uint8_t c = bytes_[at_++];
        if (c == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n') {
            ++at_;
            return static_cast<uint8_t>('\n');
        }
        return c;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

bool IsLayout(uint8_t c) {
    return c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

void CTellur2View::LoadFontGlyphs() {
    fontGlyphs.fill(0);
    const auto text = ReadFileBytes(FileIn(FontFileName));
    if (!text) return;
    TextReader reader(*text);
    auto code = reader.Next();
    while (code) {
        reader.Next();  // the line end after the code
        // A code beyond the table still owns its 128 bits; they are read and
        // dropped so that the next entry is found where it starts.
        uint16_t* glyph = *code < GlyphCount ? &fontGlyphs[*code * GlyphRows] : nullptr;
        int bit = 0;
        while (bit < BitsPerGlyph) {
            const auto c = reader.Next();
            if (!c) return;  // cut short: the bits so far stay
            if (IsLayout(*c)) continue;
            if (glyph) {
                const auto mask = static_cast<uint16_t>(1u << (BitsPerRow - 1 - bit % BitsPerRow));
                uint16_t& row = glyph[bit / BitsPerRow];
                row = *c == '1' ? static_cast<uint16_t>(row | mask)
                                : static_cast<uint16_t>(row & ~mask);
            }
            ++bit;
        }
        reader.Next();  // the line end after the last row
        code = reader.Next();
    }
}

void CTellur2View::LoadTileSet() {
    constexpr size_t MarkerBytes = 2;
    const auto records = ReadFileBytes(FileIn(TileFileName), TileRecordOffset,
                                       Tile::Count * (MarkerBytes + TileRecordBytes));
    if (!records) return;
    size_t at = 0;
    for (int tile = 0; tile < Tile::Count; ++tile) {
        if (records->size() - at < MarkerBytes) return;
        if (((*records)[at] | ((*records)[at + 1] << 8)) != TileRecordMarker) return;
        at += MarkerBytes;
        // A record cut short keeps the bytes it has; the tiles after it keep
        // what they held.
        const size_t count = std::min(TileRecordBytes, records->size() - at);
        std::copy_n(records->begin() + static_cast<std::ptrdiff_t>(at), count,
                    tileSet.begin() + tile * static_cast<std::ptrdiff_t>(TileRecordBytes));
        if (count != TileRecordBytes) return;
        at += count;
    }
}

void CTellur2View::LoadFigureTable() {
    // A short file fills the table as far as it goes; the rest keeps what it
    // held.
    ReadFileInto(FileIn(FigureFileName), figureTable);
}
