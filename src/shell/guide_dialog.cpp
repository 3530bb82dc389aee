/*
 * Shows a Markdown guide in a read-only browser with a Close button, and names where that guide
 * lives inside a world folder.
 */
#include "shell/guide_dialog.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
constexpr int GuideDialogWidth = 760;
constexpr int GuideDialogHeight = 600;
}  // namespace

GuideDialog::GuideDialog(const QString& guide, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Guide"));
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    // The guide links nowhere outside itself; a link opens nothing.
    browser_->setOpenLinks(false);
    // setMarkdown parses the text under Markdown rules, so HTML or plain text is shown by those
    // rules too.
    browser_->setMarkdown(guide);
    // Stretch 1 gives the browser all the spare height, leaving the buttons at their natural size.
    layout->addWidget(browser_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(GuideDialogWidth, GuideDialogHeight);
}

std::filesystem::path GuideFileIn(const std::filesystem::path& world) {
    // Only joins the name; whether the file exists is left to the caller.
    return world / "GUIDE.md";
}
