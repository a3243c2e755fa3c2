#pragma once

#include <QString>
#include <memory>

#include "platform/in_app_browser.h"

// The browser windows from the module that holds Qt WebEngine, loaded the first time a window is
// asked for. The engine and what it pulls in (Qt Quick, QML, protobuf) take more memory than the
// rest of the program at its dashboard, and most sessions never open a page.
class InAppBrowserLoader final : public InAppBrowserFactory {
public:
    // The module's file name without "lib" and ".so" (as QLibrary takes it), beside the program.
    static constexpr const char* moduleName = "quellix_webengine";
    static constexpr const char* entryPoint = "quellixCreateInAppBrowserFactory";

    // The folder the module is looked for in; the program's own folder when empty.
    explicit InAppBrowserLoader(QString folder = QString());
    ~InAppBrowserLoader() override;
    InAppBrowserLoader(const InAppBrowserLoader&) = delete;
    InAppBrowserLoader& operator=(const InAppBrowserLoader&) = delete;

    // Null when the module cannot be loaded (logged once per attempt).
    std::unique_ptr<InAppBrowser> create() override;
    // Whether the module is loaded now.
    bool isLoaded() const { return _factory != nullptr; }

private:
    QString _folder;
    std::unique_ptr<InAppBrowserFactory> _factory;
};
