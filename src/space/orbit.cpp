// Where the ship is, and the space timer's work: the drift from sector to
// sector along the heading and the fuel it burns, in every mode.

#include "core/game_view.h"

int CTellur2View::OrbitedPlanet() const {
    for (const PlanetSector& p : PlanetTable)
        if (p.xeno == xeno && p.yako == yako && p.zabo == zabo) return p.number;
    return DeepSpace;
}

void CTellur2View::ReportOrbit() {
    const int body = OrbitedPlanet();
    if (body == DeepSpace) {
        PrintMessage("YOU ARE IN DEEP SPACE.", false);
    } else if (body == TheSun) {
        host.KillTimer(Timer::Space);
        PrintMessage("YOU HIT THE SUN!!", false);
        PlayerDies();
        PrintMessage("", false);
    } else {
        PrintMessage(std::string("YOU ARE ORBITING ") + PlanetTable[static_cast<size_t>(body)].name,
                     false);
    }
}

void CTellur2View::SpaceTick() {
    if (spaceTicks % SectorStepTicks == 0) {
        xeno = WrapSector(xeno + velocityX);
        yako = WrapSector(yako + velocityY);
        // Only play shows the way; elsewhere the ship drifts silently.
        if (GameMode == Mode::Play) {
            PrintMessage("ENTERING NEXT SECTOR...", true);
            ReportOrbit();
        }
    }
    if (spaceTicks % FuelBurnTicks == 0) BurnFuel();
    ++spaceTicks;
}

void CTellur2View::BurnFuel() {
    if (--player.items[Item::TriLithium] == 0) {
        PrintMessage("OUT OF FUEL!", false);
        PlayerDies();
    }
}
