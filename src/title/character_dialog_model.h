#pragma once
// The rules of the "Player Generation" dialog, without any window: the
// controls' contents, the fields gathered from them, the checks and their
// messages. A window binds its widgets to `controls` and forwards the events.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/host.h"
#include "title/character_rules.h"

class CharacterDialogModel {
public:
    // Attribute order of the arrays below, and the groups of choices.
    using Attribute = character_rules::Attribute;
    using enum character_rules::Attribute;
    using Group = character_rules::Group;
    using enum character_rules::Group;
    enum class Focus {
        None,
        Name,
        Strength,
        Agility,
        Stamina,
        Charisma,
        Wisdom,
        Intelligence,
        Male,
        Human,
        Fighter
    };
    static constexpr int MaxNameLength = 12;
    static constexpr int MinAttribute = 10;
    static constexpr int MaxAttribute = 40;
    static constexpr int TotalPoints = 90;

    // What the controls show or hold: texts of the edits and labels, and the
    // selected radio button of each group (-1: none).
    struct Controls {
        std::string name;
        std::array<std::string, 6> attributes;
        std::array<int, 3> choices{-1, -1, -1};
        std::array<std::string, 3> bonuses;
        std::string pointsLeft;
    };

    // Shows a message; the window or the runner answers it.
    std::function<MessageResult(const std::string& text, const std::string& caption, MessageButtons,
                                MessageIcon)>
        showMessage;

    Controls controls;

    // The fields, as last gathered.
    std::string name;
    std::array<int, 6> attributes{10, 10, 10, 10, 10, 10};
    std::array<int, 3> choices{-1, -1, -1};
    std::array<std::string, 3> bonuses;
    std::string pointsLeft = "30";

    // Where the focus went after the last event, and whether the edit's text
    // is selected.
    Focus focus = Focus::None;

    // Events.
    void Open();
    // A key typed into an attribute edit: the points left show what the six
    // edits hold now (an edit whose text is no integer counts with its
    // field's value, as leaving it would keep that). Nothing is gathered or
    // checked; the next event works on the figure it last gathered.
    void AttributeTyped();
    void AttributeFocusLost();
    void RadioClicked(Group group, int index);
    // True when the character is accepted and the dialog closes with OK.
    bool Ok();

    // 90 minus the sum of the six attribute fields. Summed in 64 bits: a
    // field may hold any int the player typed.
    int64_t PointsLeft() const;
    static const char* ChoiceLabel(Group group, int index);

private:
    // The points-left label holds what the edits show while typing, not what
    // was gathered: each event puts the gathered text back before it reads
    // the controls.
    void EndTypedPoints();
    bool Gather();
    bool GatherAttribute(Attribute which);
    void ShowFields();
    MessageResult Message(const std::string& text, const std::string& caption,
                          MessageButtons buttons, MessageIcon icon);
    bool pointsTyped_ = false;
};
