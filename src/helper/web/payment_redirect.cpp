/*
 * Recognises a result page by narrowing in steps: both addresses must parse, their origins must
 * agree, the site's own path is taken off, and the remainder is matched against a small table. A
 * table row's status serves both forms, as the outcome of its own path and as the flag expected on
 * "/success".
 */
#include "helper/web/payment_redirect.h"

#include <QUrl>

#include <array>

namespace {

struct PaymentResultPage {
    const char* path;
    const char* status;
};

constexpr std::array<PaymentResultPage, 3> paymentResultPages{{
    {"/payment-success", "success"},
    {"/payment-fail", "fail"},
    {"/payment-cancel", "cancel"},
}};

int paymentDefaultPort(const QString& scheme) {
    if (scheme == QLatin1String("https")) return 443;
    if (scheme == QLatin1String("http")) return 80;
    return -1;
}

bool paymentSameSite(const QUrl& page, const QUrl& site) {
    const QString scheme = page.scheme().toLower();
    // Default ports are filled in, so an https page with 443 written out matches a site that omits
    // it. A page address carrying user info is refused.
    return scheme == site.scheme().toLower() && !page.host().isEmpty() &&
           page.host() == site.host() &&
           page.port(paymentDefaultPort(scheme)) == site.port(paymentDefaultPort(scheme)) &&
           page.userInfo().isEmpty();
}

// `rest` is exactly `path`, or `path` followed by a further path segment.
bool paymentPathIs(const QString& rest, const QLatin1String& path) {
    // "/payment-success/12" matches, "/payment-successful" does not.
    return rest == path || rest.startsWith(path + QLatin1Char('/'));
}

// The query's first pair is flag=<status>.
bool paymentFlagIs(const QString& query, const QString& status) {
    // "flag=fail&id=7" matches "fail"; "flag=failed" does not.
    const QString pair = QStringLiteral("flag=") + status;
    return query == pair || query.startsWith(pair + QLatin1Char('&'));
}

}  // namespace

namespace PaymentRedirect {

std::optional<PaymentOutcome> outcomeOf(const QString& address, const QString& webAddress) {
    const QUrl page(address, QUrl::StrictMode);
    const QUrl site(webAddress, QUrl::StrictMode);
    if (!page.isValid() || !site.isValid() || !paymentSameSite(page, site)) return std::nullopt;

    // Trailing slashes go so that the remainder keeps its leading one: site path "/shop/" and page
    // "/shop/payment-fail" leave "/payment-fail".
    QString sitePath = site.path(QUrl::FullyEncoded);
    while (sitePath.endsWith(QLatin1Char('/'))) sitePath.chop(1);
    const QString pagePath = page.path(QUrl::FullyEncoded);
    // A bare prefix is enough: "/shopping" against "/shop" leaves "ping", which matches no result
    // path.
    if (!pagePath.startsWith(sitePath)) return std::nullopt;
    const QString rest = pagePath.mid(sitePath.size());
    const QString query = page.query(QUrl::FullyEncoded);

    for (const auto& result : paymentResultPages) {
        const QString status = QLatin1String(result.status);
        if (paymentPathIs(rest, QLatin1String(result.path))) return PaymentOutcome{status, false};
        if (rest == QLatin1String("/success") && paymentFlagIs(query, status))
            return PaymentOutcome{status, true};
    }
    return std::nullopt;
}

}  // namespace PaymentRedirect
