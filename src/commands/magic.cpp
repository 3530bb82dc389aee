// The cast command and its nine spells, and the strange coin that stops time.
// Spells work only in towers and dungeons; anywhere else a cast spell is
// used up and fails.

#include <cstdint>
#include <optional>
#include <string>

#include "commands/torch.h"
#include "core/directions.h"
#include "core/game_view.h"
#include "core/square.h"
#include "data/creature_table.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "data/vocabulary.h"

namespace {

constexpr int TimeStop = 20;

// The square one step ahead of the player on a dungeon map.
Square SquareAhead(const CTellur2View& v) {
    const Step step = FacingStep(v.facing);
    return {static_cast<int>(v.player.x) + step.dx, static_cast<int>(v.player.y) + step.dy};
}

// The lowest occupied slot of the creature table standing on the square ahead
// on the player's level.
std::optional<int> FindTarget(const CTellur2View& v) {
    const Square ahead = SquareAhead(v);
    for (int slot = 0; slot < CreatureSlots; ++slot) {
        const CreatureTable& t = v.creatureTable;
        if (CreatureAt(t, slot, CreatureColumn::Tile) != 0 &&
            CreatureAt(t, slot, CreatureColumn::X) == ahead.x &&
            CreatureAt(t, slot, CreatureColumn::Y) == ahead.y &&
            CreatureAt(t, slot, CreatureColumn::Level) == v.dungeonLevel)
            return slot;
    }
    return std::nullopt;
}

// The ladder spells move the player through the climb or descend command
// without a ladder; a target level beyond the top, or onto anything but open
// floor, fails. Level -1 is the surface and is not tested.
bool CastLadder(CTellur2View& v, bool up) {
    const bool tower = IsTower(v.player.location);
    // Going up a tower or down a dungeon leads deeper in: never past the top.
    if (up == tower && v.dungeonLevel == Cell::LastLevel) return false;
    const int target = LadderLeadsTo(tower, v.dungeonLevel, up);
    if (target >= 0 && v.mapGrid[DungeonCell(target, static_cast<int>(v.player.x),
                                             static_cast<int>(v.player.y))] != 0)
        return false;
    v.PromptState = Prompt::LadderSpell;
    v.InterpretCommand(up ? 'K' : 'D');
    return true;
}

bool CastPasswall(CTellur2View& v) {
    const Square ahead = SquareAhead(v);
    const int a = ahead.x & 15;
    const int b = ahead.y & 15;
    if (a <= 0 || b <= 0) return false;
    uint8_t& cell = v.mapGrid[DungeonCell(v.dungeonLevel, a, b)];
    if ((cell & Cell::Solid) == 0) return false;
    cell = Cell::Floor;
    v.PrintMessage("", true);
    return true;
}

void CastSurface(CTellur2View& v) {
    v.PrintMessage("", true);
    v.ReturnToSurface();
}

bool CastMagicMissile(CTellur2View& v) {
    const auto slot = FindTarget(v);
    if (!slot) return false;
    v.PrintMessage("", true);
    v.FlashScreen();
    const int damage = static_cast<int>(v.player.exp / 100) * 2 + 30;
    uint8_t& hp = CreatureAt(v.creatureTable, *slot, CreatureColumn::HitPoints);
    if (damage < hp)
        hp = static_cast<uint8_t>(hp - damage);
    else
        v.KillCreature(*slot);
    return true;
}

bool CastBlink(CTellur2View& v) {
    const int a = v.random.Below(16) | 1;
    const int b = v.random.Below(16) | 1;
    if (v.mapGrid[DungeonCell(v.dungeonLevel, a, b)] != 0) return false;
    v.player.x = static_cast<uint32_t>(a);
    v.player.y = static_cast<uint32_t>(b);
    v.PrintMessage("", true);
    return true;
}

bool CastKill(CTellur2View& v) {
    const auto slot = FindTarget(v);
    if (!slot) return false;
    v.PrintMessage("", true);
    v.KillCreature(*slot);
    return true;
}

// A prayer is the kill spell, heard one time in two.
bool CastPrayer(CTellur2View& v) {
    if (v.random.Below(2) == 1) return false;
    return CastKill(v);
}

// The spell acts on a dungeon map; false when it fails.
bool SpellActs(CTellur2View& v, int spell) {
    switch (spell) {
    case Spell::Light:
        v.torchTurns = TorchLightTurns;
        v.PrintMessage("", true);
        return true;
    case Spell::DownLadder:
        return CastLadder(v, false);
    case Spell::UpLadder:
        return CastLadder(v, true);
    case Spell::Passwall:
        return CastPasswall(v);
    case Spell::Surface:
        CastSurface(v);
        return true;
    case Spell::Prayer:
        return CastPrayer(v);
    case Spell::MagicMissile:
        return CastMagicMissile(v);
    case Spell::Blink:
        return CastBlink(v);
    case Spell::Kill:
        return CastKill(v);
    default:
        return true;
    }
}

}  // namespace

void CTellur2View::Cast() {
    const uint32_t readied = player.spell;
    EchoInput("CAST-", true);
    EchoInput(SpellName(readied), true);
    if (player.items[Item::Wand] == 0 && player.items[Item::Staff] == 0) {
        PrintMessage("", true);
        PrintMessage("NEED WAND OR STAFF!", false);
        EndTurn();
        return;
    }
    // An index from a damaged file that names no spell has no count either.
    if (readied >= player.spells.size() || player.spells[readied] == 0) {
        PrintMessage("", true);
        PrintMessage("NO SPELL!", false);
        EndTurn();
        return;
    }
    const int spell = static_cast<int>(readied);
    if (spell == Spell::None) {
        PrintMessage("", true);
        EndTurn();
        return;
    }
    --player.spells[readied];
    if (KindOf(player.location) != LocationKind::Dungeon || !SpellActs(*this, spell))
        PrintMessage("-FAILED!", true);
    // The ladder spells' climb and descend leave the end of turn to the spell.
    EndTurn();
}

void CTellur2View::NegateTime() {
    EchoInput("NEGATE TIME", true);
    if (player.items[Item::StrangeCoin] == 0) {
        PrintMessage(" HOW?", true);
        PrintMessage("YOU'RE NOT EINSTEIN", false);
    } else {
        PrintMessage("", true);
        PrintMessage("YOU RUN A COIN...", false);
        timeStopTurns = TimeStop;
        --player.items[Item::StrangeCoin];
    }
    EndTurn();
}
