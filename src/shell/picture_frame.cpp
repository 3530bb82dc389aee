/*
 * Lays the game widget out inside a black frame. PictureRect chooses the picture's rectangle for
 * an area and a fit, with Centred doing the shape-keeping arithmetic. PictureFrame applies that
 * rectangle through Place on each resize and on each change of picture, fit or fitting, then
 * paints black only the part the picture leaves uncovered.
 */
#include "shell/picture_frame.h"

#include <QPainter>
#include <algorithm>

#include "render/screen_layout.h"

namespace {

// The display the picture was made for showed it at 4:3.
constexpr int ShapeWidth = 4;
constexpr int ShapeHeight = 3;

// The largest rectangle of w:h shape in the area, centred.
QRect Centred(QSize area, int w, int h) {
    int width = area.width();
    int height = area.height();
    // Compares the area's shape with w:h by cross-multiplying in 64 bits, then cuts the too-long
    // side, rounded to nearest. Example at 4:3 in 1920 by 1080: 5760 > 4320, so width = (4320 + 1)
    // / 3 = 1440, giving 1440 by 1080 at x 240.
    if (static_cast<int64_t>(width) * h > static_cast<int64_t>(height) * w)
        width = static_cast<int>((static_cast<int64_t>(height) * w + h / 2) / h);
    else
        height = static_cast<int>((static_cast<int64_t>(width) * h + w / 2) / w);
    // Holds each side to at least 1 pixel, since rounding in a very small area can give 0.
    width = std::clamp(width, 1, std::max(1, area.width()));
    height = std::clamp(height, 1, std::max(1, area.height()));
    return QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}

}  // namespace

PictureFit PictureFitOf(int stored) {
    switch (stored) {
    case static_cast<int>(PictureFit::WholeNumber):
        return PictureFit::WholeNumber;
    case static_cast<int>(PictureFit::Fill):
        return PictureFit::Fill;
    default:
        return PictureFit::KeepShape;
    }
}

QRect PictureRect(QSize area, PictureFit fit) {
    // An empty or negative area is handed back unchanged, with no fit worked out.
    if (area.width() <= 0 || area.height() <= 0) return QRect(QPoint(0, 0), area);
    switch (fit) {
    case PictureFit::Fill:
        break;
    case PictureFit::KeepShape:
        return Centred(area, ShapeWidth, ShapeHeight);
    case PictureFit::WholeNumber: {
        // With a 320 by 200 picture in 1920 by 1080, n = min(6, 5) = 5, so the picture is 1600 by
        // 1000 at (160, 40).
        const int n = std::min(area.width() / ScreenWidth, area.height() / ScreenHeight);
        // An area smaller than the picture takes it smaller, in its own shape.
        if (n < 1) return Centred(area, ScreenWidth, ScreenHeight);
        const QSize size(ScreenWidth * n, ScreenHeight * n);
        return QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2),
                     size);
    }
    }
    // Fill, and any fit the switch does not return for, takes the whole area.
    return QRect(QPoint(0, 0), area);
}

PictureFrame::PictureFrame(QWidget* parent) : QWidget(parent) {
    // paintEvent fills every pixel the picture does not cover, so the frame needs no background
    // erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

void PictureFrame::SetPicture(QWidget* picture) {
    picture_ = picture;
    // The picture must not be null; parented to the frame, its geometry is in the frame's
    // coordinates.
    picture_->setParent(this);
    Place();
}

void PictureFrame::SetFitting(bool fitting) {
    if (fitting_ == fitting) return;
    fitting_ = fitting;
    Place();
}

void PictureFrame::SetFit(PictureFit fit) {
    if (fit_ == fit) return;
    fit_ = fit;
    Place();
}

void PictureFrame::resizeEvent(QResizeEvent*) {
    Place();
}

void PictureFrame::Place() {
    if (!picture_) return;
    picture_->setGeometry(fitting_ ? PictureRect(size(), fit_) : rect());
    // The uncovered region may have changed, so the black around the picture is repainted.
    update();
}

void PictureFrame::paintEvent(QPaintEvent*) {
    // The picture paints itself; the rest is black.
    QPainter painter(this);
    // Without a picture the whole frame is black.
    const QRegion around = QRegion(rect()) - QRegion(picture_ ? picture_->geometry() : QRect());
    for (const QRect& r : around) painter.fillRect(r, Qt::black);
}
