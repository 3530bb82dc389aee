// The three image tables loaded at every reset: the glyphs from "Font.txt",
// the tiles from their stretch of "diziziri.exe", and the creature figures
// from "Monsters". Missing or short files load silently as far as they go.

#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/game_view.h"
#include "core/tiles.h"
#include "data/file_names.h"

namespace {

constexpr int GlyphCount = 128;
constexpr int GlyphRows = 8;
constexpr int BitsPerGlyph = 128;
constexpr int BitsPerRow = 16;

constexpr size_t FigureBlockBytes = 256;

// Closes the file however the loader leaves.
class OpenFile {
public:
    explicit OpenFile(const char* name) : file_(std::fopen(name, "rb")) {}
    ~OpenFile() {
        if (file_) std::fclose(file_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    std::FILE* get() const { return file_; }
    explicit operator bool() const { return file_ != nullptr; }

private:
    std::FILE* file_;
};

// Reads a file as text: a carriage return followed by a line feed reads as
// the line feed alone, on every platform. Any other byte reads as it is.
class TextReader {
public:
    explicit TextReader(std::FILE* file) : file_(file) {}

    std::optional<uint8_t> Next() {
        const int c = std::fgetc(file_);
        if (c == EOF) return std::nullopt;
        if (c == '\r') {
            const int after = std::fgetc(file_);
            if (after == '\n') return static_cast<uint8_t>('\n');
            if (after != EOF) std::ungetc(after, file_);
        }
        return static_cast<uint8_t>(c);
    }

private:
    std::FILE* file_;
};

bool IsLayout(uint8_t c) {
    return c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

void CTellur2View::LoadFontGlyphs() {
    fontGlyphs.fill(0);
    OpenFile file(FontFileName);
    if (!file) return;
    TextReader reader(file.get());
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
    OpenFile file(TileFileName);
    if (!file || std::fseek(file.get(), TileRecordOffset, SEEK_SET) != 0) return;
    for (int tile = 0; tile < Tile::Count; ++tile) {
        uint8_t marker[2];
        if (std::fread(marker, 1, sizeof marker, file.get()) != sizeof marker) return;
        if ((marker[0] | (marker[1] << 8)) != TileRecordMarker) return;
        // A record cut short keeps the bytes it has; the tiles after it keep
        // what they held.
        const size_t count =
            std::fread(&tileSet[tile * TileRecordBytes], 1, TileRecordBytes, file.get());
        if (count != TileRecordBytes) return;
    }
}

void CTellur2View::LoadFigureTable() {
    OpenFile file(FigureFileName);
    if (!file) return;
    for (int block = 0; block < FigureBlocks; ++block) {
        const size_t count =
            std::fread(&figureTable[block * FigureBlockBytes], 1, FigureBlockBytes, file.get());
        if (count != FigureBlockBytes) return;
    }
}
