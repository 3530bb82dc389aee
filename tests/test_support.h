#pragma once
// Shared test fixtures: a scratch data directory the test runs in, and a view
// on a ScriptHost with a fixed seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game_view.h"
#include "host/script_host.h"
#include "render/screen_layout.h"

// Makes a fresh directory and makes it the working directory, where the game
// opens its files by bare name; restores the old one afterwards.
class ScratchDir {
public:
    ScratchDir() {
        old_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name()
                                : std::string("scratch");
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() /
                ("tellur2-test-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path old_;
    std::filesystem::path path_;
};

inline void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteTextFile(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
}

inline std::vector<uint8_t> ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// A view in a scratch directory on a ScriptHost whose timers reach the view.
// The first-run message is already answered (FirstTime is 0) unless asked.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { MakeView(); }

    void MakeView(bool firstRun = false) {
        view.reset();
        host.fixedTime = 1;
        if (!firstRun) host.SkipFirstRunMessage();
        view = std::make_unique<CTellur2View>(host);
        host.onTimer = [this](Timer id) { view->OnTimer(id); };
    }

    // Puts the view into play on a surface map, as "P" on the title menu would.
    void EnterPlay() {
        view->GameMode = Mode::Play;
        view->PromptState = Prompt::Command;
        view->RestartIdleTimer();
    }

    ScratchDir dir;
    ScriptHost host;
    std::unique_ptr<CTellur2View> view;
};

// The 16-bit row i of the character cell at (column, row), as DrawText left it.
inline uint16_t CellRow(const ScreenBuffer& screen, int column, int row, int i) {
    const int at = LineOffset(8 * row + i) + 2 * column;
    return static_cast<uint16_t>(screen[at] << 8 | screen[at + 1]);
}
