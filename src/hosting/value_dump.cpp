/*
 * WriteDump walks the runner's tables in one fixed order and writes each value as one key of a
 * JSON object. The order is scalar fields, count tables, message lines, surface map, dungeon
 * cells, creature columns, stars, colours, timers, then settings. The keys take the dotted forms
 * the scripts use. DumpWriter owns the object's braces and the commas between keys, so WriteDump
 * only names values and never tracks whether a key is the first.
 */
#include "hosting/value_dump.h"

#include <cstdio>
#include <string>

#include "core/game_view.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "hosting/script_host.h"
#include "hosting/name_table.h"
#include "hosting/value_names.h"

namespace runner {

namespace {

void JsonString(std::ostream& out, std::string_view text) {
    out << '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // Bytes of the game's texts are not UTF-8; each stands for itself.
            char buffer[8];
            // The buffer of 8 holds the six characters of the escape and the closing zero.
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out << buffer;
        } else {
            out << static_cast<char>(c);
        }
    }
    out << '"';
}

class DumpWriter {
public:
    // The object lives as long as the writer: the constructor opens it and the destructor closes
    // it. Nothing else may be written to `out` until the writer is gone.
    explicit DumpWriter(std::ostream& out) : out_(out) { out_ << "{"; }
    ~DumpWriter() { out_ << "\n}\n"; }
    void Number(std::string_view key, int64_t value) {
        Key(key);
        out_ << value;
    }
    void Text(std::string_view key, std::string_view value) {
        Key(key);
        JsonString(out_, value);
    }

private:
    // A newline and two spaces go before the first key, and a comma and a newline before each
    // later one. The output then has one key per line and no trailing comma.
    void Key(std::string_view key) {
        out_ << (first_ ? "\n  " : ",\n  ");
        first_ = false;
        JsonString(out_, key);
        out_ << ": ";
    }
    std::ostream& out_;
    bool first_ = true;
};

}  // namespace

void WriteDump(std::ostream& out, const CTellur2View& view, const ScriptHost& host) {
    DumpWriter dump(out);
    for (const Field& field : Fields()) {
        if (field.text)
            dump.Text(field.name, field.getText(view));
        else
            dump.Number(field.name, field.getNumber(view));
    }
    // Each count table gives keys NAME.0 to NAME.(size-1), read from the player through CountAt
    // with the table's and the entry's position.
    const std::span<const CountTable> counts = CountTables();
    for (size_t t = 0; t < counts.size(); ++t)
        for (size_t i = 0; i < counts[t].size; ++i)
            dump.Number(std::string(counts[t].name) + "." + std::to_string(i),
                        CountAt(view.player, static_cast<int>(t), static_cast<int>(i)));
    for (size_t i = 0; i < view.messageLines.size(); ++i)
        dump.Text("line." + std::to_string(i), view.messageLines[i]);
    // y is the outer loop, so x runs fastest: map.0.0, map.1.0, and so on, even though x is
    // written first in the key.
    for (int y = 0; y < MapSide; ++y)
        for (int x = 0; x < MapSide; ++x)
            dump.Number("map." + std::to_string(x) + "." + std::to_string(y),
                        view.mapGrid[SurfaceCell(x, y)]);
    // Levels run outermost, then y, then x, matching the cell.L.X.Y form.
    for (int level = 0; level < Cell::Levels; ++level)
        for (int y = 0; y < Cell::Side; ++y)
            for (int x = 0; x < Cell::Side; ++x)
                dump.Number("cell." + std::to_string(level) + "." + std::to_string(x) + "." +
                                std::to_string(y),
                            view.mapGrid[DungeonCell(level, x, y)]);
    for (int slot = 0; slot < CreatureSlots; ++slot)
        for (const ColumnName& column : CreatureColumnNames())
            dump.Number("creature." + std::to_string(slot) + "." + column.word,
                        CreatureAt(view.creatureTable, slot, column.column));
    for (size_t i = 0; i < view.starField.size(); ++i) {
        dump.Number("star." + std::to_string(i) + ".x", view.starField[i].x);
        dump.Number("star." + std::to_string(i) + ".y", view.starField[i].y);
    }
    for (size_t i = 0; i < view.colorMap.size(); ++i)
        dump.Number("color." + std::to_string(i), view.colorMap[i]);
    // Each timer is written as 1 while the host reports it running and 0 otherwise.
    for (Timer id : Timers)
        dump.Number("timer." + std::to_string(NumberOf(id)), host.TimerRunning(id) ? 1 : 0);
    for (const auto& [key, stored] : host.settings) {
        // The store's "Section/Key" back into the script's setting.Section.Key.
        std::string dumped = "setting." + key;
        // Only the first slash is replaced, so a stored key "A/B/C" is written as setting.A.B/C.
        const size_t slash = dumped.find('/');
        if (slash != std::string::npos) dumped[slash] = '.';
        // A stored text that is exactly the decimal form of an integer goes out as a JSON number:
        // "42" becomes 42, while "042" stays a string.
        if (const std::optional<int64_t> number = SettingNumber(stored))
            dump.Number(dumped, *number);
        else
            dump.Text(dumped, stored);
    }
}

}  // namespace runner
