// The runner's names against the game's own declarations: every field of the
// view and of the player is a NAME or deliberately reached otherwise, every
// NAME is a real field, and the creature columns address the table's bytes.
//
// The headers are read as text, so a field added to the game without a NAME
// fails here by its name.

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/creature_table.h"
#include "hosting/value_names.h"
#include "source_members.h"
#include "test_support.h"

using namespace runner;
using namespace source_members;

namespace {

bool IsScalar(std::string type) {
    if (type.rfind("std::", 0) == 0 && type != "std::string") type = type.substr(5);
    static const std::set<std::string> scalars = {
        "int",     "unsigned", "bool",     "int8_t",   "int16_t", "int32_t",     "int64_t",
        "uint8_t", "uint16_t", "uint32_t", "uint64_t", "size_t",  "std::string",
        "Random",  // one 32-bit state, named as randomState
        "Mode",    "Prompt",  // the game's named numbers
    };
    return scalars.count(type) > 0;
}

// Fields that have no NAME of their own, each with the reason. Where a script
// reaches the field by other names, `reachedAs` is one of them.
struct Unnamed {
    bool ofPlayer;
    const char* member;
    const char* reachedAs;  // a NAME that must parse, or nullptr
    const char* reason;
};
const Unnamed UnnamedFields[] = {
    {false, "player", nullptr, "a record: its fields are checked one by one below"},
    {false, "screen", nullptr, "the picture the game drew: `shot` shows it"},
    {false, "colorMap", "color.0", "a table: color.N"},
    {false, "fontGlyphs", nullptr, "read unchanged from the data folder's font file"},
    {false, "tileSet", nullptr, "read from the data folder; only the animation changes it"},
    {false, "figureTable", nullptr, "read unchanged from the data folder"},
    {false, "mapGrid", "map.0.0", "a table: map.X.Y and cell.L.X.Y"},
    {false, "creatureTable", "creature.0.x", "a table: creature.N.COLUMN"},
    {false, "messageLines", "line.0", "a table: line.N"},
    {false, "talkTable", nullptr, "read unchanged from the talk file; play never writes it"},
    {false, "starField", "star.0.x", "a table: star.N.x and star.N.y"},
    {false, "lineViews", nullptr, "drawn anew by every Present: `shot` shows it"},
    {false, "keyRedrawFollows", nullptr, "true only while a key runs; false between commands"},
    {true, "weapons", "weapons.0", "a count table: weapons.N"},
    {true, "armours", "armours.0", "a count table: armours.N"},
    {true, "spells", "spells.0", "a count table: spells.N"},
    {true, "items", "items.0", "a count table: items.N"},
    {true, "fileImage", nullptr, "the player file's bytes: expect-file checks the file"},
};

const Unnamed* FindUnnamed(bool ofPlayer, const std::string& member) {
    for (const Unnamed& u : UnnamedFields)
        if (u.ofPlayer == ofPlayer && member == u.member) return &u;
    return nullptr;
}

const char* Owner(bool ofPlayer) {
    return ofPlayer ? "PlayerRecord::" : "CTellur2View::";
}

class RunnerNamesOfFields : public ::testing::Test {
protected:
    void SetUp() override {
        declared[false] = ViewMembers();
        declared[true] = Members(StructBody("src/data/player_record.h", "PlayerRecord"));
        // The reader found the blocks: a field that has always been there.
        ASSERT_TRUE(Declares(false, "GameMode")) << "the view's state block was not found";
        ASSERT_TRUE(Declares(true, "hp")) << "the player record was not found";
    }

    const Member* Declared(bool ofPlayer, std::string_view name) const {
        for (const Member& m : declared.at(ofPlayer))
            if (m.name == name) return &m;
        return nullptr;
    }
    bool Declares(bool ofPlayer, std::string_view name) const {
        return Declared(ofPlayer, name) != nullptr;
    }

    std::map<bool, std::vector<Member>> declared;
    const std::vector<FieldName> names = FieldNames();
};

}  // namespace

TEST_F(RunnerNamesOfFields, EveryDeclaredFieldHasANameOrAReason) {
    for (const bool ofPlayer : {false, true}) {
        for (const Member& m : declared[ofPlayer]) {
            const std::string field = Owner(ofPlayer) + m.name;
            const auto named = std::find_if(names.begin(), names.end(), [&](const FieldName& f) {
                return f.ofPlayer == ofPlayer && f.member == m.name;
            });
            const Unnamed* unnamed = FindUnnamed(ofPlayer, m.name);
            EXPECT_FALSE(named != names.end() && unnamed)
                << field << " has a NAME and is on the list of unnamed fields too";
            if (unnamed) continue;
            EXPECT_TRUE(IsScalar(m.type))
                << field << " (" << m.type
                << ") has no NAME: give scripts a way to reach it in tools/runner/value_names.cpp, "
                   "or list it in UnnamedFields here with the reason";
            if (named == names.end()) {
                ADD_FAILURE() << field << " (" << m.type
                              << ") has no NAME: add it to Fields[] in "
                                 "tools/runner/value_names.cpp so that scripts can set, expect "
                                 "and dump it";
                continue;
            }
            std::string error;
            const auto parsed = ParseValueName(named->script, error);
            ASSERT_TRUE(parsed) << field << " as " << named->script << ": " << error;
            EXPECT_EQ(IsTextName(*parsed), m.type == "std::string") << field;
        }
    }
}

TEST_F(RunnerNamesOfFields, EveryNameIsARealFieldOfItsOwn) {
    for (size_t i = 0; i < names.size(); ++i) {
        const FieldName& f = names[i];
        EXPECT_TRUE(Declares(f.ofPlayer, f.member))
            << "NAME " << f.script << " stands for " << Owner(f.ofPlayer) << f.member
            << ", which is not declared";
        // No two NAMEs share a word: each word parses to its own field.
        std::string error;
        const auto parsed = ParseValueName(f.script, error);
        ASSERT_TRUE(parsed) << f.script << ": " << error;
        EXPECT_EQ(parsed->kind, NameKind::Field) << f.script;
        EXPECT_EQ(parsed->index, static_cast<int>(i)) << f.script << " is used twice";
    }
    for (const Unnamed& u : UnnamedFields) {
        EXPECT_TRUE(Declares(u.ofPlayer, u.member))
            << Owner(u.ofPlayer) << u.member << " is listed as unnamed but not declared";
        if (!u.reachedAs) continue;
        std::string error;
        EXPECT_TRUE(ParseValueName(u.reachedAs, error))
            << u.member << " is said to be reached as " << u.reachedAs << ": " << error;
    }
}

class RunnerCreatureNames : public ViewTest {};

TEST_F(RunnerCreatureNames, ColumnsAddressTheirBytesAndStayInsideTheTable) {
    // Column c of slot s is byte 32c + s.
    const struct {
        const char* column;
        size_t first;
    } cases[] = {{"x", 0},     {"y", 32},       {"hp", 64},
                 {"tile", 96}, {"ground", 128}, {"behaviour", 160}};
    for (const auto& c : cases) {
        view->creatureTable.fill(0);
        std::string error;
        const auto name = ParseValueName(std::string("creature.5.") + c.column, error);
        ASSERT_TRUE(name) << c.column << ": " << error;
        Value value;
        value.number = 77;
        WriteValue(*name, value, *view, host);
        CreatureTable expected{};
        expected[c.first + 5] = 77;
        EXPECT_EQ(view->creatureTable, expected) << c.column;
        EXPECT_EQ(ReadValue(*name, *view, host).number, 77) << c.column;
    }
    // A damaged slot or column number still lands in one of the six columns.
    for (const int slot : {-1, 32, 1000, std::numeric_limits<int>::min()})
        for (const int column : {0, 5, 6, -1, 255})
            EXPECT_LT(CreatureIndex(slot, static_cast<CreatureColumn>(column)),
                      static_cast<size_t>(CreatureSlots * CreatureColumnCount))
                << slot << " " << column;
    EXPECT_EQ(CreatureIndex(33, CreatureColumn::Y), CreatureIndex(1, CreatureColumn::Y));
}
