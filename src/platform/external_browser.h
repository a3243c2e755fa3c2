#pragma once

#include <QUrl>

// Opens addresses in the user's own web browser. Screens reach it through the process-wide
// instance so that tests can see what would have been opened.
class ExternalBrowser {
public:
    virtual ~ExternalBrowser() = default;
    // False when the system cannot open the address.
    virtual bool openUrl(const QUrl& url) = 0;

    // The installed browser; the system's default one until something else is installed.
    static ExternalBrowser& instance();
    // nullptr gives the system's default back.
    static void install(ExternalBrowser* browser);
};

// The system's default browser.
class DesktopExternalBrowser final : public ExternalBrowser {
public:
    bool openUrl(const QUrl& url) override;
};
