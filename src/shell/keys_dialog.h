#pragma once
// Help > Keys: the commands of play and the keys that follow them, from the
// game's own table (commands/command_keys.h), and the window's own keys
// (window_keys.h).

#include <QDialog>
#include <string>

class QTableWidget;

class KeysDialog : public QDialog {
public:
    explicit KeysDialog(QWidget* parent = nullptr);
    QTableWidget* Table() const { return table_; }

private:
    QTableWidget* table_ = nullptr;
};

// The same table as Markdown, for the README: `tellur2 --keys`.
std::string CommandKeysMarkdown();
