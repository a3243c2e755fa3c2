#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// A browser window of the program's own, over its main window and without an address bar, for
// the platform's web pages (payments). Closing it, or destroying it, takes the window away.
class InAppBrowser {
public:
    virtual ~InAppBrowser() = default;
    // Called with the address of every page the window starts to load, redirects included.
    virtual void setOnLoadStart(std::function<void(const QString& address)> handler) = 0;
    virtual void open(const QUrl& address) = 0;
    virtual void close() = 0;
};

// Makes the browser windows; registered in the container. The program's is Qt WebEngine's,
// tests record what would have been loaded.
class InAppBrowserFactory {
public:
    virtual ~InAppBrowserFactory() = default;
    virtual std::unique_ptr<InAppBrowser> create() = 0;
};
