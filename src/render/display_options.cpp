/*
 * Applies display choices. A scheme index out of range is ignored; otherwise its four colours
 * replace the colour map. The stretch flag flips between 0 and 1. Both then write the setting and
 * present again.
 */
#include <iterator>

#include "core/game_view.h"

void CTellur2View::SetColorScheme(int scheme) {
    if (scheme < 0 || scheme >= static_cast<int>(std::size(Settings::ColorSchemes))) return;
    for (int i = 0; i < 4; ++i) colorMap[i] = Settings::ColorSchemes[scheme][i];
    WriteColorMap();
    Present();
}

void CTellur2View::ToggleAlternateRender() {
    useStretchBlt = 1 - useStretchBlt;
    host.WriteSettingInt(Settings::Section, Settings::StretchBlt, useStretchBlt);
    Present();
}
