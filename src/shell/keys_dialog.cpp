/*
 * Presents the command key table, the title menu help and the window's own keys twice: as a
 * read-only table dialog and as Markdown. Both outputs keep the same order, so they stay in step
 * with the shared tables.
 */
#include "shell/keys_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "commands/command_keys.h"
#include "shell/window_keys.h"

namespace {
// Column indices of the table; the header labels set at construction follow the same order.
constexpr int KeyColumn = 0;
constexpr int CommandColumn = 1;
constexpr int FollowUpColumn = 2;
constexpr int KeysDialogWidth = 820;
constexpr int KeysDialogHeight = 700;
}  // namespace

KeysDialog::KeysDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Keys"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("In play every command is one key; some ask for a further key."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // One row per CommandKeyTable entry and three columns; the row count is fixed here, so every
    // row filled below already exists.
    table_ = new QTableWidget(static_cast<int>(CommandKeyTable.size()), 3, this);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Key"), QStringLiteral("Command"), QStringLiteral("Then")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With no editing and no selection, clicks leave the rows unchanged.
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setWordWrap(true);
    for (int row = 0; row < static_cast<int>(CommandKeyTable.size()); ++row) {
        const CommandKeyHelp& entry = CommandKeyTable[static_cast<size_t>(row)];
        table_->setItem(row, KeyColumn, new QTableWidgetItem(QString::fromUtf8(entry.key)));
        table_->setItem(row, CommandColumn, new QTableWidgetItem(QString::fromUtf8(entry.command)));
        table_->setItem(row, FollowUpColumn,
                        new QTableWidgetItem(QString::fromUtf8(entry.followUp)));
    }
    // The key column takes only its content's width; the two text columns share the rest.
    table_->horizontalHeader()->setSectionResizeMode(KeyColumn, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(CommandColumn, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(FollowUpColumn, QHeaderView::Stretch);
    // Each row as high as its wrapped text at the columns' widths of the
    // moment: sized once, at construction, the rows kept the heights of the
    // narrow columns of a dialog not yet laid out.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table_, 1);

    auto* outside = new QLabel(QString::fromUtf8(TitleMenuKeysHelp), this);
    outside->setWordWrap(true);
    layout->addWidget(outside);

    // Each window key adds a line "keys: does" under the heading, in table order.
    QString windowKeys = QStringLiteral("The window's own keys, which never reach the game:");
    for (const WindowKey& entry : WindowKeyTable)
        windowKeys += QStringLiteral("\n%1: %2").arg(QString::fromUtf8(entry.keys),
                                                     QString::fromUtf8(entry.does));
    windowKeys_ = new QLabel(windowKeys, this);
    windowKeys_->setWordWrap(true);
    layout->addWidget(windowKeys_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(KeysDialogWidth, KeysDialogHeight);
}

// Builds the same three parts in Markdown: a pipe table of command keys, the title menu text, and
// a second table of window keys.
std::string CommandKeysMarkdown() {
    std::string text = "| Key | Command | Then |\n|---|---|---|\n";
    for (const CommandKeyHelp& entry : CommandKeyTable) {
        const std::string key = entry.key;
        // A one-character key such as Z becomes **Z**; longer key names stay plain.
        text += "| " + (key.size() == 1 ? "**" + key + "**" : key) + " | " + entry.command +
                " | " + entry.followUp + " |\n";
    }
    // The blank line ends the first table before the free text starts.
    text += "\n";
    text += TitleMenuKeysHelp;
    // Two newlines separate the text from the second table's header.
    text += "\n\n| Window key | What it does |\n|---|---|\n";
    for (const WindowKey& entry : WindowKeyTable)
        text += std::string("| ") + entry.keys + " | " + entry.does + " |\n";
    return text;
}
