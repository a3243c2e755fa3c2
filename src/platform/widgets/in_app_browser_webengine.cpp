#include "platform/widgets/in_app_browser_webengine.h"

#include <QApplication>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

namespace {

// Where one window's page reports the addresses it starts to load. Emptied when the window is
// closed: its page lives on until its deferred deletion and may still report.
using LoadStartSink = std::shared_ptr<std::function<void(const QString&)>>;

// A copy runs: the handler may close the window, which empties the sink under it.
void reportLoadStart(const LoadStartSink& sink, const QUrl& url) {
    const std::function<void(const QString&)> handler = *sink;
    if (handler) handler(url.toString());
}

// Reports every main-frame navigation before it happens, server redirects included, and lets
// each one through.
class InAppBrowserPage final : public QWebEnginePage {
public:
    InAppBrowserPage(QObject* parent, LoadStartSink sink)
        : QWebEnginePage(parent), _sink(std::move(sink)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (isMainFrame) reportLoadStart(_sink, url);
        return true;
    }

private:
    LoadStartSink _sink;
};

class WebEngineInAppBrowser final : public InAppBrowser {
public:
    explicit WebEngineInAppBrowser(QWindow* transientParent) : _transientParent(transientParent) {}
    WebEngineInAppBrowser(const WebEngineInAppBrowser&) = delete;
    WebEngineInAppBrowser& operator=(const WebEngineInAppBrowser&) = delete;
    ~WebEngineInAppBrowser() override { close(); }

    void setOnLoadStart(std::function<void(const QString& address)> handler) override {
        _handler = std::move(handler);
        if (_sink) *_sink = _handler;
    }

    void open(const QUrl& address) override {
        if (!_view) makeWindow();
        _view->load(address);
        _view->show();
        _view->raise();
        _view->activateWindow();
    }

    void close() override {
        if (_sink) *_sink = nullptr;
        _sink.reset();
        if (!_view) return;
        // Later, not now: the page may be in the middle of the signal that asked for this.
        _view->hide();
        _view->deleteLater();
        _view = nullptr;
    }

private:
    void makeWindow() {
        _sink = std::make_shared<std::function<void(const QString&)>>(_handler);
        _view = new QWebEngineView(QApplication::activeWindow());
        _view->setWindowFlag(Qt::Window);
        _view->setAttribute(Qt::WA_DeleteOnClose);
        _view->resize(WebEngineInAppBrowserFactory::windowWidth,
                      WebEngineInAppBrowserFactory::windowHeight);
        if (_transientParent) {
            // The native window must exist for the link to a window of another process.
            _view->winId();
            if (QWindow* handle = _view->windowHandle())
                handle->setTransientParent(_transientParent);
        }
        auto* page = new InAppBrowserPage(_view, _sink);
        _view->setPage(page);
        const LoadStartSink sink = _sink;
        QObject::connect(page, &QWebEnginePage::loadingChanged, _view,
                         [sink](const QWebEngineLoadingInfo& info) {
                             if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                                 reportLoadStart(sink, info.url());
                         });
        QObject::connect(page, &QWebEnginePage::urlChanged, _view,
                         [sink](const QUrl& url) { reportLoadStart(sink, url); });
        QPointer<QWebEngineView> view = _view;
        QObject::connect(page, &QWebEnginePage::titleChanged, _view, [view](const QString& title) {
            if (view) view->setWindowTitle(title);
        });
    }

    QPointer<QWindow> _transientParent;
    std::function<void(const QString&)> _handler;
    LoadStartSink _sink;
    QPointer<QWebEngineView> _view;
};

}  // namespace

WebEngineInAppBrowserFactory::WebEngineInAppBrowserFactory(QWindow* transientParent)
    : _transientParent(transientParent) {}

std::unique_ptr<InAppBrowser> WebEngineInAppBrowserFactory::create() {
    return std::make_unique<WebEngineInAppBrowser>(_transientParent);
}
