#pragma once
// The menu commands that change the game, one table for every host: the
// window builds its menus from the labels, the runner reads `menu WORD`
// lines by the words, recordings write them by the same words, and both
// hosts do the game's part of a command through RunMenuCommand.

#include <optional>
#include <string>
#include <string_view>

#include "core/host.h"

class CTellur2View;

enum class MenuCommand {
    Reset,
    Render,
    Zoom1,
    Zoom2,
    Zoom3,
    Zoom4,
    Original,
    Red,
    Blue,
    About,
    Exit
};

// In the order of MenuCommand: a command's entry is at its number.
struct MenuEntry {
    const char* word;   // the runner's `menu` word
    const char* label;  // the window's menu item, & before the mnemonic
    MenuCommand command;
};

inline constexpr MenuEntry MenuEntries[] = {
    {"reset", "&Reset Game", MenuCommand::Reset},
    {"render", "&Alternate Render", MenuCommand::Render},
    {"zoom1", "&1X", MenuCommand::Zoom1},
    {"zoom2", "&2X", MenuCommand::Zoom2},
    {"zoom3", "&3X", MenuCommand::Zoom3},
    {"zoom4", "&4X", MenuCommand::Zoom4},
    {"original", "&Original", MenuCommand::Original},
    {"red", "&Red", MenuCommand::Red},
    {"blue", "&Blue", MenuCommand::Blue},
    {"about", "&About Tellur2...", MenuCommand::About},
    {"exit", "E&xit", MenuCommand::Exit},
};

const MenuEntry& MenuEntryOf(MenuCommand command);
// The command a `menu` word names, or nullopt.
std::optional<MenuCommand> MenuCommandOfWord(std::string_view word);
// Every word, as an error message lists them: "reset, render, ... or exit".
std::string MenuWordList();
// The script line that replays the command: "menu " and its word.
std::string MenuScriptLine(MenuCommand command);
// The zoom factor 1..4 of a zoom command, else 0.
int ZoomOf(MenuCommand command);
MenuCommand ZoomCommand(int n);  // n in 1..4

// The game's part of a command, after the host did its own (a zoom resizes
// the client area first, exit closes the window after): reset, the render
// method, the colour scheme, the picture at its new size, the game's closing.
// The About box changes nothing in the game.
void RunMenuCommand(CTellur2View& view, MenuCommand command);

// The button a message box takes when nobody answers it: OK where there is
// one, else Yes. The headless host takes it for an unqueued question, and a
// recording writes it for the dialog's questions that the player never met.
MessageResult DefaultAnswer(MessageButtons buttons);
