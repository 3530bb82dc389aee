#pragma once
// Where the ending leaves the player: the era-3 surface at (20, 20).

#include "core/square.h"

constexpr const char* EndingLocation = "30";
constexpr Square EndingSquare{20, 20};
