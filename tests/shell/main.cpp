// The shell's test program: a QApplication on the offscreen platform, and a
// settings store in a scratch folder so that no test touches the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "shell/tellur2_app.h"

int main(int argc, char** argv) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    // The offscreen platform, with one large screen and windows without frame
    // margins, so that geometry reads back exactly as it was set.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile config(scratch.filePath(QStringLiteral("offscreen.json")));
        if (!config.open(QIODevice::WriteOnly)) return 1;
        config.write(R"({"windowFrameMargins": false,
                         "screens": [{"name": "test", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    }
    // Both the settings store and the per-user folders point into the scratch.
    // The test mode keeps its folders under the home folder, which is the
    // scratch too: test programs running side by side share none of them
    // (a watched recording's copy, saved states, recordings).
    qputenv("HOME", scratch.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       scratch.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       scratch.filePath(QStringLiteral("settings")));
    CTellur2App::ConfigureApplication();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
