#pragma once
// The "Player Generation" window over CharacterDialogModel. The widgets are
// the model's controls: before each event their contents go into
// `model.controls`, the model handles the event, and the widgets then show
// `model.controls` again and take the focus the model chose.

#include <QDialog>
#include <array>

#include "shell/dialog_units.h"
#include "title/character_dialog_model.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PlayerGenerationDialog : public QDialog {
public:
    explicit PlayerGenerationDialog(CharacterDialogModel& model, QWidget* parent = nullptr);
    ~PlayerGenerationDialog() override;

    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* AttributeEdit(CharacterDialogModel::Attribute which) const {
        return attributes_[which];
    }
    QRadioButton* Radio(CharacterDialogModel::Group group, int index) const;
    QLabel* BonusLabel(CharacterDialogModel::Group group) const { return bonuses_[group]; }
    QLabel* PointsLeftLabel() const { return pointsLeft_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The units the layout was placed in.
    const DialogUnits& Units() const { return units_; }

private:
    void BuildLayout();
    void ReadControls();
    void WriteControls();
    void ApplyFocus();
    void AttributeTyped();
    void AttributeFocusLost(Qt::FocusReason reason);
    void RadioClicked(CharacterDialogModel::Group group, int index);
    void OkClicked();

    CharacterDialogModel& model_;
    DialogUnits units_{1, 1};
    QLineEdit* name_ = nullptr;
    std::array<QLineEdit*, 6> attributes_{};
    std::array<std::array<QRadioButton*, 4>, 3> radios_{};
    std::array<QButtonGroup*, 3> groups_{};
    std::array<QLabel*, 3> bonuses_{};
    QLabel* pointsLeft_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // Set while an event is handled: focus changes made by the handler, or by
    // a message box it opens, are not events of their own.
    bool handling_ = false;
};
