#include "platform/widgets/in_app_browser_webengine.h"

#include <QApplication>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

namespace {

// Where one window's page reports the addresses it starts to load and those it refused.
// Emptied when the window is closed: its page lives on until its deferred deletion and may still
// report.
using SharedSinks = std::shared_ptr<InAppBrowserHandlers>;

// A copy runs: the handler may close the window, which empties the sink under it.
void reportLoadStart(const SharedSinks& sink, const QUrl& url) {
    const std::function<void(const QString&)> handler = sink->loadStart;
    if (handler) handler(url.toString());
}

// Reports every main-frame navigation before it happens, server redirects included, and lets
// each one to a web page through; one to any other scheme is refused and reported so.
class InAppBrowserPage final : public QWebEnginePage {
public:
    InAppBrowserPage(QObject* parent, SharedSinks sink)
        : QWebEnginePage(parent), _sink(std::move(sink)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame) return true;
        // A copy: the handler may close the window, which empties the sink under it.
        const InAppBrowserHandlers handlers = *_sink;
        if (!handlers.admits(url)) return false;
        reportLoadStart(_sink, url);
        return true;
    }

private:
    SharedSinks _sink;
};

class WebEngineInAppBrowser final : public InAppBrowser {
public:
    explicit WebEngineInAppBrowser(QWindow* transientParent) : _transientParent(transientParent) {}
    WebEngineInAppBrowser(const WebEngineInAppBrowser&) = delete;
    WebEngineInAppBrowser& operator=(const WebEngineInAppBrowser&) = delete;
    ~WebEngineInAppBrowser() override { close(); }

    void setOnLoadStart(std::function<void(const QString& address)> handler) override {
        _handlers.loadStart = std::move(handler);
        if (_sink) *_sink = _handlers;
    }
    void setOnRefused(std::function<void(const QString& address)> handler) override {
        _handlers.refused = std::move(handler);
        if (_sink) *_sink = _handlers;
    }

    void open(const QUrl& address) override {
        if (!_handlers.admits(address)) return;
        if (!_view) makeWindow();
        _view->load(address);
        _view->show();
        _view->raise();
        _view->activateWindow();
    }

    void close() override {
        if (_sink) *_sink = InAppBrowserHandlers{};
        _sink.reset();
        if (!_view) return;
        // Later, not now: the page may be in the middle of the signal that asked for this.
        _view->hide();
        _view->deleteLater();
        _view = nullptr;
    }

private:
    void makeWindow() {
        _sink = std::make_shared<InAppBrowserHandlers>(_handlers);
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
        const SharedSinks sink = _sink;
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
    InAppBrowserHandlers _handlers;
    SharedSinks _sink;
    QPointer<QWebEngineView> _view;
};

}  // namespace

WebEngineInAppBrowserFactory::WebEngineInAppBrowserFactory(QWindow* transientParent)
    : _transientParent(transientParent) {}

std::unique_ptr<InAppBrowser> WebEngineInAppBrowserFactory::create() {
    return std::make_unique<WebEngineInAppBrowser>(_transientParent);
}
