#pragma once

#include <QList>
#include <QUrl>

#include "platform/external_browser.h"

// Records what would have been opened in the user's browser; installs itself for its lifetime.
class FakeExternalBrowser final : public ExternalBrowser {
public:
    FakeExternalBrowser() { ExternalBrowser::install(this); }
    ~FakeExternalBrowser() override { ExternalBrowser::install(nullptr); }
    FakeExternalBrowser(const FakeExternalBrowser&) = delete;
    FakeExternalBrowser& operator=(const FakeExternalBrowser&) = delete;

    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return canOpen;
    }

    bool canOpen = true;
    QList<QUrl> opened;
};
