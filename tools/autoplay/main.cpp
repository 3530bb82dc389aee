#include <QGuiApplication>
#include <iostream>

#include "autoplay/autoplay.h"

int main(int argc, char** argv) {
    // The picture's text needs fonts, which come with the application object;
    // no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return autoplay::AutoplayMain(argc, argv, std::cout, std::cerr);
}
