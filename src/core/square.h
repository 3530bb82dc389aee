#pragma once
// A square of a map, by column and row.

struct Square {
    int x;
    int y;
    friend constexpr bool operator==(const Square&, const Square&) = default;
};
