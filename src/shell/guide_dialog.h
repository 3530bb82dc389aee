#pragma once
// Help > Guide: the players' guide of the default world (GUIDE.md, installed
// with the world), rendered from its Markdown. It stays open beside the game.

#include <QDialog>
#include <filesystem>

class QTextBrowser;

class GuideDialog : public QDialog {
public:
    // Shows the Markdown text `guide`.
    GuideDialog(const QString& guide, QWidget* parent = nullptr);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

// The guide's file in a world folder.
std::filesystem::path GuideFileIn(const std::filesystem::path& world);
