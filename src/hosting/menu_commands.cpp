/*
 * Ties each MenuCommand to its script word and its menu label through MenuEntries, and parses and
 * lists those words for the runner. It converts between zoom commands and zoom factors, and
 * performs the game's part of a command on the view. MenuEntryOf indexes the table by the
 * command's number, so the table's order must match the enum's. Adding a command means adding a
 * table row in the same position and a case in RunMenuCommand.
 */
#include "hosting/menu_commands.h"

#include "core/game_view.h"

const MenuEntry& MenuEntryOf(MenuCommand command) {
    // The table lists the commands in their order (a test holds it to that).
    return MenuEntries[static_cast<size_t>(command)];
}

std::optional<MenuCommand> MenuCommandOfWord(std::string_view word) {
    for (const MenuEntry& entry : MenuEntries)
        if (word == entry.word) return entry.command;
    return std::nullopt;
}

std::string MenuWordList() {
    std::string list;
    const size_t count = std::size(MenuEntries);
    for (size_t i = 0; i < count; ++i) {
        // The last word is joined by " or " and the others by ", ", so three words give "a, b or
        // c". A table of one gives that word alone.
        if (i > 0) list += i + 1 == count ? " or " : ", ";
        list += MenuEntries[i].word;
    }
    return list;
}

std::string MenuScriptLine(MenuCommand command) {
    return std::string("menu ") + MenuEntryOf(command).word;
}

int ZoomOf(MenuCommand command) {
    switch (command) {
    case MenuCommand::Zoom1:
        return 1;
    case MenuCommand::Zoom2:
        return 2;
    case MenuCommand::Zoom3:
        return 3;
    case MenuCommand::Zoom4:
        return 4;
    default:
        return 0;
    }
}

MenuCommand ZoomCommand(int n) {
    constexpr MenuCommand zooms[] = {MenuCommand::Zoom1, MenuCommand::Zoom2, MenuCommand::Zoom3,
                                     MenuCommand::Zoom4};
    // A factor out of range is clamped, not rejected: 0 gives Zoom1 and 7 gives Zoom4.
    return zooms[n < 1 ? 0 : n > 4 ? 3 : n - 1];
}

void RunMenuCommand(CTellur2View& view, MenuCommand command) {
    switch (command) {
    case MenuCommand::Reset:
        view.ResetGame();
        break;
    case MenuCommand::Render:
        view.ToggleAlternateRender();
        break;
    case MenuCommand::Zoom1:
    case MenuCommand::Zoom2:
    case MenuCommand::Zoom3:
    case MenuCommand::Zoom4:
        view.Present();  // the picture at the client size the host has set
        break;
    case MenuCommand::Original:
        view.SetColorScheme(0);
        break;
    case MenuCommand::Red:
        view.SetColorScheme(1);
        break;
    case MenuCommand::Blue:
        view.SetColorScheme(2);
        break;
    case MenuCommand::About:
        break;
    case MenuCommand::Exit:
        view.OnDestroy();
        break;
    }
}

MessageResult DefaultAnswer(MessageButtons buttons) {
    // Only Ok and OkCancel have an OK button. Every other button set is answered Yes.
    return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
               ? MessageResult::Ok
               : MessageResult::Yes;
}
