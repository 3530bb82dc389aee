#pragma once
// Helpers of the shell's tests: a clean settings store and scratch play
// folder per test, and a way to answer the modal window that opens next.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "../line_difference.h"
#include "../temp_folder.h"
#include "core/game_view.h"
#include "data/default_world.h"
#include "hosting/script_host.h"
#include "hosting/value_dump.h"
#include "shell/qt_host.h"
#include "shell/tellur2_app.h"

// A value of the settings store, as another part of the program would read it.
inline QVariant StoredValue(const QString& key) {
    QSettings store(QStringLiteral("Quillbrook"), QStringLiteral("Tellur2"));
    return store.value(key);
}

// Each test starts with empty settings (the first-run message already seen)
// and a fresh play folder.
// Short names of the modifier sets for tables of key presses.
namespace key_modifiers {
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;
}  // namespace key_modifiers

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings store(QStringLiteral("Quillbrook"), QStringLiteral("Tellur2"));
        store.clear();
        store.setValue(QStringLiteral("Settings/FirstTime"), 0);
        store.sync();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = MakeTempFolder("shell-" + std::string(info->test_suite_name()) + "-" + info->name());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }

public:
    // The window on the test's play folder, opened as the program opens it,
    // with the events of its first showing handled.
    static std::unique_ptr<CTellur2App> OpenApp() {
        auto app = std::make_unique<CTellur2App>(Dir());
        app->InitInstance();
        QCoreApplication::processEvents();
        return app;
    }
    // The running test's folder, for helpers outside the fixture too.
    static const std::filesystem::path& Dir() { return dir_; }
    // A copy of the built default world in `to`, for the game to play on.
    // Call it under ASSERT_NO_FATAL_FAILURE.
    static void CopyBuiltWorld(const std::filesystem::path& to) {
        std::error_code ec;
        std::filesystem::copy(BuildTreeWorld(), to, std::filesystem::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << "the default world is not built: " << BuildTreeWorld();
    }

private:
    static inline std::filesystem::path dir_;
};

// A file's whole text, or "" when it cannot be read.
inline std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `handle` on the next modal window of type T as soon as it is shown.
// The handler closes it (a button click, accept or reject).
template <class T>
void WhenModalOpens(std::function<void(T*)> handle) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        auto* modal = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        handle(modal);
    });
    poll->start();
}

// What a message box showed, and the button pressed on it.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

inline void AnswerNextMessageBox(QMessageBox::StandardButton answer, SeenBox* seen = nullptr) {
    WhenModalOpens<QMessageBox>([answer, seen](QMessageBox* box) {
        if (seen)
            *seen = SeenBox{box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->reject();
    });
}

// The window's game as the runner dumps it: the view, and the host's timers
// and settings seen through a ScriptHost that holds the same.
inline std::string WindowDump(CTellur2App& app) {
    ScriptHost seen;
    QSettings& store = app.Host().Store();
    for (const QString& key : store.allKeys())
        seen.settings[key.toStdString()] = store.value(key).toString().toStdString();
    for (Timer id : Timers)
        if (app.Host().TimerRunning(id)) seen.StartTimer(id, app.Host().TimerInterval(id));
    std::ostringstream out;
    runner::WriteDump(out, app.View(), seen);
    return out.str();
}

// The first line where two dumps differ, or "" when they are the same.
inline std::string FirstDifference(const std::string& window, const std::string& replay) {
    return FirstLineDifference(window, replay, "window", "replay");
}
