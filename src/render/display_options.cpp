#include "core/game_view.h"

namespace {
// The three colour schemes of the Color menu, as 0x00BBGGRR.
constexpr uint32_t Schemes[3][4] = {
    {0x000000, 0xC0C000, 0xC000C0, 0xC0C0C0},
    {0x000000, 0x00C000, 0x0000C0, 0xC0C0C0},
    {0x000000, 0x00C000, 0xC00000, 0xC0C0C0},
};
}  // namespace

void CTellur2View::SetColorScheme(int scheme) {
    if (scheme < 0 || scheme > 2) return;
    for (int i = 0; i < 4; ++i) colorMap[i] = Schemes[scheme][i];
    WriteColorMap();
    Present();
}

void CTellur2View::ToggleAlternateRender() {
    useStretchBlt = 1 - useStretchBlt;
    host.WriteSettingInt(Settings::Section, Settings::StretchBlt, useStretchBlt);
    Present();
}
