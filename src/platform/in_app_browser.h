#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// What a window reports to: the addresses it starts to load, and those it refused.
struct InAppBrowserHandlers final {
    std::function<void(const QString& address)> loadStart;
    std::function<void(const QString& address)> refused;

    // True for a web address; any other is reported refused.
    bool admits(const QUrl& address) const {
        if (isWebAddress(address)) return true;
        const std::function<void(const QString&)> handler = refused;
        if (handler) handler(QString::fromUtf8(address.toEncoded()));
        return false;
    }
    // An http or https address with a host.
    static bool isWebAddress(const QUrl& address) {
        const QString scheme = address.scheme().toLower();
        return address.isValid() && !address.host().isEmpty() &&
               (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
    }
};

// A browser window of the program's own, over its main window and without an address bar, for
// the platform's web pages (payments). Closing it, or destroying it, takes the window away. It
// shows web pages only: an address of any other scheme (a local file, a script, data, ftp) is
// neither opened nor followed, and is reported to the refusal handler instead.
class InAppBrowser {
public:
    virtual ~InAppBrowser() = default;
    // Called with the address of every page the window starts to load, redirects included.
    virtual void setOnLoadStart(std::function<void(const QString& address)> handler) = 0;
    // Called with an address the window would not open or follow.
    virtual void setOnRefused(std::function<void(const QString& address)> handler) = 0;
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
