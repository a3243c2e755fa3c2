#pragma once

#include "platform/in_app_browser.h"

// The program's browser windows, on Qt WebEngine: each a window of its own over the active
// window, with the page's title and no address bar.
class WebEngineInAppBrowserFactory final : public InAppBrowserFactory {
public:
    static constexpr int windowWidth = 1000;
    static constexpr int windowHeight = 760;

    std::unique_ptr<InAppBrowser> create() override;
};
