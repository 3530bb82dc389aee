// The introduction, the demonstration slideshow and the title menu.

#include "core/game_view.h"
#include "data/file_names.h"

namespace {

// Column and row are passed straight to DrawText along with the text.
struct Caption {
    int column;
    int row;
    const char* text;
};

// Only the first lineCount of the four captions are drawn; a null picture loads nothing.
struct Card {
    const char* picture;  // nullptr: no picture
    Caption lines[4];
    int lineCount;
};

// Shown in order by NextSlide: the text card, then the picture.
constexpr Card IntroductionCards[] = {
    {nullptr,
     {{16, 8, "PART ]["},
      {9, 10, "OF THE #1 BEST SELLING"},
      {7, 12, "FANTASY ROLE-PLAYING GAME"},
      {12, 14, "A NEW ENGINE"}},
     4},
    {PictureFile::Introduction, {}, 0},
};

// Drawn by the 'D' key itself and not part of DemonstrationCards, so the first slide NextSlide
// shows after it is the town card.
constexpr Card DemonstrationOpening = {
    PictureFile::Surface,
    {{0, 23, "        BATTLE STRANGE CREATURES"}, {0, 24, "      ACROSS THE FACE OF THE EARTH"}},
    2};

constexpr Card DemonstrationCards[] = {
    {PictureFile::Town,
     {{0, 23, "   SEARCH FOR CLUES IN CARELESS WORDS"}, {0, 24, "        SPOKEN AT THE LOCAL PUB"}},
     2},
    {PictureFile::Dungeon,
     {{0, 23, "   TRAVERSE DEEP DARK DEADLY DUNGEONS"},
      {0, 24, "       AND TALL TERRIFYING TOWERS"}},
     2},
    {PictureFile::Space,
     {{0, 23, "      TRAVEL THROUGHOUT THE GALAXY"},
      {0, 24, "   TO THE PLANETS OF OUR SOLAR SYSTEM"}},
     2},
    {PictureFile::Villain,
     {{0, 23, "   AND CONQUER TIME ITSELF TO BATTLE"}, {0, 24, "        VEZUR THE MALVORIENNE"}},
     2},
};

constexpr Card NoCharacterCard = {
    nullptr,
    {{4, 11, "      NO CHARACTER ON DISK"}, {4, 13, "CREATE A NEW CHARACTER FROM MENU"}},
    2};

constexpr Caption TitleMenuLines[] = {
    {15, 1, "TELLUR ]["},
    {16, 3, "REVENGE"},
    {16, 5, "OF  THE"},
    {14, 7, "MALVORIENNE"},
    {6, 22, "AN OPEN ENGINE AND WORLD"},
    {15, 23, "FOR ALL"},
    {5, 11, "TYPE -"},
    {6, 13, "'D' - FOR A DEMONSTRATION"},
    {6, 15, "'P' - PLAY A GAME OF TELLUR ]["},
    {6, 17, "'C' - CREATE A NEW CHARACTER"},
    {5, 19, "CHOICE:"},
};

// These must equal the arrays' lengths: NextSlide takes reaching them as the end and goes to the
// title menu.
constexpr int IntroductionCount = 2;
constexpr int DemonstrationCount = 4;

}  // namespace

// Draws a card into the buffer: its picture first, then its captions.
static void DrawCard(CTellur2View& view, const Card& card) {
    if (card.picture) view.LoadPicture(card.picture);
    for (int i = 0; i < card.lineCount; ++i)
        view.DrawText(card.lines[i].column, card.lines[i].row, card.lines[i].text, false);
}

void CTellur2View::NextSlide() {
    // Stopped first so that the only restart is the one at the end; the menu and no-card cases
    // leave the timer stopped.
    host.KillTimer(Timer::Slides);
    ClearScreen();
    const Card* card = nullptr;
    if (GameMode == Mode::Introduction) {
        // In the introduction, index 0 is the text card, 1 the picture and 2 the title menu.
        if (slideIndex == IntroductionCount) {
            ShowTitleMenu();
            return;
        }
        if (slideIndex >= 0 && slideIndex < IntroductionCount)
            card = &IntroductionCards[slideIndex];
    } else if (GameMode == Mode::Demonstration) {
        if (slideIndex == DemonstrationCount) {
            ShowTitleMenu();
            return;
        }
        if (slideIndex >= 0 && slideIndex < DemonstrationCount)
            card = &DemonstrationCards[slideIndex];
    }
    // With no card the screen is cleared but not presented.
    if (!card) return;
    DrawCard(*this, *card);
    Present();
    ++slideIndex;
    host.StartTimer(Timer::Slides, TimerMs::Slides);
}

void CTellur2View::ShowTitleMenu() {
    ClearScreen();
    for (const Caption& line : TitleMenuLines) DrawText(line.column, line.row, line.text, false);
    GameMode = Mode::TitleMenu;
    Present();
}

void CTellur2View::TitleMenuKey(int key) {
    // Only the capitals C, P and D act; other keys are ignored.
    if (key == 'C') {
        CreateCharacter();
        // The menu is redrawn whatever the dialog's outcome.
        ShowTitleMenu();
    } else if (key == 'P') {
        if (LoadPlayerFile()) {
            GameMode = Mode::Play;
            LoadLocation(player.location);
            ClearScreen();
            RedrawMapView();
            Present();
            RestartIdleTimer();
        } else {
            ClearScreen();
            DrawCard(*this, NoCharacterCard);
            Present();
            host.StartTimer(Timer::Slides, TimerMs::Slides);
            GameMode = Mode::Demonstration;
            // Setting the index to DemonstrationCount makes the next slide the title menu, so the
            // no-character card shows for a single slide period.
            slideIndex = DemonstrationCount;
        }
    } else if (key == 'D') {
        DrawCard(*this, DemonstrationOpening);
        host.StartTimer(Timer::Slides, TimerMs::Slides);
        GameMode = Mode::Demonstration;
        // Index 0 makes the first timed slide the town card.
        slideIndex = 0;
        Present();
    }
}
