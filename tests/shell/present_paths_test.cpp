// Present composes a frame in one pass when nothing lies behind the buffer,
// and in layers when a line view may; with no line drawn the two agree.

#include <gtest/gtest.h>

#include "core/game_view.h"
#include "host/script_host.h"

TEST(PresentPaths, LayeredAndSinglePassFramesAgree) {
    ScriptHost host;
    host.fixedTime = 1;
    host.settings["Settings/FirstTime"] = "0";
    CTellur2View view(host);
    for (int i = 0; i < 16384; ++i) view.screen[i] = static_cast<uint8_t>(i * 37 + i / 80);
    view.player.location = "20";
    for (int stretch : {0, 1}) {
        for (auto [w, h] :
             {std::pair{640, 400}, std::pair{333, 211}, std::pair{100, 50}, std::pair{1, 1}}) {
            view.useStretchBlt = stretch;
            host.clientWidth = w;
            host.clientHeight = h;
            view.PromptState = Prompt::Command;  // nothing behind the buffer
            view.Present();
            const CapturedFrame single = host.lastFrame;
            view.PromptState = Prompt::Space;  // the space view's layer
            view.Present();
            ASSERT_EQ(single.width, w);
            EXPECT_EQ(host.lastFrame.pixels, single.pixels)
                << w << "x" << h << " stretch " << stretch;
        }
    }
}
