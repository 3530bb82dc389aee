#pragma once
// The About box, and the program's icon it shows.

#include <QDialog>
#include <QIcon>

class AboutDialog : public QDialog {
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

class CTellur2View;

// The program's icon: the fighter's tile of the world being played, as the
// installed icons are drawn from the default world's.
QIcon ApplicationIcon(CTellur2View& view);
