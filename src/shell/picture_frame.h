#pragma once
// The area around the game's picture: black, with the game widget where the
// picture goes. A normal window's picture fills it (the Zoom items size the
// window to 320n by 200n); a maximised or full-screen window keeps the
// picture's shape by default, centred on black.

#include <QRect>
#include <QSize>
#include <QWidget>

// How the picture fills a maximised or full-screen window; stored as its
// number.
enum class PictureFit {
    // The shape of the display the picture was made for, 4:3, as large as
    // fits.
    KeepShape = 0,
    // The largest whole multiple of 320 by 200: every pixel of the game the
    // same square block.
    WholeNumber = 1,
    // The whole area, whatever its shape.
    Fill = 2,
};

// The setting's number as a fit; anything unknown is the default.
PictureFit PictureFitOf(int stored);

// Where the picture goes in an area of `area`, by `fit`.
QRect PictureRect(QSize area, PictureFit fit);

class PictureFrame : public QWidget {
public:
    explicit PictureFrame(QWidget* parent = nullptr);

    // The game widget, laid out by the frame.
    void SetPicture(QWidget* picture);
    // Whether the fit applies (a maximised or full-screen window); when it
    // does not, the picture fills the frame.
    void SetFitting(bool fitting);
    void SetFit(PictureFit fit);
    PictureFit Fit() const { return fit_; }
    bool Fitting() const { return fitting_; }
    // Lays the picture out in the frame's present size (a hidden frame gets
    // its resize events only when it is shown).
    void Place();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* picture_ = nullptr;
    PictureFit fit_ = PictureFit::KeepShape;
    bool fitting_ = false;
};
