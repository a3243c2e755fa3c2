#pragma once

// What the end-to-end tests share: the lines of a text file, the user's home, the shown control of
// a kind, a menu entry, and the window at rest for a picture.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "api/api_client.h"
#include "features/menu/widgets/menu_button_widget.h"
#include "helper/get_di.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "util/app_assets.h"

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

// The window at rest for a picture: the client has nothing on its way, no page transition runs
// and what that left queued has run.
inline bool atRest(QWidget& window) {
    const ApiClient& client = Get::find<ApiClient>();
    if (client.requestsRunning() > 0 || client.requestsWaiting() > 0) return false;
    if (window.findChild<QWidget*>(QStringLiteral("routeTransition"))) return false;
    EventLoop::runQueued();
    return !window.findChild<QWidget*>(QStringLiteral("routeTransition"));
}

}  // namespace E2e
