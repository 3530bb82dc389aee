/*
 * Builds the program's icon from the fighter tile at three sizes, and lays out the fixed-size
 * About box in dialog units so that its proportions follow the dialog font.
 */
#include "shell/about_dialog.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "core/tiles.h"
#include "render/qt/tile_icon.h"
#include "shell/dialog_units.h"

QIcon ApplicationIcon(CTellur2View& view) {
    QIcon icon;
    // Scales 1, 2 and 4 give pixmaps of 16, 32 and 64 pixels, so QIcon can pick the nearest size
    // for each use.
    for (int scale : {1, 2, 4}) icon.addPixmap(QPixmap::fromImage(TileIcon(view, Tile::Fighter, scale)));
    return icon;
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Tellur II"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* icon = new QLabel(this);
    // Takes whatever window icon the application has when the box is built, at 32 by 32 pixels.
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    // This system's own wording: the box names this engine and the version
    // the build gives it.
    auto* title = new QLabel(QStringLiteral("Tellur II engine, version " TELLUR2_VERSION), this);
    auto* credit = new QLabel(
        QStringLiteral("A new engine for the four-colour role-playing game, with a default world "
                       "of its own. Thank you for playing."),
        this);
    credit->setWordWrap(true);
    credit->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    DialogUnits du(*this);
    // Widens the unit before any geometry is computed, so that the title's natural width fits its
    // 119-unit column and every later X() uses the widened unit.
    du.FitWidth(title->sizeHint().width(), 119);
    setFixedSize(du.X(240), du.Y(74));
    icon->setGeometry(du.X(7), du.Y(15), 32, 32);
    title->setGeometry(du.Rect(45, 10, 119, 8));
    credit->setGeometry(du.Rect(45, 24, 188, 27));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(du.Rect(104, 53, 32, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
