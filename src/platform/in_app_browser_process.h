#pragma once

#include <QString>

#include <memory>

#include "platform/in_app_browser.h"

// The browser windows, each shown by a process of its own: the browser program beside this one
// (quellix_browser, on Qt WebEngine), started when a window opens and ended when it closes. The
// engine needs shared OpenGL contexts from its process's start, and loads the graphics drivers
// for them; in a process of its own, the program never maps them, nor the engine, Qt Quick and
// the rest it brings, and most sessions never open a page.
class InAppBrowserProcessFactory final : public InAppBrowserFactory {
public:
    static constexpr const char* programName = "quellix_browser";

    // The folder the browser program is looked for in; the program's own folder when empty.
    explicit InAppBrowserProcessFactory(QString folder = QString());
    ~InAppBrowserProcessFactory() override;
    InAppBrowserProcessFactory(const InAppBrowserProcessFactory&) = delete;
    InAppBrowserProcessFactory& operator=(const InAppBrowserProcessFactory&) = delete;

    // Null when the browser program is not there (logged).
    std::unique_ptr<InAppBrowser> create() override;

    // Whether a browser process was started at all, and how many run now.
    bool hasStarted() const;
    int runningCount() const;

    struct Processes;

private:
    QString _folder;
    std::shared_ptr<Processes> _processes;
};
