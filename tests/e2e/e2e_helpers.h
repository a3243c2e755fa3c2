#pragma once

// What the end-to-end tests share: the lines of a text file, the user's home, the shown control of
// a kind, a menu entry, and the window at rest for a picture.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

#include "api/api_client.h"
#include "app/app_wiring.h"
#include "app/my_app.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/auth/screens/sign_in_screen.h"
#include "features/menu/widgets/menu_button_widget.h"
#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "util/app_assets.h"
#include "util/app_logger.h"
#include "util/preferences_store.h"

// The lines of a text file (a log, the double's request log); none when it cannot be read.
inline QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

namespace E2e {

// The test's folder stands for the user's home: settings, secrets and the log all land under it,
// and the program's assets come from the source tree.
inline void useHome(const QString& home) {
    for (const char* k :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
        qunsetenv(k);
    qputenv("HOME", home.toUtf8());
    AppAssets::setBaseDir(ProgramAssets::sourceDir());
}

// The program as a person starts it in that home: the log, the lifecycle, the whole wiring on the
// settings file of the home's data folder, and the window shown at 1280 × 800; null when the
// folder cannot be made.
inline std::unique_ptr<MyApp> startProgram(const QString& home) {
    const QString dataDir = home + QStringLiteral("/data");
    if (!QDir().mkpath(dataDir)) return nullptr;
    AppLogger::instance().init();
    AppLifecycle::instance().init();
    const TranslationTable translations = AppWiring::init(
        std::make_shared<PreferencesStore>(dataDir + QStringLiteral("/settings.ini")));
    auto window = std::make_unique<MyApp>(translations);
    window->resize(1280, 800);
    window->show();
    return window;
}

// Signs in on the sign-in screen as a person does: the e-mail, the password, the button.
inline void signInAs(SignInScreen& screen, const QString& email, const QString& password) {
    QTest::keyClicks(screen.emailField()->editor()->lineEdit(), email);
    QTest::keyClicks(screen.passwordField()->editor()->lineEdit(), password);
    screen.findChild<CustomButtonWidget*>(QStringLiteral("signInButton"))->click();
}

// The shown entry of the menu with that title; null when there is none.
inline MenuButtonWidget* menuEntry(QWidget& window, const QString& title) {
    for (MenuButtonWidget* entry : window.findChildren<MenuButtonWidget*>())
        if (entry->isVisible() && entry->menu().title == title) return entry;
    return nullptr;
}

// The first shown control of the kind (and name) under the widget.
template <class T>
T* visible(QWidget& parent, const QString& name = QString()) {
    for (T* child : parent.findChildren<T*>(name))
        if (child->isVisible()) return child;
    return nullptr;
}

// The owner signed in as a person does, once the sign-in screen is up: true when the dashboard's
// route is on top, each wait within `ms`.
inline bool signInAsOwner(MyApp& window, int ms) {
    const auto onSignIn = [&window] {
        return window.navigator().currentRoute() == QStringLiteral("/sign-in") &&
               visible<SignInScreen>(window) != nullptr;
    };
    if (!QTest::qWaitFor(onSignIn, ms)) return false;
    signInAs(*visible<SignInScreen>(window), QStringLiteral("maria@example.com"),
             QStringLiteral("123456"));
    return QTest::qWaitFor(
        [&window] { return window.navigator().currentRoute() == QStringLiteral("/"); }, ms);
}

// The window at rest for a picture: the client has nothing on its way, no page transition runs
// and what that left queued has run.
inline bool atRest(QWidget& window) {
    const ApiClient& client = Get::find<ApiClient>();
    if (client.requestsRunning() > 0 || client.requestsWaiting() > 0) return false;
    if (window.findChild<QWidget*>(QStringLiteral("routeTransition"))) return false;
    EventLoop::runQueued();
    return !window.findChild<QWidget*>(QStringLiteral("routeTransition"));
}

// `condition` holds within `ms` of wall time, looked at once per step. Counted on a deadline
// rather than in the steps of a Qt Test retry: on the product list's rebuilds those steps return
// early, so a retry's budget ran out in a second or two. And looked at once: a check of rest runs
// the queued work itself, so the second look a retry takes on success may see a new request start
// and fail a wait that had ended.
inline bool holdsWithin(const std::function<bool()>& condition, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(50);
    }
    return true;
}

// The window comes to rest within `ms` of wall time.
inline bool restsWithin(QWidget& window, int ms) {
    return holdsWithin([&window] { return atRest(window); }, ms);
}

// The program's requests still on their way, sent or waiting to be sent, as a text; empty when
// there are none.
inline QString requestsUnderWay() {
    const ApiClient& client = Get::find<ApiClient>();
    const int sent = client.requestsRunning();
    const int waiting = client.requestsWaiting();
    if (sent == 0 && waiting == 0) return {};
    return QStringLiteral("%1 requests sent, %2 waiting").arg(sent).arg(waiting);
}

// Closes the window as a person does and waits, within `ms`, until no request of the program is
// on its way; what still is when the wait gives up, empty once none is. The close stops the polls,
// but a poll already sent goes on: a test that ended before its answer would leave the tasks that
// await it waiting for good (the client that would wake them goes as the test program ends), and
// the leak checker at the program's exit would report them. A task that waits for a page to close
// holds no answer and may stay.
inline QString closeProgram(MyApp& window, int ms) {
    window.close();
    EventLoop::waitUntil([] { return requestsUnderWay().isEmpty(); }, ms);
    return requestsUnderWay();
}

}  // namespace E2e

// The libraries of a running process (from /proc/<pid>/maps) whose file names hold one of
// `names`; each mapped file once. Empty as well when the maps cannot be read: the caller checks
// that they can.
inline QStringList mappedLibraries(qint64 pid, const QStringList& names) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0) continue;
        const QString path = QString::fromUtf8(line.mid(slash));
        const QString file = path.section(QLatin1Char('/'), -1);
        for (const QString& name : names)
            if (file.contains(name) && !found.contains(path)) found.append(path);
    }
    return found;
}

// What the program loads only when first used, and never for its windows: the web engine (in the
// browser program), the graphics drivers that shared OpenGL contexts bring (the dispatch stubs
// libGLX, libEGL and libGLdispatch come with Qt's GUI library and load none), the sound and the
// spreadsheet modules, the charts' module, and their libraries.
inline const QStringList librariesLoadedOnFirstUse{QStringLiteral("WebEngine"),
                                                   QStringLiteral("libGLX_mesa"),
                                                   QStringLiteral("libEGL_mesa"),
                                                   QStringLiteral("libglapi"),
                                                   QStringLiteral("libgallium"),
                                                   QStringLiteral("libLLVM"),
                                                   QStringLiteral("_dri.so"),
                                                   QStringLiteral("Multimedia"),
                                                   QStringLiteral("quellix_multimedia"),
                                                   QStringLiteral("xlsxwriter"),
                                                   QStringLiteral("quellix_spreadsheet"),
                                                   QStringLiteral("Charts"),
                                                   QStringLiteral("OpenGLWidgets"),
                                                   QStringLiteral("quellix_charts")};
