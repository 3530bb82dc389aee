// tellur2-worldc: turns the world's text sources into a data directory.

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "worldc/contact_sheets.h"
#include "worldc/world.h"
#include "worldc/world_balance.h"

namespace {

// Prints the optional message, then the usage text, both to stderr. Callers return its result
// straight from main.
int Usage(const char* message) {
    if (message) std::fprintf(stderr, "tellur2-worldc: %s\n", message);
    std::fprintf(stderr,
                 "usage: tellur2-worldc [--check] [--design-rules] [--sheets DIR] SOURCE_DIR "
                 "[OUT_DIR]\n"
                 "       tellur2-worldc --balance SOURCE_DIR\n"
                 "  SOURCE_DIR      the world's sources (world/ of the repository)\n"
                 "  OUT_DIR         the data directory to write (not needed with --check)\n"
                 "  --check         check the sources and write nothing\n"
                 "  --design-rules  also hold the world to the rules of a good design: few\n"
                 "                  traps on the way to the tri-lithium, at most six chests\n"
                 "                  a level, settlements of their own plans, a quiet start\n"
                 "  --balance       print the balance figures of the world the sources\n"
                 "                  build, and the design rules it breaks; write nothing\n"
                 "  --sheets D      also draw PNG sheets into D: the art, the animation, the\n"
                 "                  figures in a corridor, and every map as a screen and a\n"
                 "                  picture (see world/README.md)\n");
    // Exit status 2 marks a misused command line, apart from 1 for a world with problems or a
    // failed write.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool checkOnly = false, balance = false;
    worldc::CheckOptions options;
    std::string sheets, source, out;
    // One pass in which flags may come anywhere. The first plain word is SOURCE_DIR, the second
    // OUT_DIR, and a third is refused. For example, "--check world" sets source to "world" and
    // leaves out empty.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) {
            checkOnly = true;
        } else if (std::strcmp(argv[i], "--balance") == 0) {
            balance = true;
        } else if (std::strcmp(argv[i], "--design-rules") == 0) {
            options.designRules = true;
        } else if (std::strcmp(argv[i], "--sheets") == 0) {
            // The pre-increment consumes the directory, so the loop does not read it again as a
            // plain word.
            if (++i >= argc) return Usage("--sheets needs a directory");
            sheets = argv[i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            // --help prints the usage without a message and ends with status 0.
            Usage(nullptr);
            return 0;
        } else if (source.empty()) {
            source = argv[i];
        } else if (out.empty()) {
            out = argv[i];
        } else {
            return Usage("too many arguments");
        }
    }
    // --balance only prints figures, so every option that writes or only checks is refused with
    // it.
    if (balance && (checkOnly || !sheets.empty() || !out.empty()))
        return Usage("--balance reads the sources and writes nothing");
    // OUT_DIR is needed only when something will be written, that is, with neither --check nor
    // --balance.
    if (source.empty() || (!checkOnly && !balance && out.empty()))
        return Usage("missing directory");

    std::vector<worldc::Diagnostic> problems;
    // ReadWorld returns a world even when it records syntax errors, so the errors can be printed
    // before deciding anything.
    const worldc::World world = worldc::ReadWorld(source, problems);
    if (balance) {
        // The figures need a world that reads; the checks' other findings
        // do not stop them.
        for (const auto& d : problems)
            std::fprintf(stderr, "%s/%s\n", source.c_str(), worldc::Describe(d).c_str());
        if (!problems.empty()) {
            std::fprintf(stderr, "tellur2-worldc: the sources do not read; no figures\n");
            return 1;
        }
        std::fputs(worldc::BalanceReport(world).c_str(), stdout);
        return 0;
    }
    // The check findings are appended after the read errors, so one run reports both kinds
    // together.
    for (const auto& d : worldc::CheckWorld(world, options)) problems.push_back(d);
    for (const auto& d : problems)
        std::fprintf(stderr, "%s/%s\n", source.c_str(), worldc::Describe(d).c_str());
    // WriteWorld is reached only when no problem at all was found.
    if (!problems.empty()) {
        std::fprintf(stderr, "tellur2-worldc: the world has %zu problem(s); nothing written\n",
                     problems.size());
        return 1;
    }
    if (checkOnly) return 0;

    std::string error;
    if (!worldc::WriteWorld(world, out, error)) {
        std::fprintf(stderr, "tellur2-worldc: %s\n", error.c_str());
        return 1;
    }
    // The sheets are drawn from the data files in out, so they come only after WriteWorld has
    // succeeded.
    if (!sheets.empty()) {
        // Qt gets its own argument list holding only the program name, so it never sees the tool's
        // flags. qtArgc must outlive app, because QGuiApplication keeps a reference to it.
        int qtArgc = 1;
        char* qtArgv[] = {argv[0], nullptr};
        // The offscreen platform lets the drawing run without a display. It must be set before
        // QGuiApplication is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(qtArgc, qtArgv);
        if (!worldc::WriteContactSheets(world, out, sheets, error)) {
            std::fprintf(stderr, "tellur2-worldc: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
