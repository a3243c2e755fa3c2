#pragma once

#include "platform/in_app_browser.h"

class QWindow;

// The browser windows on Qt WebEngine, in the browser program (quellix_browser): each a window of
// its own over the program's window, with the page's title and no address bar.
class WebEngineInAppBrowserFactory final : public InAppBrowserFactory {
public:
    static constexpr int windowWidth = 1000;
    static constexpr int windowHeight = 760;

    // The windows stay over `transientParent` (the program's window, from another process) when
    // there is one.
    explicit WebEngineInAppBrowserFactory(QWindow* transientParent = nullptr);

    std::unique_ptr<InAppBrowser> create() override;

private:
    QWindow* _transientParent;
};
