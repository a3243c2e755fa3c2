#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "theme/app_fonts.h"
#include "util/preferences_store.h"

// What a benchmark of screens needs before it draws: an application (offscreen unless a platform
// is asked for), the program's fonts and its theme, kept for as long as the benchmark runs.
class ScreenBenchEnvironment final {
public:
    ScreenBenchEnvironment(int& argc, char** argv)
        : _app(offscreenUnlessAsked(argc), argv),
          _fontsLoaded((AppFonts::load(), true)),
          _themeStore(_themeDir.filePath(QStringLiteral("theme.ini"))),
          _theme(_themeStore) {
        applyApplicationTheme(_theme.theme());
    }

private:
    static int& offscreenUnlessAsked(int& argc) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication _app;
    bool _fontsLoaded;
    QTemporaryDir _themeDir;
    PreferencesStore _themeStore;
    ThemeController _theme;
};

// Runs the event loop until `done` holds, then the events it left; false after a minute.
template <class Done>
bool runUntil(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 60'000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QCoreApplication::processEvents();
    return true;
}
