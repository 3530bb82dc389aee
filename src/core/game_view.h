#pragma once
// CTellur2View holds the whole game state as plain fields and declares every
// operation of the game. Each operation is defined in its subsystem's folder.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/game_states.h"
#include "core/host.h"
#include "core/key_codes.h"
#include "core/random.h"
#include "core/square.h"
#include "data/creature_table.h"
#include "data/player_record.h"
#include "render/figure_points.h"
#include "render/line_canvas.h"
#include "render/screen_layout.h"
#include "space/space_rules.h"

using FontGlyphs = std::array<uint16_t, 128 * 8>;  // glyph c, row i at [8c + i]
using TileSet = std::array<uint8_t, 64 * 64>;      // tile t, row r at bytes 64t + 4r
using MapGrid = std::array<uint8_t, 4096>;
using TalkTable = std::array<uint8_t, 256>;

// Values of vehicle.
namespace Vehicle {
constexpr int OnFoot = 0;
constexpr int Horse = 1;
constexpr int Frigate = 2;
constexpr int Plane = 3;
constexpr int Rocket = 4;
}  // namespace Vehicle

// Settings store names.
namespace Settings {
constexpr const char* Section = "Settings";
constexpr const char* StretchBlt = "StretchBlt";
constexpr const char* FirstTime = "FirstTime";
// The three colour schemes of the Color menu, as 0x00BBGGRR; the first is
// the default.
inline constexpr uint32_t ColorSchemes[3][4] = {
    {0x000000, 0xC0C000, 0xC000C0, 0xC0C0C0},
    {0x000000, 0x00C000, 0x0000C0, 0xC0C0C0},
    {0x000000, 0x00C000, 0xC00000, 0xC0C0C0},
};
inline constexpr const uint32_t (&DefaultColors)[4] = ColorSchemes[0];
}  // namespace Settings

constexpr const char* GameCaption = "Tellur II";
// The line that waits for the next command.
constexpr const char* CommandPrompt = "CMD: ";

class CTellur2View {
public:
    // `folder` is the play folder: every file the game reads or writes is in
    // it. The working directory plays no part.
    CTellur2View(Host& host, std::filesystem::path folder);
    ~CTellur2View();
    CTellur2View(const CTellur2View&) = delete;
    CTellur2View& operator=(const CTellur2View&) = delete;

    // ---- State, in declaration order ----
    Mode GameMode = Mode::Introduction;
    PlayerRecord player;
    ScreenBuffer screen{};
    int useStretchBlt = 0;
    ColorMap colorMap{};
    FontGlyphs fontGlyphs{};
    TileSet tileSet{};
    FigureTable figureTable{};
    MapGrid mapGrid{};
    CreatureTable creatureTable{};
    std::array<std::string, 4> messageLines;
    int currentLine = 0;
    Prompt PromptState = Prompt::Command;
    int vehicle = Vehicle::OnFoot;
    int timeStopTurns = 0;
    int armsParalysisTurns = 0;
    int legsParalysisTurns = 0;
    int sleepTurns = 0;
    int passedTurn = 0;
    int returnX = 0;
    int returnY = 0;
    int horseStepPending = 0;
    TalkTable talkTable{};
    int quotedPrice = 0;
    int dealItem = 0;
    int dungeonLevel = 0;
    int facing = 0;
    int torchTurns = 0;
    int velocityX = 0;
    int velocityY = 0;
    int xeno = 6;
    int yako = 6;
    int zabo = 6;
    int planet = 0;
    int spaceTicks = 0;
    int hyperwarpFlash = 0;
    int slideIndex = 0;

    // Counters of the process: ResetGameState never touches them.
    uint8_t foodTick = 0;
    int typedCount = 0;
    int endingTick = 0;
    // The space view's stars: created at (0, 0) with the program, so the first
    // drawing scatters them; they keep their places from drawing to drawing.
    StarField starField{};

    Random random;
    // The line views of the frame being presented; every Present draws it anew.
    LineCanvas lineViews;
    // While a key of play runs: the map is redrawn when it ends.
    bool keyRedrawFollows = false;

    // ---- Game core ----
    void ResetGameState();
    void OnInitialUpdate();
    void OnDestroy();
    void OnKeyDown(int key);
    void OnTimer(Timer id);
    void OnDraw();
    void RestartIdleTimer();
    void FreeTextKey(int key);
    void PrintMessage(const std::string& text, bool append);
    void EchoInput(const std::string& text, bool append);
    // The current line leaves the message area unfinished (a new line
    // replaces it, or a reset clears it): the host hears of it as printed,
    // unless it is empty or the bare command prompt.
    void LeaveCurrentLine();
    void EndTurn();
    void ResetGame();  // the Reset Game menu command, after its question
    // The rocket is in space: the space view replaces the map.
    bool InSpace() const;
    // A torch lights a tower or dungeon during play or death: the
    // first-person view replaces the map.
    bool DungeonLit() const;

    // ---- Screen ----
    void ClearScreen();
    // Clears what the map view's tiles do not cover: the text rows below them.
    void ClearBelowMapView();
    void DrawText(int column, int row, const std::string& text, bool warning);
    void DrawTile(int column, int row, int tile);
    void MarkSquare(int column, int row);
    void AnimateTiles();
    int LoadPicture(const std::string& fileName);
    void RedrawMapView();
    void DrawMessageLines();
    void DrawStatusPanel();
    int PlayerTile() const;
    void Present();
    void FlashScreen();
    // A picture shown on the way through a key (a creature's hit) that nobody
    // can see: no frame is seen, and the key's own redraw replaces it.
    bool PictureUnseen() const;
    // The corridor ahead in a tower or dungeon, into the line canvas; the
    // figure of a creature ahead (1..7 close up, -1..-3 at two to four cells)
    // into the screen buffer.
    void DrawFirstPersonView(LineCanvas& target);
    void DrawFigure(LineCanvas& target, int figure);
    void SetColorScheme(int scheme);
    void ToggleAlternateRender();
    void WriteColorMap();
    // The "Z" command's page of the character and everything owned.
    void DrawStatisticsPage();
    // The magical helm's view of the whole map.
    void DrawOverview();

    // ---- World data and files ----
    // A file of the play folder, by its bare name.
    std::filesystem::path FileIn(const std::string& name) const;
    bool LoadPlayerFile();
    bool SavePlayerFile();
    void LoadLocation(const std::string& code);
    bool SaveLocation(const std::string& code);
    // A save point (Q, entering a place, the era gate, the launch): the
    // character when `withCharacter`, then the surface map, each tried even
    // when the other fails; one "SAVE FAILED!" line if either failed. Returns
    // whether everything was written.
    bool SaveAtSavePoint(bool withCharacter);
    void LoadFontGlyphs();
    void LoadTileSet();
    void LoadFigureTable();

    // ---- Commands ----
    void InterpretCommand(int key);
    // Asks a question: the next key goes to the handler of `prompt`, and the
    // idle timer starts its 5 s afresh.
    void OpenPrompt(Prompt prompt);
    // Whether the player may stand on the square of the current position,
    // which is already the square tried.
    bool PlayerCanEnter() const;
    // An arrow key: a step, a turn in a tower or dungeon, or leaving a
    // settlement at its edge. True when the player stepped onto a new square
    // of the same map, whose landing effects then follow.
    bool MoveByArrow(int key);
    // What the square just reached does: a trap, harmful ground, the force
    // field or the era gate.
    void LandingEffects();
    void EraGateJourney();
    void BoardVehicle();  // the "B" command
    void ExitVehicle();   // the "X" command
    // Enter ("E") on the surface: a place of the entrance table, or the sign.
    void EnterPlace();
    // Back on the surface square the place was entered from, as the surface
    // was saved then; the place left keeps nothing.
    void ReturnToSurface();
    void ReadSign();
    // Klimb ("K") and descend ("D"): a ladder, or a ladder spell under
    // Prompt::LadderSpell, which needs none and ends the turn itself.
    void Klimb();
    void Descend();
    void TakeLadder(bool up);
    // Casts the readied spell with a wand or a staff.
    void Cast();
    // Takes what lies on the square: a cache outdoors, a chest below.
    void Get();
    void IgniteTorch();
    // The strange coin stops time for 20 turns.
    void NegateTime();
    // The magical helm shows the whole surface or settlement map.
    void View();
    // Saves the character and the surface map, on foot on Earth's surface.
    void QuitOrSave();

    // ---- Creatures and death ----
    // The player's blow at the square an arrow key points at, with the
    // readied weapon or (Prompt::FireDirection) the frigate's cannon.
    void Attack(int key);
    // The player's blow or spell kills the creature in `slot`: its square
    // shows what it covered, the player gains gold and experience, and the
    // slot is freed.
    void KillCreature(int slot);
    // The readying prompts' digits: the spell, the weapon held, the armour worn.
    void ReadySpell(int key);
    void ReadyWeapon(int key);
    void WearArmour(int key);
    // Whether the player is within `range` of (x, y): round the world on the
    // surface, along a row or column only below ground.
    bool WithinReach(int x, int y, int range) const;
    // Whether a creature of map byte `tile` may step onto (x, y) now.
    bool CreatureCanEnter(int x, int y, int tile) const;
    // One step of a creature towards the player, or away below 15 hit points.
    Square StepTowardsPlayer(int tile, int hitPoints, int x, int y) const;
    void MoveCreatures();
    void SpawnSurfaceCreature();
    void SpawnDungeonCreatures();
    void CreaturesAct();
    void MoveEraGate();
    // Safe to call again for the same death: it leaves the same state.
    void PlayerDies();
    // A wound of `damage` hit points: at or below it the player dies, else the
    // hit points go down by it. Returns whether the player lives.
    bool WoundPlayer(uint32_t damage);
    // Vezur is dead: the waste, the victory lines and the rocket's flight.
    void PlayEnding();

    // ---- Flight and space ----
    // Timer::Flight: the craft (or the ending's rocket) moves one square.
    void FlightTick();
    // The "L" command: a plane takes off over the map, a rocket into space.
    void LaunchCraft();
    // Keys while flying over a map: the heading, and landing on open land.
    void FlightControl(int key);
    // Keys in space: turns, climb and dive, hyperwarp, a landing request.
    void SpaceControl(int key);
    // The three digits of a hyperwarp's target sector; the third jumps.
    void HyperwarpXeno(int key);
    void HyperwarpYako(int key);
    void HyperwarpZabo(int key);
    // The body of the current sector (0..10, see PlanetTable), or DeepSpace.
    int OrbitedPlanet() const;
    // Prints where the ship is; the Sun's sector is fatal.
    void ReportOrbit();
    // Timer::Space: the drift from sector to sector and the fuel burnt.
    void SpaceTick();
    // A unit of tri-lithium is burnt; the last one leaves the ship to die.
    void BurnFuel();
    // The frame, the ship's cross and the streaming stars, into the line
    // canvas; every call moves or scatters the stars.
    void DrawSpaceView(LineCanvas& target);

    // ---- Towns and commerce ----
    // The answer to "TRANSACT-": talk to the person that way, or be served
    // across the counter there by the shop of the player's quarter.
    void Transact(int key);
    // Slot `slot` speaks: its talk string, a saying by its tile, or the ruler.
    void SpeakToPerson(int slot);
    void GreetRuler();
    // String n of the talk table, 30 characters a line.
    void SpeakTalkMessage(int n);
    // The opening of the shop that serves the player's quarter.
    void OpenShop();
    // The price of an article of base number `base`, by charisma and intelligence.
    int ShopPrice(int base) const;
    void WeaponShopChoice(int key);
    void WeaponShopConfirm(int key);
    void ArmourShopChoice(int key);
    void ArmourShopConfirm(int key);
    void MagicShopChoice(int key);
    void MagicShopConfirm(int key);
    void ClericShopChoice(int key);
    void ClericShopConfirm(int key);
    void FoodShopConfirm(int key);
    void TransportShopConfirm(int key);
    void PubChoice(int key);
    void PubTip(int key);
    void ClueSellerPay(int key);
    void StealDirection(int key);
    // One chance in eight that slots 0..7, and `slot` if it names one, turn
    // hostile.
    void RaiseAlarm(int slot);
    void OfferDirection(int key);
    void OfferAmount(int key);
    void UnlockDirection(int key);

    // ---- Title ----
    void NextSlide();
    void ShowTitleMenu();
    void TitleMenuKey(int key);
    void CreateCharacter();

    Host& host;
    const std::filesystem::path folder;
};
