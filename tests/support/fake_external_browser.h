#pragma once

#include <QList>
#include <QUrl>

#include "helper/get_di.h"
#include "platform/external_browser.h"

// Records what would have been opened in the user's browser; the container's browser for its
// lifetime.
class FakeExternalBrowser final : public ExternalBrowser {
public:
    FakeExternalBrowser() : _lease(Get::lend<ExternalBrowser>(*this)) {}
    FakeExternalBrowser(const FakeExternalBrowser&) = delete;
    FakeExternalBrowser& operator=(const FakeExternalBrowser&) = delete;

    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return canOpen;
    }

    bool canOpen = true;
    QList<QUrl> opened;

private:
    Get::Lease _lease;
};
