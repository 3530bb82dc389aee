#pragma once
// Help > Keys: the commands of play and the keys that follow them, from the
// game's own table (commands/command_keys.h), and the window's own keys
// (window_keys.h).

#include <QDialog>
#include <string>

class QLabel;
class QTableWidget;

class KeysDialog : public QDialog {
public:
    explicit KeysDialog(QWidget* parent = nullptr);
    QTableWidget* Table() const { return table_; }
    // The keys the window keeps for itself.
    QLabel* WindowKeys() const { return windowKeys_; }

private:
    QTableWidget* table_ = nullptr;
    QLabel* windowKeys_ = nullptr;
};

// The same table as Markdown, for the README: `tellur2 --keys`.
std::string CommandKeysMarkdown();
