/*
 * Resets the game to the introduction only after Yes in a confirmation box. It restarts the slide
 * timer and stops the idle, flight and space timers.
 */
#include "core/game_view.h"

void CTellur2View::ResetGame() {
    if (host.ShowMessageBox("Are you sure you want to reset to introduction?", "Reset Game?",
                            MessageButtons::YesNo, MessageIcon::Question) != MessageResult::Yes)
        return;
    ResetGameState();
    Present();
    host.StartTimer(Timer::Slides, TimerMs::Slides);
    host.KillTimer(Timer::Idle);
    host.KillTimer(Timer::Flight);
    host.KillTimer(Timer::Space);
}
