// Any bytes as the tile records of "diziziri.exe" (after the offset they are
// read from, or as the whole file when the first byte is odd). Loading must
// stop at the first bad record and leave the later tiles alone; every tile
// must draw and animate.

#include <vector>

#include "data/file_names.h"
#include "fuzz_support.h"

namespace {
constexpr size_t TileOffset = static_cast<size_t>(TileRecordOffset);
constexpr size_t RecordSize = 2 + TileRecordBytes;
constexpr uint8_t MarkerLow = TileRecordMarker & 0xFF;  // stored low byte first
constexpr uint8_t MarkerHigh = TileRecordMarker >> 8;
constexpr uint8_t Untouched = 0xEE;

fuzz::Counter oneRecord("runs that load a whole record");
fuzz::Counter allRecords("runs that load every record");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Counter::Run();
    CTellur2View& view = fuzz::View();
    const bool whole = size > 0 && (data[0] & 1) != 0;
    std::vector<uint8_t> file;
    if (!whole) file.assign(TileOffset, 0x90);
    if (size > 0) file.insert(file.end(), data + 1, data + size);
    fuzz::WriteBytes("diziziri.exe", file.data(), file.size());

    view.tileSet.fill(Untouched);
    view.LoadTileSet();

    // Tiles past the first record that is missing, cut short or badly marked
    // keep what they held.
    size_t good = 0;
    while (good < 64) {
        const size_t at = TileOffset + good * RecordSize;
        if (at + RecordSize > file.size() || file[at] != MarkerLow || file[at + 1] != MarkerHigh)
            break;
        ++good;
    }
    if (good > 0) ++oneRecord;
    if (good == 64) ++allRecords;
    for (size_t i = (good + 1) * 64; i < view.tileSet.size(); ++i)
        fuzz::Require(view.tileSet[i] == Untouched, "tiles after a bad record are untouched");
    for (size_t i = 0; i < good * 64; ++i)
        fuzz::Require(view.tileSet[i] == file[TileOffset + (i / 64) * RecordSize + 2 + i % 64],
                      "whole records are loaded byte for byte");

    for (int t = 0; t < 64; ++t) view.DrawTile(t % 20, (t / 20) % 10, t);
    view.AnimateTiles();
    return 0;
}
