#pragma once
// The About box, and the program's icon it shows.

#include <QDialog>
#include <QIcon>

class AboutDialog : public QDialog {
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

// The program's icon, drawn in the game's first colour scheme.
QIcon ApplicationIcon();
