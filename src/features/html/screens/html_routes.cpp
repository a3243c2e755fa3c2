/*
 * Registers two routes that build the same viewer screen, differing only in the flag that picks
 * title and text.
 */
#include "features/html/screens/html_routes.h"

#include "features/html/screens/html_viewer_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"
#include "platform/external_browser.h"

namespace {

// The configuration is read at each opening, so the page shows the text held at that moment.
// Without a configuration, or without that text in it, the page opens empty.
QWidget* legalText(bool isPrivacyPolicy) {
    QString html;
    if (const ConfigModel* config = ServerConfig::current()) {
        html = (isPrivacyPolicy ? config->privacyPolicy : config->termsAndConditions)
                   .value_or(QString());
    }
    return new HtmlViewerScreen(isPrivacyPolicy, html, Get::tryFind<ExternalBrowser>());
}

}  // namespace

void registerHtmlRoutes() {
    RouteHelper::registerRoute(RouteHelper::privacyPolicy,
                               [](const RouteParams&, const QVariant&) { return legalText(true); });
    RouteHelper::registerRoute(
        RouteHelper::terms, [](const RouteParams&, const QVariant&) { return legalText(false); });
}
