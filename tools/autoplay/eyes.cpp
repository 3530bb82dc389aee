/*
 * Turns the game view into what the window shows. It reports the player's map, square, level and
 * facing. It gives a surface or settlement tile only when that square falls inside the map view's
 * window. Below ground, while a light burns, it gives the cell a given number of squares ahead
 * along the facing. It gives the statistics page's values only while that page is up. Each method
 * reads the view afresh, and the class holds nothing but the view reference.
 */
#include "autoplay/eyes.h"

#include "core/directions.h"
#include "core/tiles.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "render/screen_layout.h"

namespace autoplay {

namespace {
// The first-person view draws the corridor this deep, and figures this near.
constexpr int CorridorDepth = 7;
constexpr int FigureDepth = 4;
}  // namespace

Whereabouts Eyes::Where() const {
    Whereabouts w;
    w.location = view_.player.location;
    w.x = static_cast<int>(view_.player.x);
    w.y = static_cast<int>(view_.player.y);
    w.level = view_.dungeonLevel;
    // Masking with 3 keeps the facing in 0..3 whatever higher bits the view holds.
    w.facing = view_.facing & 3;
    return w;
}

std::optional<int> Eyes::TileAt(int x, int y) const {
    // The map stays on the screen of a death too.
    if ((view_.GameMode != Mode::Play && view_.GameMode != Mode::Dead) || view_.InSpace())
        return std::nullopt;
    const LocationKind kind = KindOf(view_.player.location);
    if (kind != LocationKind::Surface && kind != LocationKind::Settlement) return std::nullopt;
    const int px = static_cast<int>(view_.player.x);
    const int py = static_cast<int>(view_.player.y);
    // The window's column c shows map column px + c - MapViewPlayerColumn.
    int c = x - px + MapViewPlayerColumn;
    int r = y - py + MapViewPlayerRow;
    if (kind == LocationKind::Surface) {  // the surface wraps round
        // In C++ a negative c % MapSide stays negative, so adding MapSide and taking the remainder
        // again brings the column into 0..MapSide-1 before the window test.
        c = ((c % MapSide) + MapSide) % MapSide;
        r = ((r % MapSide) + MapSide) % MapSide;
    }
    if (c < 0 || c >= MapViewColumns || r < 0 || r >= MapViewRows) return std::nullopt;
    if (kind == LocationKind::Surface) return TileOfByte(view_.mapGrid[SurfaceCell(x, y)]);
    const auto cell = SettlementCell(x, y);
    // A settlement square that SettlementCell gives no cell for is shown as open land.
    return cell ? TileOfByte(view_.mapGrid[*cell]) : Tile::OpenLand;
}

std::optional<Eyes::Ahead> Eyes::CellAhead(int d) const {
    // d counts from 0, the player's own cell, up to CorridorDepth; anything further or unlit gives
    // nullopt.
    if (!view_.DungeonLit() || d < 0 || d > CorridorDepth) return std::nullopt;
    const Step step = FacingStep(view_.facing);
    const int level = view_.dungeonLevel & (Cell::Levels - 1);
    int x = static_cast<int>(view_.player.x);
    int y = static_cast<int>(view_.player.y);
    for (int i = 0; i <= d; ++i) {
        // Walking off the level's Side by Side square ends the view before any grid read.
        if (x < 0 || y < 0 || x >= Cell::Side || y >= Cell::Side) return std::nullopt;
        const int cell = view_.mapGrid[DungeonCell(level, x, y)];
        const int feature = cell & Cell::FeatureMask;
        // A wall or door ends the corridor: it is seen, nothing past it.
        if (i == d)
            return Ahead{feature, i <= FigureDepth && (feature & Cell::Solid) == 0
                                      ? cell & Cell::CreatureMask
                                      : 0};
        if ((feature & Cell::Solid) != 0) return std::nullopt;
        x += step.dx;
        y += step.dy;
    }
    return std::nullopt;
}

// Copies each figure, and each array element by element up to the size of the Statistics arrays.
// PlayerRecord's arrays must be at least that long.
std::optional<Statistics> Eyes::Page() const {
    if (view_.GameMode != Mode::Statistics) return std::nullopt;
    const PlayerRecord& p = view_.player;
    Statistics s;
    s.strength = p.strength;
    s.agility = p.agility;
    s.stamina = p.stamina;
    s.charisma = p.charisma;
    s.wisdom = p.wisdom;
    s.intelligence = p.intelligence;
    s.weapon = p.weapon;
    s.armour = p.armour;
    s.spell = p.spell;
    s.torches = p.torches;
    s.keys = p.keys;
    s.tools = p.tools;
    for (size_t i = 0; i < s.weapons.size(); ++i) s.weapons[i] = p.weapons[i];
    for (size_t i = 0; i < s.armours.size(); ++i) s.armours[i] = p.armours[i];
    for (size_t i = 0; i < s.spells.size(); ++i) s.spells[i] = p.spells[i];
    for (size_t i = 0; i < s.items.size(); ++i) s.items[i] = p.items[i];
    return s;
}

}  // namespace autoplay
