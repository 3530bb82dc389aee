// Help > Keys shows the game's table of commands, and --keys prints it.

#include "shell/keys_dialog.h"

#include <QLabel>
#include <QTableWidget>

#include "commands/command_keys.h"
#include "shell/main_frame.h"
#include "shell/tellur2_app.h"
#include "shell/window_keys.h"
#include "shell_test_support.h"

TEST_F(ShellTest, HelpKeysShowsEveryCommandOfTheGamesTable) {
    CTellur2App app(Dir());
    app.InitInstance();
    int rows = -1;
    std::vector<std::array<QString, 3>> shown;
    QString windowKeys;
    WhenModalOpens<KeysDialog>([&](KeysDialog* dialog) {
        windowKeys = dialog->WindowKeys()->text();
        QTableWidget* table = dialog->Table();
        rows = table->rowCount();
        for (int r = 0; r < rows; ++r)
            shown.push_back({table->item(r, 0)->text(), table->item(r, 1)->text(),
                             table->item(r, 2)->text()});
        dialog->reject();
    });
    app.Frame().Action(WindowCommand::Keys)->trigger();
    ASSERT_EQ(rows, static_cast<int>(CommandKeyTable.size()));
    for (size_t r = 0; r < CommandKeyTable.size(); ++r) {
        EXPECT_EQ(shown[r][0], QString::fromUtf8(CommandKeyTable[r].key));
        EXPECT_EQ(shown[r][1], QString::fromUtf8(CommandKeyTable[r].command));
        EXPECT_EQ(shown[r][2], QString::fromUtf8(CommandKeyTable[r].followUp));
    }
    // The window's own keys, the pause keys among them, follow the table.
    for (const WindowKeyHelp& entry : WindowKeyTable)
        EXPECT_TRUE(windowKeys.contains(QStringLiteral("%1: %2").arg(entry.keys, entry.does)))
            << entry.keys;
    for (const QKeySequence& key : PauseKeys())
        EXPECT_TRUE(windowKeys.contains(key.toString())) << key.toString().toStdString();
}

TEST(CommandKeysMarkdown, HasOneRowPerCommandAndTheKeysOutsidePlay) {
    const std::string text = CommandKeysMarkdown();
    for (const CommandKeyHelp& entry : CommandKeyTable) {
        const std::string key = entry.key;
        const std::string shown = key.size() == 1 ? "**" + key + "**" : key;
        EXPECT_NE(text.find("| " + shown + " | " + entry.command + " | " + entry.followUp + " |\n"),
                  std::string::npos)
            << key;
    }
    EXPECT_NE(text.find(TitleMenuKeysHelp), std::string::npos);
    for (const WindowKeyHelp& entry : WindowKeyTable)
        EXPECT_NE(text.find(std::string("| ") + entry.keys + " | " + entry.does + " |\n"),
                  std::string::npos)
            << entry.keys;
}
