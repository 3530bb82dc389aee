// Help > Keys shows the game's table of commands, and --keys prints it.

#include "shell/keys_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "commands/command_keys.h"
#include "shell/main_frame.h"
#include "shell/tellur2_app.h"
#include "shell/window_keys.h"
#include "shell_test_support.h"

// The dialog exists only while the modal callback runs, so the callback copies the window-key
// label and every cell into locals. The checks then run on those copies after the action's trigger
// returns.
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
        // Rejecting ends the modal dialog, so the triggered action can return and the checks below
        // can run.
        dialog->reject();
    });
    app.Frame().Action(WindowCommand::Keys)->trigger();
    // This is an ASSERT rather than an EXPECT because the loop below indexes shown by
    // CommandKeyTable's size. A shorter shown would be read out of range.
    ASSERT_EQ(rows, static_cast<int>(CommandKeyTable.size()));
    for (size_t r = 0; r < CommandKeyTable.size(); ++r) {
        EXPECT_EQ(shown[r][0], QString::fromUtf8(CommandKeyTable[r].key));
        EXPECT_EQ(shown[r][1], QString::fromUtf8(CommandKeyTable[r].command));
        EXPECT_EQ(shown[r][2], QString::fromUtf8(CommandKeyTable[r].followUp));
    }
    // The window's own keys, the pause keys among them, follow the table.
    for (const WindowKey& entry : WindowKeyTable)
        EXPECT_TRUE(windowKeys.contains(QStringLiteral("%1: %2").arg(entry.keys, entry.does)))
            << entry.keys;
    // Each pause key must appear in its QKeySequence text form, besides the "keys: does" lines of
    // WindowKeyTable checked above.
    for (const QKeySequence& key : PauseKeys())
        EXPECT_TRUE(windowKeys.contains(key.toString())) << key.toString().toStdString();
}

// At the dialog's own size each row is as high as its wrapped text needs and
// no higher, so that most of the table shows at once.
TEST_F(ShellTest, HelpKeysRowsFitTheirTextAtTheDialogsSize) {
    CTellur2App app(Dir());
    app.InitInstance();
    // leastNeeded is the tallest cell text wrapped at the full column width. mostNeeded is the
    // same text wrapped 12 pixels narrower, so it allows for cell margins.
    struct Row {
        int height, leastNeeded, mostNeeded;
    };
    std::vector<Row> rows;
    int lineSpacing = 0, visibleRows = 0;
    bool horizontalScroll = true;
    WhenModalOpens<KeysDialog>([&](KeysDialog* dialog) {
        // Pending events are handled first, so row heights and column widths reflect the dialog's
        // shown size before they are measured.
        QCoreApplication::processEvents();
        QTableWidget* table = dialog->Table();
        const QFontMetrics metrics(table->font());
        lineSpacing = metrics.lineSpacing();
        // The text's height when wrapped at a width: the column's whole width
        // gives the fewest lines, less a generous cell margin the most.
        const auto wrapped = [&](const QString& text, int width) {
            // An empty cell counts as height 0, so it never raises the row's maximum.
            if (text.isEmpty()) return 0;
            // The 100000-pixel-high box keeps the measured height from being clipped, so only the
            // width limits it.
            return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text)
                .height();
        };
        for (int r = 0; r < table->rowCount(); ++r) {
            Row row{table->rowHeight(r), 0, 0};
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString text = table->item(r, c)->text();
                row.leastNeeded = std::max(row.leastNeeded, wrapped(text, table->columnWidth(c)));
                row.mostNeeded =
                    std::max(row.mostNeeded, wrapped(text, table->columnWidth(c) - 12));
            }
            rows.push_back(row);
        }
        // rowAt gives -1 when the viewport's last pixel lies below the last row, meaning every row
        // fits. Otherwise it gives the index of the row cut at the bottom, and the rows above that
        // one are the ones fully shown.
        const int bottom = table->rowAt(table->viewport()->height() - 1);
        visibleRows = bottom < 0 ? table->rowCount() : bottom;
        horizontalScroll = table->horizontalScrollBar()->isVisible();
        dialog->reject();
    });
    app.Frame().Action(WindowCommand::Keys)->trigger();
    ASSERT_EQ(rows.size(), CommandKeyTable.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_GE(rows[r].height, rows[r].leastNeeded) << "row " << r << " cuts its text";
        EXPECT_LE(rows[r].height, rows[r].mostNeeded + lineSpacing) << "row " << r;
    }
    // The limit uses integer arithmetic: with 40 rows, 40 * 3 / 4 = 30 rows must be wholly
    // visible.
    EXPECT_GE(visibleRows, static_cast<int>(rows.size() * 3 / 4));
    EXPECT_FALSE(horizontalScroll);
}

TEST(CommandKeysMarkdown, HasOneRowPerCommandAndTheKeysOutsidePlay) {
    const std::string text = CommandKeysMarkdown();
    for (const CommandKeyHelp& entry : CommandKeyTable) {
        const std::string key = entry.key;
        // A one-character key appears in bold, so "A" becomes "**A**". Longer key names appear as
        // they are.
        const std::string shown = key.size() == 1 ? "**" + key + "**" : key;
        // The whole table line is matched, including its leading "| " and trailing " |\n", so a
        // row whose columns are split or reordered fails.
        EXPECT_NE(text.find("| " + shown + " | " + entry.command + " | " + entry.followUp + " |\n"),
                  std::string::npos)
            << key;
    }
    // The help text for keys outside play must appear verbatim somewhere in the output.
    EXPECT_NE(text.find(TitleMenuKeysHelp), std::string::npos);
    for (const WindowKey& entry : WindowKeyTable)
        EXPECT_NE(text.find(std::string("| ") + entry.keys + " | " + entry.does + " |\n"),
                  std::string::npos)
            << entry.keys;
}
