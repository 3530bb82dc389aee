/*
 * Checks a view, and the timers its host runs, against a fixed list of properties of play. The
 * properties are tried in order, and the first one broken is returned, phrased as what should
 * hold. The ranges come from the game's own constants, and the timer checks ask the host which
 * timers are running. The order decides which message is reported when several properties fail
 * together.
 */
#include "hosting/play_invariants.h"

#include "data/dungeon_cell.h"
#include "data/location.h"

const char* BrokenPlayInvariant(const CTellur2View& view, const ScriptHost& host,
                                bool commandKey) {
    if (!IsNamed(ModeNames, NumberOf(view.GameMode))) return "the mode is one the game knows";
    if (view.currentLine < 0 || view.currentLine > 3) return "the prompt line is 0..3";
    if (!IsNamed(PromptNames, NumberOf(view.PromptState)))
        return "the prompt state is one the game knows";
    // A tower or dungeon position is brought onto the level when it is
    // loaded; a surface or settlement one is taken AND 63 by every command.
    const bool dungeon = KindOf(view.player.location) == LocationKind::Dungeon;
    // A dungeon level is Cell::Side squares across, and every other map is MapSide. A surface or
    // settlement position is checked only after a command key, because between commands it may
    // still be off the map until the next command masks it.
    const auto side = static_cast<uint32_t>(dungeon ? Cell::Side : MapSide);
    if ((dungeon || commandKey) && (view.player.x >= side || view.player.y >= side))
        return "the player stands on the map";
    if (view.dungeonLevel < 0 || view.dungeonLevel >= Cell::Levels) return "the level is 0..15";
    if (view.vehicle < Vehicle::OnFoot || view.vehicle > Vehicle::Rocket)
        return "the vehicle is one the game knows";
    // Flight and space.
    if (view.xeno < 0 || view.xeno >= SectorsPerAxis || view.yako < 0 ||
        view.yako >= SectorsPerAxis || view.zabo < 0 || view.zabo >= SectorsPerAxis)
        return "the sector is inside space";
    if (view.planet < 0 || view.planet >= TheSun) return "the planet is one that can be landed on";
    if (view.velocityX < -1 || view.velocityX > 1 || view.velocityY < -1 || view.velocityY > 1)
        return "the heading is a step";
    // Prompt states from Flight upward are a craft in the air or in space. Exactly one velocity
    // must be nonzero, so both zero or both set fails.
    if (view.PromptState >= Prompt::Flight && (view.velocityX == 0) == (view.velocityY == 0))
        return "a craft in the air or in space moves along one axis";
    if (view.GameMode == Mode::Play && view.PromptState == Prompt::Flight &&
        !host.TimerRunning(Timer::Flight))
        return "a craft in the air has its flight timer";
    if (view.GameMode == Mode::Play && view.PromptState == Prompt::Space &&
        !host.TimerRunning(Timer::Space))
        return "a ship in space has its space timer";
    // The hyperwarp prompts sort at or after HyperwarpXeno. While one of them waits for its
    // target, the space timer must be stopped.
    if (view.PromptState >= Prompt::HyperwarpXeno && host.TimerRunning(Timer::Space))
        return "space time waits for a hyperwarp's target";
    for (const Star& star : view.starField)
        if (star.x < 0 || star.x > SpaceView::MaxX || star.y < 0 || star.y > SpaceView::MaxY)
            return "every star lies in the field";
    // However often the dead are struck, robbed or starved again.
    if (view.GameMode == Mode::Dead &&
        (view.player.hp != 0 || view.player.food != 0 || view.player.gold != 0))
        return "the dead have nothing left";
    return nullptr;
}
