/*
 * Builds the game view and puts it back at its start. ResetGameState reseeds the random numbers
 * from the time of day, reloads glyphs, tiles and figures, and reads the colour map and render
 * choice from the settings store. It then clears the turn counters and starts the introduction.
 * The destructor writes the colour map back to the settings.
 */
#include "core/game_view.h"

#include <string>
#include <utility>

#include "data/location.h"

namespace {

// The settings key of a colour slot: index 2 gives "ColorMap2".
std::string ColorKey(int index) {
    return "ColorMap" + std::to_string(index);
}

constexpr const char* FirstRunText =
    "This is the first time Tellur II has been run.  The performance depends greatly on your "
    "video card's 2D performance.  There are two different ways the program draws graphics, and "
    "which one is faster depends on the video card.  To change this, select \"Alternate Render\" "
    "from the Game menu.  Use the mode that feels fastest on your machine.";

}  // namespace

CTellur2View::CTellur2View(Host& hostRef, std::filesystem::path playFolder)
    : host(hostRef), folder(std::move(playFolder)) {
    // The player record is cleared here and not in ResetGameState, which leaves it as it is.
    player = PlayerRecord{};
    messageLines = {"", "", "", ""};
    ResetGameState();
}

CTellur2View::~CTellur2View() {
    WriteColorMap();
}

void CTellur2View::WriteColorMap() {
    for (int i = 0; i < 4; ++i)
        host.WriteSettingInt(Settings::Section, ColorKey(i), static_cast<int>(colorMap[i]));
}

void CTellur2View::ResetGameState() {
    random.Seed(static_cast<uint32_t>(host.TimeOfDay()));
    ClearScreen();
    LoadFontGlyphs();
    returnX = 0;
    returnY = 0;
    LoadTileSet();
    LoadFigureTable();
    for (int i = 0; i < 4; ++i)
        colorMap[i] = static_cast<uint32_t>(host.ReadSettingInt(
            Settings::Section, ColorKey(i), static_cast<int>(Settings::DefaultColors[i])));
    useStretchBlt = host.ReadSettingInt(Settings::Section, Settings::StretchBlt, 0);
    // The unfinished line is reported before the message lines are replaced just below.
    LeaveCurrentLine();
    messageLines = {CommandPrompt, "", "", ""};
    currentLine = 0;
    PromptState = Prompt::Command;
    vehicle = Vehicle::OnFoot;
    passedTurn = 0;
    timeStopTurns = 0;
    armsParalysisTurns = 0;
    legsParalysisTurns = 0;
    sleepTurns = 0;
    quotedPrice = 0;
    velocityX = 0;
    velocityY = 0;
    planet = 0;
    hyperwarpFlash = 0;
    xeno = yako = zabo = 6;
    DrawText(16, 10, "VORNIX", false);
    DrawText(11, 12, "PROUDLY PRESENTS", false);
    GameMode = Mode::Introduction;
    slideIndex = 0;
    torchTurns = 0;
    // An absent setting reads as 1, so the box shows on the first run only. The flag is written to
    // 0 before the box opens.
    if (host.ReadSettingInt(Settings::Section, Settings::FirstTime, 1) != 0) {
        host.WriteSettingInt(Settings::Section, Settings::FirstTime, 0);
        host.ShowMessageBox(FirstRunText, GameCaption, MessageButtons::Ok,
                            MessageIcon::Information);
    }
}

bool CTellur2View::InSpace() const {
    // The three hyperwarp prompts are numbered above Space, so they count as in space too.
    return PromptState >= Prompt::Space;
}

bool CTellur2View::DungeonLit() const {
    return KindOf(player.location) == LocationKind::Dungeon && torchTurns != 0 &&
           (GameMode == Mode::Play || GameMode == Mode::Dead);
}
