// Contact sheets: the world's art drawn by the game's own primitives and
// presented in the first colour scheme, written as PNG files.

#include "worldc/contact_sheets.h"

#include <QImage>
#include <filesystem>

#include "core/game_view.h"
#include "host/script_host.h"
#include "render/figure_points.h"
#include "render/screen_layout.h"

namespace fs = std::filesystem;

namespace worldc {

namespace {

bool SaveFrame(const ScriptHost& host, const fs::path& file, std::string& error) {
    const CapturedFrame& f = host.lastFrame;
    QImage image(f.width, f.height, QImage::Format_RGB32);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) image.setPixel(x, y, f.At(x, y));
    if (!image.save(QString::fromStdString(file.string()), "PNG")) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

void Present(CTellur2View& view) {
    view.colorMap = {Settings::DefaultColors[0], Settings::DefaultColors[1],
                     Settings::DefaultColors[2], Settings::DefaultColors[3]};
    view.useStretchBlt = 0;
    view.Present();
}

}  // namespace

bool WriteContactSheets(const World& world, const std::string& dataDir, const std::string& sheetDir,
                        std::string& error) {
    const fs::path out = fs::absolute(sheetDir);
    std::error_code ec;
    fs::create_directories(out, ec);
    const fs::path previous = fs::current_path();
    fs::current_path(dataDir);
    bool ok = true;
    {
        ScriptHost host;
        host.fixedTime = 0;
        host.SkipFirstRunMessage();
        host.clientWidth = 960;
        host.clientHeight = 600;
        CTellur2View view(host);

        // Glyphs 32..127, sixteen to a row, each with its code above it.
        view.ClearScreen();
        view.DrawText(1, 0, "GLYPHS 32-127", false);
        for (int c = 32; c < 128; ++c) {
            const int i = c - 32;
            view.DrawText(2 + (i % 16) * 2, 3 + (i / 16) * 3, std::string(1, static_cast<char>(c)),
                          false);
        }
        view.DrawText(1, 22, "THE QUICK BROWN FOX JUMPS OVER", false);
        view.DrawText(1, 23, "THE LAZY DOG. 0123456789 -'!?", false);
        Present(view);
        ok = SaveFrame(host, out / "glyphs.png", error);

        // Tiles 0..63, eight to a row, each with its number to its right.
        if (ok) {
            view.ClearScreen();
            for (int t = 0; t < 64; ++t) {
                const int c = (t % 8) * 2;
                const int r = t / 8;
                view.DrawTile(c, r, t);
                view.DrawText(c * 2 + 2, r * 2, std::to_string(t), false);
            }
            view.DrawText(34, 1, "TILES", false);
            view.DrawText(34, 3, "0-63", false);
            Present(view);
            ok = SaveFrame(host, out / "tiles.png", error);
        }

        // Figures, drawn by the first-person view's own DrawFigure: the three
        // distant ones together, then each creature type's.
        view.figureTable = world.figures;
        LineCanvas scratch;  // the erasing fills behind the points are not shown
        for (int block = 0; ok && block < FigureBlocks; ++block) {
            view.ClearScreen();
            if (block == 0)
                for (int distant = -1; distant >= -3; --distant) view.DrawFigure(scratch, distant);
            else
                view.DrawFigure(scratch, block);
            view.DrawText(
                1, 0,
                block == 0 ? "DISTANT FIGURES" : "FIGURE OF CREATURE TYPE " + std::to_string(block),
                false);
            Present(view);
            ok = SaveFrame(host, out / ("figure-" + std::to_string(block) + ".png"), error);
        }

        // The pictures as the game loads them.
        for (const Picture& pic : world.pictures) {
            if (!ok) break;
            view.ClearScreen();
            view.LoadPicture(pic.name);
            Present(view);
            ok = SaveFrame(host, out / (pic.name + ".png"), error);
        }
    }
    fs::current_path(previous);
    return ok;
}

}  // namespace worldc
