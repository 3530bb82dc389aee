// Any bytes as "Monsters": the table takes the first 2048 bytes at most, and
// the blocks past a short file keep what they held.

#include "fuzz_support.h"

namespace {
fuzz::Counter whole("runs that fill the whole table");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Counter::Run();
    CTellur2View& view = fuzz::View();
    fuzz::WriteBytes("Monsters", data, size);
    view.figureTable.fill(0xEE);
    view.LoadFigureTable();
    for (size_t i = 0; i < view.figureTable.size(); ++i)
        fuzz::Require(view.figureTable[i] == (i < size ? data[i] : 0xEE),
                      "the figure table holds the file's first bytes");
    if (size >= view.figureTable.size()) ++whole;
    return 0;
}
