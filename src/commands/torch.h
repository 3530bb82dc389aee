#pragma once
// How long a light burns in towers and dungeons, in turns: a torch and the
// light spell alike.
constexpr int TorchLightTurns = 150;
