#include "helper/web/my_http_overrides.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {

MyHttpOverrides::Factory& currentFactory() {
    static MyHttpOverrides::Factory factory;
    return factory;
}

QNetworkAccessManager* defaultClient(QObject* parent) {
    // Qt verifies the peer's certificate chain and host name by default; nothing here relaxes it.
    auto* manager = new QNetworkAccessManager(parent);
    manager->setAutoDeleteReplies(false);
    // A request carries the bearer token in its own headers, and a followed redirect keeps them:
    // only the same scheme, host and port may be followed, so the token never reaches another
    // origin nor leaves https for http. Anything else fails the request.
    manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    return manager;
}

}  // namespace

void MyHttpOverrides::install(Factory factory) {
    currentFactory() = factory ? std::move(factory) : Factory(defaultClient);
}

bool MyHttpOverrides::isInstalled() {
    return static_cast<bool>(currentFactory());
}

QNetworkAccessManager* MyHttpOverrides::createHttpClient(QObject* parent) {
    if (!currentFactory()) install();
    return currentFactory()(parent);
}
