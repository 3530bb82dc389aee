#pragma once
// What the player sees of the game while it plays: the only code of the
// autoplayer that reads the view during play. It reads what the window shows
// and nothing else:
// - the squares of the map view around the player (the window RedrawMapView
//   draws) and the creatures on them, or below ground the corridor ahead and
//   the figure in it, as the first-person view draws them while a light burns;
// - the four message lines and the status panel's figures;
// - the statistics page's values, while the page is up;
// - which screen is up (the title, play, the page, death) and which question
//   the message line asks;
// - where the player is: the map, square, level and facing. A player keeps
//   track of this by their own steps (the map they entered, every step they
//   saw taken or refused); reading it here saves keeping that count twice.
// Never the generator, the creature table's hidden columns, files written
// during play, or anything beyond the window.

#include <array>
#include <optional>
#include <string>

#include "core/game_view.h"

namespace autoplay {

// The character as the statistics page shows it.
struct Statistics {
    unsigned strength = 0, agility = 0, stamina = 0, charisma = 0, wisdom = 0, intelligence = 0;
    unsigned weapon = 0, armour = 0, spell = 0;
    unsigned torches = 0, keys = 0, tools = 0;
    std::array<unsigned, Weapon::QuickSword + 1> weapons{};
    std::array<unsigned, Armour::Power + 1> armours{};
    std::array<unsigned, 10> spells{};
    std::array<unsigned, 16> items{};
};

struct Whereabouts {
    std::string location;  // the map's code
    int x = 0;
    int y = 0;
    int level = 0;
    int facing = 0;
};

class Eyes {
public:
    explicit Eyes(const CTellur2View& view) : view_(view) {}

    Mode Screen() const { return view_.GameMode; }
    // The question the message line asks (the command prompt when none).
    Prompt Question() const { return view_.PromptState; }
    const std::array<std::string, 4>& Lines() const { return view_.messageLines; }

    // The status panel (on the map and below ground; in space it shows the
    // fuel and the sector instead).
    unsigned HitPoints() const { return view_.player.hp; }
    unsigned Food() const { return view_.player.food; }
    unsigned Experience() const { return view_.player.exp; }
    unsigned Gold() const { return view_.player.gold; }
    unsigned Fuel() const { return view_.player.items[Item::TriLithium]; }
    int Sector(int axis) const { return axis == 0 ? view_.xeno : axis == 1 ? view_.yako : view_.zabo; }
    bool InSpace() const { return view_.InSpace(); }

    Whereabouts Where() const;
    // The vehicle the player's own tile shows.
    int Riding() const { return view_.vehicle; }

    // The tile shown for map square (x, y) of the surface or settlement, when
    // it lies in the map view's window; nullopt outside it or below ground.
    std::optional<int> TileAt(int x, int y) const;
    // Below ground while a light burns: the feature bits of the cell `d`
    // squares ahead (0: the player's own), and the creature type drawn there
    // (0: none; figures show up to four cells ahead). nullopt in the dark,
    // beyond a wall or past what the view draws.
    struct Ahead {
        int feature = 0;
        int creature = 0;
    };
    std::optional<Ahead> CellAhead(int d) const;
    bool Lit() const { return view_.DungeonLit(); }

    // The statistics page's values, while the page is up.
    std::optional<Statistics> Page() const;

private:
    const CTellur2View& view_;
};

}  // namespace autoplay
