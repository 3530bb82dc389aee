#pragma once
// When the game's clock stops in the window: while any menu, modal dialog or
// message box of the program is open, while no window of the program is active (a
// setting, on by default), and while the player paused it by hand. It tells
// the host to stop and start the clock, and the window what to say.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QtHost;
class QWidget;

class PauseControl : public QObject {
public:
    explicit PauseControl(QtHost& host, QObject* parent = nullptr);
    ~PauseControl() override;

    // Game > Pause.
    void SetPausedByHand(bool paused);
    bool PausedByHand() const { return byHand_; }
    // Whether the clock stops while the program is in the background.
    void SetPauseWhenInactive(bool pause);
    bool PauseWhenInactive() const { return whenInactive_; }
    // Whether the program is active, as the window system says; set by the
    // application's state, and by tests.
    void SetActive(bool active);

    bool Paused() const;
    // A menu, dialog or message box of the program is open.
    bool OverlayOpen() const { return !overlays_.empty(); }
    // Why the game stands, for the window to say; empty while it runs.
    QString Reason() const;

    // Runs whenever Paused() or Reason() may have changed.
    std::function<void()> onChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();

    QtHost& host_;
    bool byHand_ = false;
    bool whenInactive_ = true;
    bool active_ = true;
    std::vector<QPointer<QWidget>> overlays_;
};
