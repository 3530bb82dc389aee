// The glyph, tile and figure loaders.

#include <filesystem>

#include "data/file_names.h"
#include "test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Rows of glyph 'A' as written in the file, and the row values they stand for.
const std::vector<std::string> RowsA = {
    "1100000000000011", "0011000000001100", "0000110000110000", "0000001111000000",
    "0000001111000000", "0000110000110000", "0011000000001100", "1100000000000011",
};
// Each row string is read left to right from bit 15 down, so "1100000000000011" sets bits 15 and
// 14 (0xC000) and bits 1 and 0 (0x0003), giving 0xC003.
const uint16_t ValuesA[8] = {0xC003, 0x300C, 0x0C30, 0x03C0, 0x03C0, 0x0C30, 0x300C, 0xC003};

// The rows hold all ones, alternating bits in both phases, all zeros, half-bytes and a lone top
// bit, so a reversed, shifted or dropped bit shows in some row.
const std::vector<std::string> RowsB = {
    "1111111111111111", "1000000000000001", "1010101010101010", "0101010101010101",
    "0000000000000000", "1111000011110000", "0000111100001111", "1000000000000000",
};
// "1010101010101010" sets bits 15, 13 and so on down to 1, giving 0xAAAA; "1000000000000000" sets
// bit 15 alone, giving 0x8000.
const uint16_t ValuesB[8] = {0xFFFF, 0x8001, 0xAAAA, 0x5555, 0x0000, 0xF0F0, 0x0F0F, 0x8000};

// With eol "\r\n" a carriage return sits between the code and the first row and after every row,
// so the loader must read both line ends alike.
std::string Entry(char code, const std::vector<std::string>& rows, const std::string& eol) {
    std::string s(1, code);
    s += eol;
    for (const auto& row : rows) s += row + eol;
    return s;
}

// The table holds eight rows per code, so code c takes indices 8c to 8c+7; 'A' (65) takes 520 to
// 527.
std::vector<uint16_t> Glyph(const CTellur2View& view, int code) {
    return std::vector<uint16_t>(view.fontGlyphs.begin() + code * 8,
                                 view.fontGlyphs.begin() + code * 8 + 8);
}

// Copies the fixed array into a vector so EXPECT_EQ can compare it with Glyph's result element by
// element.
std::vector<uint16_t> Values(const uint16_t (&v)[8]) {
    return std::vector<uint16_t>(v, v + 8);
}

// TileRecordOffset as size_t, usable as a vector size and as an index offset without sign
// conversion.
constexpr size_t TileOffset = static_cast<size_t>(TileRecordOffset);

// A tile source: `records` records of a marker and an image whose bytes tell
// the tile (71 x tile + byte + 1), after TileOffset bytes of other content.
Bytes TileSource(int records) {
    Bytes b(TileOffset, 0x90);
    for (int t = 0; t < records; ++t) {
        // The marker goes in as two bytes, so each record takes 2 + 64 = 66 bytes; the tile test
        // relies on that length to find the 11th marker.
        b.push_back(static_cast<uint8_t>(TileRecordMarker & 0xFF));  // low byte first
        b.push_back(static_cast<uint8_t>(TileRecordMarker >> 8));
        // Byte i of record t is 71t + i + 1 cut to 8 bits, e.g. tile 0 byte 0 is 1 and tile 1 byte
        // 0 is 72, so tiles differ from their neighbours.
        for (int i = 0; i < 64; ++i) b.push_back(static_cast<uint8_t>(71 * t + i + 1));
    }
    return b;
}

// Must stay in step with the formula in TileSource, since the tile test predicts every loaded byte
// from it.
uint8_t TileByte(int tile, int i) {
    return static_cast<uint8_t>(71 * tile + i + 1);
}

}  // namespace

using ResourcesTest = ViewTest;

TEST_F(ResourcesTest, FontLoadsTheSameWithEitherLineEnd) {
    for (const std::string eol : {"\n", "\r\n"}) {
        WriteTextFile(File("Font.txt"), Entry('A', RowsA, eol) + Entry('B', RowsB, eol));
        // Filling with 0x1234 first shows that the load blanks every code the file leaves out
        // instead of keeping the old rows.
        view->fontGlyphs.fill(0x1234);
        view->LoadFontGlyphs();
        const bool crlf = eol.size() == 2;
        EXPECT_EQ(Glyph(*view, 'A'), Values(ValuesA)) << "CR-LF " << crlf;
        EXPECT_EQ(Glyph(*view, 'B'), Values(ValuesB)) << "CR-LF " << crlf;
        // Counts non-zero rows over every code but 'A' and 'B'; any stale 0x1234 row would raise
        // it.
        size_t lit = 0;
        for (int c = 0; c < 128; ++c)
            if (c != 'A' && c != 'B')
                for (uint16_t row : Glyph(*view, c)) lit += row != 0;
        EXPECT_EQ(lit, 0u) << "glyphs the file does not define are blank";
    }
}

TEST_F(ResourcesTest, FontBitCharactersAndLayout) {
    struct Case {
        const char* what;
        std::string file;
        uint16_t row0, row1;
    };
    // Pads an entry to 128 bit characters: the first case has 16 bits in its first line, then
    // zeros(112) gives the other seven rows.
    const auto zeros = [](size_t n) { return std::string(n, '0') + "\n"; };
    const Case cases[] = {
        {"any character but 1 clears a bit", "A\n1.1x1-1O 1111 1111 \n" + zeros(112), 0xAAFF, 0},
        {"spaces and line ends inside the bits do not count",
         "A\n1 1 1 1\n\n1111\r11 11 111111111111\n" + zeros(104), 0xFFFF, 0xFF00},
        {"bits need not follow the rows' lines", "A\n" + std::string(20, '1') + "\n" + zeros(108),
         0xFFFF, 0xF000},
        {"a lone carriage return reads as itself", "A\r" + std::string(16, '1') + zeros(112),
         0xFFFF, 0},
    };
    for (const auto& c : cases) {
        // A valid 'B' entry follows each case, so a reader that took too few or too many bit
        // characters would miss 'B' or misread it.
        WriteTextFile(File("Font.txt"), c.file + Entry('B', RowsB, "\n"));
        view->LoadFontGlyphs();
        EXPECT_EQ(view->fontGlyphs['A' * 8 + 0], c.row0) << c.what;
        EXPECT_EQ(view->fontGlyphs['A' * 8 + 1], c.row1) << c.what;
        EXPECT_EQ(Glyph(*view, 'B'), Values(ValuesB)) << c.what << ": the next entry is found";
    }
}

TEST_F(ResourcesTest, FontEntriesOverwriteAndHighCodesAreSkipped) {
    const std::vector<std::string> ones(8, std::string(16, '1'));
    // All ones then RowsA for the same code: only a load that clears the bits the second entry
    // gives as 0 yields ValuesA.
    std::string file = Entry('A', ones, "\n") + Entry('A', RowsA, "\n");
    // 0xC1 and 0x80 have no place in the table; 0xC1 would land on 'A' if the
    // high bit were dropped, 0x80 on code 0.
    file += Entry(static_cast<char>(0xC1), ones, "\n") + Entry(static_cast<char>(0x80), ones, "\n");
    file += Entry('B', RowsB, "\n");
    WriteTextFile(File("Font.txt"), file);
    view->LoadFontGlyphs();
    EXPECT_EQ(Glyph(*view, 'A'), Values(ValuesA)) << "the later entry wins, bit by bit";
    // Code 0 stays blank, so the 0x80 entry did not land there.
    EXPECT_EQ(Glyph(*view, 0), std::vector<uint16_t>(8, 0));
    EXPECT_EQ(Glyph(*view, 'B'), Values(ValuesB));
}

TEST_F(ResourcesTest, AFontCutShortKeepsTheBitsReadSoFar) {
    // The cut entry gives 16 bits and then 4, so row 0 is 0xF0F0, row 1 is 0xF000 and the other
    // rows stay 0.
    WriteTextFile(File("Font.txt"), Entry('B', RowsB, "\n") + "A\n1111000011110000\n1111");
    view->LoadFontGlyphs();
    EXPECT_EQ(Glyph(*view, 'B'), Values(ValuesB));
    EXPECT_EQ(Glyph(*view, 'A'), std::vector<uint16_t>({0xF0F0, 0xF000, 0, 0, 0, 0, 0, 0}));

    std::filesystem::remove(File("Font.txt"));
    // Filled with 0xFFFF so that only a load that clears the table without a file passes.
    view->fontGlyphs.fill(0xFFFF);
    view->LoadFontGlyphs();
    EXPECT_EQ(view->fontGlyphs, FontGlyphs{}) << "no file: every glyph blank";
}

TEST_F(ResourcesTest, TilesLoadUntilTheFirstBadRecord) {
    struct Case {
        const char* what;
        Bytes file;
        int whole;      // tiles fully loaded
        int partBytes;  // bytes of the next tile that were read
    };
    Bytes badMarker = TileSource(64);
    // Records 0 to 9 take 660 bytes, so TileOffset + 661 is the high byte of the 11th marker; the
    // case expects 10 tiles.
    badMarker[TileOffset + 10 * 66 + 1] = 0x11;  // the 11th marker
    Bytes cutInImage = TileSource(6);
    // Six records, less 64 image bytes, plus 7: tile 5 keeps its marker and 7 image bytes.
    cutInImage.resize(cutInImage.size() - 64 + 7);  // tile 5 has 7 bytes
    Bytes cutInMarker = TileSource(3);
    // Three whole records, then one byte of a fourth marker.
    cutInMarker.push_back(0x04);
    const Case cases[] = {
        {"whole source", TileSource(64), 64, 0},
        {"records past the 64th are not read", TileSource(64 + 1), 64, 0},
        {"11th marker wrong", badMarker, 10, 0},
        {"cut inside an image", cutInImage, 5, 7},
        {"cut inside a marker", cutInMarker, 3, 0},
        {"shorter than the offset", Bytes(1000, 0x04), 0, 0},
        {"empty", Bytes{}, 0, 0},
    };
    for (const auto& c : cases) {
        WriteFile(File("diziziri.exe"), c.file);
        // 0xEE marks bytes the load did not write; each byte must be either its TileByte value or
        // still 0xEE.
        view->tileSet.fill(0xEE);
        view->LoadTileSet();
        for (int t = 0; t < 64; ++t)
            for (int i = 0; i < 64; ++i) {
                // For "cut inside an image" (whole 5, partBytes 7) tiles 0 to 4 and bytes 0 to 6
                // of tile 5 count as loaded.
                const bool loaded = t < c.whole || (t == c.whole && i < c.partBytes);
                // ASSERT stops at the first wrong byte, instead of reporting up to 4096 failures
                // per case.
                ASSERT_EQ(view->tileSet[t * 64 + i], loaded ? TileByte(t, i) : 0xEE)
                    << c.what << ": tile " << t << " byte " << i;
            }
    }
    std::filesystem::remove(File("diziziri.exe"));
    view->tileSet.fill(0xEE);
    view->LoadTileSet();
    EXPECT_EQ(view->tileSet[0], 0xEE) << "no file: the tiles keep what they held";
}

TEST_F(ResourcesTest, FiguresLoadWholeBlocksAndThePartOfTheLast) {
    struct Case {
        size_t size;
        size_t filled;
    };
    // Each pair is file size and bytes expected loaded: up to 2048 bytes are taken as they are,
    // and a 2100-byte file loads only its first 2048.
    const Case cases[] = {{300, 300}, {2048, 2048}, {2100, 2048}, {255, 255}, {0, 0}};
    for (const auto& c : cases) {
        Bytes file(c.size);
        for (size_t i = 0; i < c.size; ++i) file[i] = static_cast<uint8_t>(i * 5 + 1);
        WriteFile(File("Monsters"), file);
        // Bytes the load did not write keep 0xEE, which the loop below checks past the filled
        // length.
        view->figureTable.fill(0xEE);
        view->LoadFigureTable();
        for (size_t i = 0; i < 2048; ++i)
            ASSERT_EQ(view->figureTable[i], i < c.filled ? file[i] : 0xEE)
                << c.size << "-byte file, byte " << i;
    }
}
