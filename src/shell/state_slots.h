#pragma once
// The window's saved states: a quick slot and ten numbered slotList for each
// play folder, kept as state files (hosting/saved_state.h) in a folder of the
// per-user data folder, and the dialog that shows them to choose one.

#include <QDialog>
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosting/saved_state.h"

class QListWidget;

namespace state_slots {

constexpr int Quick = 0;
constexpr int Numbered = 10;  // slotList 1..10 besides the quick one

// Every slot, the quick one first.
std::vector<int> All();

// The folder of a play folder's states: "states" in the per-user data folder,
// then one folder for each play folder, named after it and a digest of its
// whole path, so that two worlds never share their states.
std::filesystem::path FolderFor(const std::filesystem::path& playFolder);
std::filesystem::path FileOf(const std::filesystem::path& folder, int slot);
// "Quick slot", "Slot 3".
QString Title(int slot);

// What a slot holds.
struct Slot {
    int slot = Quick;
    bool used = false;                    // a file is there
    std::optional<StateSummary> summary;  // when it reads as a state
    std::string problem;                  // why it does not
    QImage Thumbnail() const;
    // The place and the date and time, or what is wrong, or "Empty".
    QString Description() const;
};
Slot Read(const std::filesystem::path& folder, int slot);

}  // namespace state_slots

// Game > Save State and Load State: the slotList, each with its picture, place,
// date and time; saving takes any slot, loading only one that holds a state.
class StateSlotsDialog : public QDialog {
public:
    enum class Purpose { Save, Load };
    StateSlotsDialog(Purpose purpose, const std::vector<state_slots::Slot>& slotList,
                     QWidget* parent = nullptr);
    // The slot chosen when the dialog was accepted.
    std::optional<int> Chosen() const;
    QListWidget* List() const { return list_; }

private:
    QListWidget* list_ = nullptr;
};
