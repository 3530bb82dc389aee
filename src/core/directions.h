#pragma once
// The four arrow keys as directions on a map, and the step ahead for each
// facing in a tower or dungeon.

#include "core/key_codes.h"

struct Direction {
    int dx;
    int dy;
    const char* word;  // what a step that way prints
};

// Left, up, right, down: the order of the arrow keys' codes.
inline constexpr Direction ArrowDirections[4] = {
    {-1, 0, "WEST"}, {0, -1, "NORTH"}, {1, 0, "EAST"}, {0, 1, "SOUTH"}};

constexpr bool IsArrowKey(int key) {
    return key >= Key::Left && key <= Key::Down;
}

// The direction of an arrow key; only for IsArrowKey(key).
constexpr const Direction& ArrowDirection(int key) {
    return ArrowDirections[key - Key::Left];
}

// The step ahead for a facing (0 east, 1 south, 2 west, 3 north); any value
// counts by its two low bits.
struct Step {
    int dx;
    int dy;
};
constexpr Step FacingStep(int facing) {
    constexpr Step steps[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    return steps[facing & 3];
}

// The arrow key whose step is the step ahead for a facing: east 39, south 40,
// west 37, north 38.
constexpr int FacingArrow(int facing) {
    constexpr int arrows[4] = {Key::Right, Key::Down, Key::Left, Key::Up};
    return arrows[facing & 3];
}

// The square an arrow key points at from (x, y), and the word the command
// line is finished with. Any other key points nowhere and reads "PASS". The
// square is not wrapped or clipped: callers decide what lies off the map.
struct DirectionTarget {
    bool valid;
    int x;
    int y;
    const char* word;
};
constexpr DirectionTarget DirectionStep(int key, int x, int y) {
    if (!IsArrowKey(key))
        return {false, x, y, "PASS"};
    const Direction& d = ArrowDirection(key);
    return {true, x + d.dx, y + d.dy, d.word};
}
