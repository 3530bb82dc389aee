/*
 * Keeps each play folder's saved states in a folder of their own under the per-user data location,
 * one file per slot, and shows them in a dialog to pick one. FolderFor gives the folder, FileOf
 * gives the file of slot 0 (quick) or of slots 1 to 10, and Read turns a file into a Slot with its
 * summary or the reason it has none. The dialog lists Slots as icons that carry their slot number,
 * and Chosen hands that number back once the dialog was accepted.
 */
#include "shell/state_slots.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace state_slots {

namespace {
constexpr int ThumbnailShownWidth = 160;
constexpr int ThumbnailShownHeight = 100;
// How many characters of the play folder's name are kept.
constexpr int FolderNameLength = 32;  // of the play folder's name in the states' folder's
// How many hex digits of the path's SHA-256 digest are kept: 16 digits, which is 64 bits.
constexpr int DigestLength = 16;
}  // namespace

std::vector<int> All() {
    // Gives 0, 1, 2 and so on to 10: eleven slots.
    std::vector<int> slotList{Quick};
    for (int n = 1; n <= Numbered; ++n) slotList.push_back(n);
    return slotList;
}

fs::path FolderFor(const fs::path& playFolder) {
    std::error_code ec;
    // The path is made absolute, then has . and .. and links resolved as far as it exists, so two
    // spellings of one folder share one states folder. On an error the path is used as given.
    fs::path whole = fs::weakly_canonical(fs::absolute(playFolder, ec), ec);
    if (ec) whole = playFolder;
    std::string name = whole.filename().string();
    // A path with no last part, such as a root folder, gets this name.
    if (name.empty()) name = "world";
    // Only plain characters, so that the folder's name is the same anywhere.
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '_';
    name.resize(std::min<size_t>(name.size(), FolderNameLength));
    // The digest is taken over the whole path written with forward slashes, so folders of the same
    // name in different places get different states folders. For example, "/games/My World" gives
    // My_World, a dash and 16 hex digits.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray::fromStdString(whole.generic_string()), QCryptographicHash::Sha256);
    const std::string id = digest.toHex().left(DigestLength).toStdString();
    return fs::path(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                        .toStdString()) /
           "states" / (name + "-" + id);
}

fs::path FileOf(const fs::path& folder, int slot) {
    // Slot 0 gives quick plus the state extension, and slot 3 gives slot-3 plus the extension.
    const std::string name = slot == Quick ? "quick" : "slot-" + std::to_string(slot);
    return folder / (name + StateFileExtension);
}

QString Title(int slot) {
    return slot == Quick ? QStringLiteral("Quick slot") : QStringLiteral("Slot %1").arg(slot);
}

Slot Read(const fs::path& folder, int slot) {
    Slot read;
    read.slot = slot;
    const fs::path file = FileOf(folder, slot);
    std::error_code ec;
    // With no file, used stays false and problem stays empty, which Description shows as "Empty".
    if (!fs::exists(file, ec)) return read;
    read.used = true;
    std::string error;
    if (const auto bytes = ReadStateFile(file, &error))
        read.summary = ReadStateSummary(*bytes, &error);
    // problem gets the error of whichever step failed: reading the file or reading its summary.
    if (!read.summary) read.problem = error;
    return read;
}

QImage Slot::Thumbnail() const {
    // An empty image also comes back when the bytes do not decode as PNG, and the dialog then
    // draws a black one.
    if (!summary || summary->thumbnail.empty()) return {};
    return QImage::fromData(summary->thumbnail.data(), static_cast<int>(summary->thumbnail.size()),
                            "PNG");
}

QString Slot::Description() const {
    if (!used) return QStringLiteral("Empty");
    if (!summary) return QString::fromStdString(problem);
    // savedAt is read as seconds since the epoch and shown in the user's locale under the place.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(summary->savedAt);
    return QString::fromStdString(summary->place) + QLatin1Char('\n') +
           QLocale().toString(when, QLocale::ShortFormat);
}

}  // namespace state_slots

StateSlotsDialog::StateSlotsDialog(Purpose purpose, const std::vector<state_slots::Slot>& slotList,
                                   QWidget* parent)
    : QDialog(parent) {
    const bool saving = purpose == Purpose::Save;
    setWindowTitle(saving ? QStringLiteral("Save State") : QStringLiteral("Load State"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(saving ? QStringLiteral("Keep the whole game as it is now in a slot:")
                                    : QStringLiteral("Bring back the game of a slot:"),
                             this);
    layout->addWidget(intro);

    list_ = new QListWidget(this);
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(state_slots::ThumbnailShownWidth, state_slots::ThumbnailShownHeight));
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setWordWrap(true);
    list_->setSpacing(6);
    list_->setUniformItemSizes(true);
    // Each cell holds the picture, a margin and four lines of text under it.
    list_->setGridSize(QSize(state_slots::ThumbnailShownWidth + 40,
                             state_slots::ThumbnailShownHeight + 4 * fontMetrics().height() + 12));
    for (const state_slots::Slot& slot : slotList) {
        QImage thumbnail = slot.Thumbnail();
        // A black picture of the shown size keeps slots without a thumbnail the same size as the
        // others.
        if (thumbnail.isNull()) {
            thumbnail = QImage(state_slots::ThumbnailShownWidth, state_slots::ThumbnailShownHeight,
                               QImage::Format_RGB32);
            thumbnail.fill(Qt::black);
        }
        auto* item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(thumbnail)),
            state_slots::Title(slot.slot) + QLatin1Char('\n') + slot.Description(), list_);
        // The slot number travels with the item, and Chosen reads it back.
        item->setData(Qt::UserRole, slot.slot);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Only a state loads; any slot takes one.
        if (!saving && !slot.summary) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(saving ? QStringLiteral("&Save") : QStringLiteral("&Load"));
    // Ok stays off until an enabled item becomes current.
    ok->setEnabled(false);
    connect(list_, &QListWidget::currentItemChanged, this, [ok](QListWidgetItem* item) {
        ok->setEnabled(item && (item->flags() & Qt::ItemIsEnabled));
    });
    // A double-click or Enter on an enabled item accepts at once.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item->flags() & Qt::ItemIsEnabled) accept();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The window starts about four cells across and three down, for the eleven slots.
    resize(4 * (state_slots::ThumbnailShownWidth + 52),
           3 * (state_slots::ThumbnailShownHeight + 4 * fontMetrics().height() + 16) + 80);
}

std::optional<int> StateSlotsDialog::Chosen() const {
    const QListWidgetItem* item = list_->currentItem();
    // Nothing is chosen unless the dialog was accepted with an enabled item current.
    if (result() != QDialog::Accepted || !item || !(item->flags() & Qt::ItemIsEnabled))
        return std::nullopt;
    return item->data(Qt::UserRole).toInt();
}
