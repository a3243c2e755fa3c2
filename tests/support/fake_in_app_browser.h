#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

#include "platform/in_app_browser.h"

// One browser window as a test drives it: it records what it was asked to open and whether it
// was closed, and the test makes it start loading pages.
struct FakeInAppBrowserState {
    QList<QUrl> opened;
    int closeCount = 0;
    bool destroyed = false;
    std::function<void(const QString&)> onLoadStart;
    std::function<void(const QString&)> onRefused;

    bool isOpen() const { return !opened.isEmpty() && closeCount == 0 && !destroyed; }
    // The window starts to load a page, as the engine would report it.
    void startLoading(const QString& address) const {
        const auto handler = onLoadStart;
        if (handler) handler(address);
    }
    // The window would not go to an address, as the engine's page reports it.
    void refuse(const QString& address) const {
        const auto handler = onRefused;
        if (handler) handler(address);
    }
};

class FakeInAppBrowser final : public InAppBrowser {
public:
    explicit FakeInAppBrowser(std::shared_ptr<FakeInAppBrowserState> state)
        : _state(std::move(state)) {}
    FakeInAppBrowser(const FakeInAppBrowser&) = delete;
    FakeInAppBrowser& operator=(const FakeInAppBrowser&) = delete;
    ~FakeInAppBrowser() override {
        _state->destroyed = true;
        _state->onLoadStart = nullptr;
        _state->onRefused = nullptr;
    }

    void setOnLoadStart(std::function<void(const QString& address)> handler) override {
        _state->onLoadStart = std::move(handler);
    }
    void setOnRefused(std::function<void(const QString& address)> handler) override {
        _state->onRefused = std::move(handler);
    }
    void open(const QUrl& address) override { _state->opened.append(address); }
    void close() override { ++_state->closeCount; }

private:
    std::shared_ptr<FakeInAppBrowserState> _state;
};

// Hands out fake windows and keeps the state of each, so a test can look at a window after the
// screen that owned it is gone.
class FakeInAppBrowserFactory final : public InAppBrowserFactory {
public:
    std::unique_ptr<InAppBrowser> create() override {
        windows.append(std::make_shared<FakeInAppBrowserState>());
        return std::make_unique<FakeInAppBrowser>(windows.last());
    }

    FakeInAppBrowserState& last() { return *windows.last(); }

    QList<std::shared_ptr<FakeInAppBrowserState>> windows;
};
