/*
 * Closes a player's turn: food is counted unless the turn was passed, timed effects run down, any
 * open prompt is closed, then creatures move, new ones may appear on the surface or below ground,
 * and creatures act.
 */
#include "core/game_view.h"
#include "data/location.h"

void CTellur2View::EndTurn() {
    horseStepPending = 1;
    // A nonzero passedTurn skips the food count for this one turn only, since it is cleared below.
    // One food goes every fifth counted turn: foodTick runs 1, 2, 3, 4, 0, and eats at 0.
    if (passedTurn == 0) {
        foodTick = static_cast<uint8_t>((foodTick + 1) % 5);
        // A player who died earlier in this turn has no food left to eat.
        if (foodTick == 0 && player.food != 0) {
            --player.food;
            if (player.food == 0) PlayerDies();
        }
    }
    passedTurn = 0;
    if (timeStopTurns != 0) --timeStopTurns;
    if (armsParalysisTurns != 0) --armsParalysisTurns;
    if (legsParalysisTurns != 0) --legsParalysisTurns;
    if (torchTurns != 0) {
        --torchTurns;
        if (torchTurns == 0) PrintMessage("TORCH BURNED OUT!", false);
    }
    if (sleepTurns != 0) {
        --sleepTurns;
        PrintMessage("ZZZZZZZZZZZZZZZZZZZZ", true);
    }
    RestartIdleTimer();
    // The prompt returns to Command before creatures move, so a question asked during the key does
    // not outlast the turn.
    PromptState = Prompt::Command;
    MoveCreatures();
    switch (KindOf(player.location)) {
    case LocationKind::Surface:
        SpawnSurfaceCreature();
        break;
    case LocationKind::Dungeon:
        SpawnDungeonCreatures();
        if (torchTurns == 0) PrintMessage("IT'S DARK!", false);
        break;
    default:
        break;
    }
    CreaturesAct();
    MoveEraGate();
}
