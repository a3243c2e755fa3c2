#pragma once

#include <QUrl>

// Opens addresses in the user's own web browser. Screens reach it through the container, so that
// tests can see what would have been opened.
class ExternalBrowser {
public:
    virtual ~ExternalBrowser() = default;
    // False when the system cannot open the address.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The system's default browser.
class DesktopExternalBrowser final : public ExternalBrowser {
public:
    bool openUrl(const QUrl& url) override;
};
