#pragma once
// The window's own settings, kept in the settings store beside the game's:
// whether the game pauses while the window is in the background, and how the
// picture fills a maximised or full-screen window.

namespace window_settings {

constexpr const char* Section = "Window";

// 1 (the default): the game's clock stops while no window of the program is
// active; 0: it runs on in the background.
constexpr const char* PauseWhenInactive = "PauseWhenInactive";

// How the picture fills a maximised or full-screen window (a PictureFit).
constexpr const char* Picture = "Picture";

}  // namespace window_settings
