#pragma once
// Shared test fixtures: a scratch play folder, and a view on a ScriptHost with
// a fixed seed playing in it.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game_view.h"
#include "hosting/script_host.h"
#include "render/screen_layout.h"
#include "temp_folder.h"

// Makes a fresh directory of its own, removed afterwards. Its name shows the
// test; a test that needs several may tell them apart by `tag`.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag = "") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info ? std::string(info->test_suite_name()) + "." + info->name()
                                      : std::string("scratch");
        path_ = MakeTempFolder("test-" + name + tag);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    // A file of the folder, by its bare name.
    std::filesystem::path File(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The message line that waits for the next command, as tests compare lines.
inline const std::string Cmd = CommandPrompt;

// The bytes of a table, as its file holds them.
template <size_t N>
std::vector<uint8_t> Table(const std::array<uint8_t, N>& table) {
    return std::vector<uint8_t>(table.begin(), table.end());
}

inline void WriteFile(const std::filesystem::path& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteTextFile(const std::filesystem::path& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// A view playing in a scratch folder on a ScriptHost whose timers reach the view.
// The first-run message is already answered (FirstTime is 0) unless asked.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { MakeView(); }

    void MakeView(bool firstRun = false) {
        view.reset();
        host.fixedTime = 1;
        if (!firstRun) host.SkipFirstRunMessage();
        view = std::make_unique<CTellur2View>(host, dir.Path());
        host.onTimer = [this](Timer id) { view->OnTimer(id); };
    }

    // Puts the view into play on a surface map, as "P" on the title menu would.
    void EnterPlay() {
        view->GameMode = Mode::Play;
        view->PromptState = Prompt::Command;
        view->RestartIdleTimer();
    }

    // Plays `key` in play on a fresh prompt line: the message area holds only
    // the command line, the open question is `prompt` (none by default), and
    // no turn has ended yet, so no horse step is pending. True when the key
    // ended the turn (EndTurn marks the horse step first thing).
    bool PlayKey(int key, Prompt prompt = Prompt::Command) {
        view->GameMode = Mode::Play;
        view->PromptState = prompt;
        view->messageLines = {Cmd, "", "", ""};
        view->currentLine = 0;
        view->horseStepPending = 0;
        view->OnKeyDown(key);
        return view->horseStepPending == 1;
    }

    // A file of the play folder, by its bare name.
    std::filesystem::path File(const std::string& name) const { return dir.File(name); }

    ScratchDir dir;
    ScriptHost host;
    std::unique_ptr<CTellur2View> view;
};

// The 16-bit row i of the character cell at (column, row), as DrawText left it.
inline uint16_t CellRow(const ScreenBuffer& screen, int column, int row, int i) {
    const int at = LineOffset(8 * row + i) + 2 * column;
    return static_cast<uint16_t>(screen[at] << 8 | screen[at + 1]);
}
