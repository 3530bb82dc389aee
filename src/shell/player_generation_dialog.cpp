#include "shell/player_generation_dialog.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <functional>
#include <utility>
#include <vector>

#include "shell/dialog_units.h"

namespace {

using Model = CharacterDialogModel;

// The layout, in dialog units.
constexpr int DialogWidth = 190;
constexpr int DialogHeight = 204;
constexpr int LabelHeight = 8;
constexpr int EditHeight = 14;
constexpr int RadioHeight = 10;

struct Box {
    int x, y, w, h;
};

struct AttributeLayout {
    Model::Attribute which;
    const char* label;
    Box labelBox;  // ends just left of its edit; the text is right-aligned in it
    Box edit;
};
constexpr AttributeLayout AttributeLayouts[] = {
    {Model::Strength, "Strength:", {13, 54, 32, LabelHeight}, {47, 51, 40, EditHeight}},
    {Model::Agility, "Agility:", {23, 70, 22, LabelHeight}, {47, 67, 40, EditHeight}},
    {Model::Stamina, "Stamina:", {15, 86, 30, LabelHeight}, {47, 83, 40, EditHeight}},
    {Model::Charisma, "Charisma:", {99, 54, 34, LabelHeight}, {135, 51, 40, EditHeight}},
    {Model::Wisdom, "Wisdom:", {103, 70, 30, LabelHeight}, {135, 67, 40, EditHeight}},
    {Model::Intelligence, "Intelligence:", {93, 86, 40, LabelHeight}, {135, 83, 40, EditHeight}},
};

struct GroupLayout {
    const char* title;
    Box box;
    int radioX;
    int radioY[4];
    int count;
    Box bonus;
};
// Indexed by CharacterDialogModel::Group.
constexpr GroupLayout GroupLayouts[] = {
    {"Gender", {7, 110, 50, 68}, 15, {127, 146, 0, 0}, 2, {9, 166, 45, LabelHeight}},
    {"Race", {70, 110, 50, 68}, 78, {121, 132, 143, 153}, 4, {72, 166, 45, LabelHeight}},
    {"Class", {133, 110, 50, 68}, 141, {121, 131, 142, 153}, 4, {135, 166, 45, LabelHeight}},
};

// An attribute edit that reports losing the focus after it has handled the
// loss itself (which clears its selection), so that the handler can give the
// focus back with the text selected.
class AttributeLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void(Qt::FocusReason)> onFocusLost;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (onFocusLost) onFocusLost(event->reason());
    }
};

QString Text(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}
std::string Std(const QString& s) {
    return s.toLatin1().toStdString();
}

}  // namespace

PlayerGenerationDialog::PlayerGenerationDialog(CharacterDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle(QStringLiteral("Player Generation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildLayout();
    WriteControls();
    ApplyFocus();
}

PlayerGenerationDialog::~PlayerGenerationDialog() {
    // Closing the window takes the focus from an edit; that is no event of
    // the dialog, which is going away.
    for (QLineEdit* edit : attributes_)
        static_cast<AttributeLineEdit*>(edit)->onFocusLost = nullptr;
}

QRadioButton* PlayerGenerationDialog::Radio(CharacterDialogModel::Group group, int index) const {
    if (index < 0 || index >= GroupLayouts[group].count) return nullptr;
    return radios_[group][index];
}

void PlayerGenerationDialog::BuildLayout() {
    // Controls are made first and placed once the units are known.
    std::vector<std::pair<QWidget*, Box>> placed;
    auto place = [&placed](QWidget* w, const Box& b) { placed.emplace_back(w, b); };

    // Frames first, so that the controls lie over them.
    place(new QGroupBox(QStringLiteral("Player Stats"), this), {7, 26, 176, 80});
    for (const GroupLayout& g : GroupLayouts)
        place(new QGroupBox(QString::fromLatin1(g.title), this), g.box);

    // The controls in tab order.
    auto* nameLabel = new QLabel(QStringLiteral("Player Name:"), this);
    place(nameLabel, {28, 10, 43, LabelHeight});
    name_ = new QLineEdit(this);
    name_->setMaxLength(Model::MaxNameLength);
    // The game's font has glyphs for printable ASCII only.
    name_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7E]*")), name_));
    place(name_, {75, 7, 86, EditHeight});
    nameLabel->setBuddy(name_);

    for (const AttributeLayout& a : AttributeLayouts) {
        auto* label = new QLabel(QString::fromLatin1(a.label), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(label, a.labelBox);
        auto* edit = new AttributeLineEdit(this);
        place(edit, a.edit);
        label->setBuddy(edit);
        edit->onFocusLost = [this](Qt::FocusReason reason) { AttributeFocusLost(reason); };
        // The points left follow each key typed, not only the edit's leaving.
        connect(edit, &QLineEdit::textEdited, this, [this] { AttributeTyped(); });
        attributes_[a.which] = edit;
    }

    for (int g = 0; g < 3; ++g) {
        const GroupLayout& layout = GroupLayouts[g];
        groups_[g] = new QButtonGroup(this);
        for (int i = 0; i < layout.count; ++i) {
            const auto group = static_cast<Model::Group>(g);
            auto* radio = new QRadioButton(QString::fromLatin1(Model::ChoiceLabel(group, i)), this);
            const int width = layout.box.x + layout.box.w - 3 - layout.radioX;
            place(radio, {layout.radioX, layout.radioY[i], width, RadioHeight});
            groups_[g]->addButton(radio, i);
            radios_[g][i] = radio;
            connect(radio, &QRadioButton::clicked, this,
                    [this, group, i] { RadioClicked(group, i); });
        }
    }

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    place(ok_, {77, 183, 50, 14});
    connect(ok_, &QPushButton::clicked, this, [this] { OkClicked(); });
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    place(cancel_, {133, 183, 50, 14});
    // A click on Cancel leaves the focus where it is, so that leaving an edit
    // with a bad number does not stand between the player and Cancel.
    cancel_->setFocusPolicy(Qt::TabFocus);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    place(new QLabel(QStringLiteral("Points left to distribute:"), this),
          {46, 36, 72, LabelHeight});
    pointsLeft_ = new QLabel(this);
    place(pointsLeft_, {126, 36, 15, LabelHeight});
    for (int g = 0; g < 3; ++g) {
        bonuses_[g] = new QLabel(this);
        bonuses_[g]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        place(bonuses_[g], GroupLayouts[g].bonus);
    }

    // Every text must fit its box in the dialog's font.
    units_ = DialogUnits(*this);
    for (const auto& [widget, box] : placed) {
        auto* label = qobject_cast<QLabel*>(widget);
        if ((label && !label->text().isEmpty()) || qobject_cast<QRadioButton*>(widget))
            units_.FitWidth(widget->sizeHint().width(), box.w);
    }
    const QFontMetrics metrics(font());
    units_.FitWidth(metrics.horizontalAdvance(QStringLiteral("+15 STR")), GroupLayouts[0].bonus.w);
    units_.FitWidth(metrics.horizontalAdvance(QStringLiteral("-99")), 15);
    setFixedSize(units_.X(DialogWidth), units_.Y(DialogHeight));
    for (const auto& [widget, box] : placed)
        widget->setGeometry(units_.Rect(box.x, box.y, box.w, box.h));

    // Group titles sit on the frame's top line.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 0.5em; padding: 0 0.2em; }"));
}

void PlayerGenerationDialog::ReadControls() {
    Model::Controls& c = model_.controls;
    c.name = Std(name_->text());
    for (int i = 0; i < 6; ++i) c.attributes[i] = Std(attributes_[i]->text());
    for (int g = 0; g < 3; ++g) {
        c.choices[g] = groups_[g]->checkedId();
        c.bonuses[g] = Std(bonuses_[g]->text());
    }
    c.pointsLeft = Std(pointsLeft_->text());
}

void PlayerGenerationDialog::WriteControls() {
    const Model::Controls& c = model_.controls;
    if (name_->text() != Text(c.name)) name_->setText(Text(c.name));
    for (int i = 0; i < 6; ++i)
        if (attributes_[i]->text() != Text(c.attributes[i]))
            attributes_[i]->setText(Text(c.attributes[i]));
    for (int g = 0; g < 3; ++g) {
        QAbstractButton* wanted = Radio(static_cast<Model::Group>(g), c.choices[g]);
        if (groups_[g]->checkedButton() != wanted) {
            groups_[g]->setExclusive(false);
            for (QAbstractButton* b : groups_[g]->buttons()) b->setChecked(b == wanted);
            groups_[g]->setExclusive(true);
        }
        bonuses_[g]->setText(Text(c.bonuses[g]));
    }
    pointsLeft_->setText(Text(c.pointsLeft));
}

void PlayerGenerationDialog::ApplyFocus() {
    using F = Model::Focus;
    QLineEdit* edit = nullptr;
    QWidget* target = nullptr;
    switch (model_.focus) {
    case F::None:
        return;
    case F::Name:
        edit = name_;
        break;
    case F::Strength:
        edit = attributes_[Model::Strength];
        break;
    case F::Agility:
        edit = attributes_[Model::Agility];
        break;
    case F::Stamina:
        edit = attributes_[Model::Stamina];
        break;
    case F::Charisma:
        edit = attributes_[Model::Charisma];
        break;
    case F::Wisdom:
        edit = attributes_[Model::Wisdom];
        break;
    case F::Intelligence:
        edit = attributes_[Model::Intelligence];
        break;
    case F::Male:
        target = radios_[Model::Gender][0];
        break;
    case F::Human:
        target = radios_[Model::Race][0];
        break;
    case F::Fighter:
        target = radios_[Model::Class][0];
        break;
    }
    if (edit) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    } else if (target) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

void PlayerGenerationDialog::AttributeTyped() {
    if (handling_) return;
    handling_ = true;
    ReadControls();
    model_.AttributeTyped();
    WriteControls();
    handling_ = false;
}

void PlayerGenerationDialog::AttributeFocusLost(Qt::FocusReason reason) {
    // Only a move of the focus inside the dialog counts: a message box or
    // another window taking the focus is not the player leaving the edit, nor
    // is a move the dialog makes itself while it handles an event.
    if (handling_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    handling_ = true;
    ReadControls();
    model_.focus = Model::Focus::None;
    model_.AttributeFocusLost();
    WriteControls();
    ApplyFocus();
    handling_ = false;
}

void PlayerGenerationDialog::RadioClicked(CharacterDialogModel::Group group, int index) {
    if (handling_) return;
    handling_ = true;
    ReadControls();
    model_.focus = Model::Focus::None;
    model_.RadioClicked(group, index);
    WriteControls();
    ApplyFocus();
    handling_ = false;
}

void PlayerGenerationDialog::OkClicked() {
    if (handling_) return;
    handling_ = true;
    ReadControls();
    model_.focus = Model::Focus::None;
    const bool accepted = model_.Ok();
    WriteControls();
    if (!accepted) ApplyFocus();
    handling_ = false;
    if (accepted) accept();
}
