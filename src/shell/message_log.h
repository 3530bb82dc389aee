#pragma once
// View > Message Log: every line the message area printed in this session,
// in order, in a dockable panel. The text can be scrolled, selected and
// copied; while it is scrolled to its end it follows the lines as the game
// prints them.

#include <QDockWidget>
#include <string>

class QPlainTextEdit;

class MessageLog : public QDockWidget {
public:
    explicit MessageLog(QWidget* parent = nullptr);

    // A line the message area printed.
    void Add(const std::string& line);
    QPlainTextEdit* Text() const { return text_; }

private:
    QPlainTextEdit* text_ = nullptr;
};
