#include "shell/about_dialog.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "shell/dialog_units.h"

namespace {

// A letter T over a figure 2 on the game's black, in its cyan and magenta.
constexpr const char* IconArt[16] = {
    "................", ".CCCCCCCCCCCCCC.", ".CCCCCCCCCCCCCC.", "......CCCC......",
    "......CCCC......", "......CCCC......", "......CCCC......", "......CCCC......",
    "....MMMMMMMM....", "...MM......MM...", "..........MM....", "........MM......",
    "......MM........", "....MM..........", "...MMMMMMMMMM...", "................",
};

}  // namespace

QIcon ApplicationIcon() {
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = IconArt[y][x];
            image.setPixel(x, y, c == 'C' ? 0xFF00C0C0u : c == 'M' ? 0xFFC000C0u : 0xFF000000u);
        }
    QIcon icon;
    for (int scale : {1, 2, 4})
        icon.addPixmap(QPixmap::fromImage(image.scaled(16 * scale, 16 * scale)));
    return icon;
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Tellur II"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    auto* title = new QLabel(QStringLiteral("Tellur II for Windows v1.01"), this);
    auto* credit = new QLabel(
        QStringLiteral("A new engine for the four-colour role-playing game, with a default world "
                       "of its own. Thank you for playing."),
        this);
    credit->setWordWrap(true);
    credit->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    DialogUnits du(*this);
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
