#include "core/game_view.h"

// The creatures' turn. EndTurn already calls these in their order; their rules
// (movement, spawning, blows, spells and the era gate) arrive with the
// creatures subsystem, and until then a turn leaves the creatures still.
void CTellur2View::MoveCreatures() {}
void CTellur2View::SpawnSurfaceCreature() {}
void CTellur2View::SpawnDungeonCreatures() {}
void CTellur2View::CreaturesAct() {}
void CTellur2View::MoveEraGate() {}
