/*
 * Decides which report cards the hub offers and in what order, working on lists of keys rather
 * than on the cards themselves. A user's saved order is found under the prefix plus
 * orderKeySuffix, completed by mergedOrder and then filtered by visibleKeys; after a drag,
 * reordered turns the visible list back into a full one. The functions hold no changing state, and
 * defaultOrder is the reference they share for which keys exist.
 */
#include "features/reports/helpers/reports_hub_rules.h"

#include <algorithm>

#include "features/fiscal/domain/repositories/fiscal_report_repository_interface.h"
#include "helper/route_helper.h"
#include "util/messages.h"

namespace ReportsHubRules {

namespace {

const QStringList& restrictedKeys() {
    static const QStringList keys{QStringLiteral("transactions"), QStringLiteral("orders"),
                                  QStringLiteral("authorizations"), QStringLiteral("print_jobs")};
    return keys;
}

}  // namespace

// Built anew on each call, so the translated titles are looked up again, unlike the key lists,
// which are kept. A new card needs its key in defaultOrder too: visibleKeys drops a key that is
// not listed there.
QList<ReportDef> definitions() {
    return {
        {QStringLiteral("transactions"), Messages::text(QStringLiteral("transaction_report")),
         QStringLiteral("assets/image/transaction_report.png"), RouteHelper::transactionReport},
        {fiscalKey, QStringLiteral("Relatório Fiscal"), QStringLiteral("assets/image/fiscal.png"),
         RouteHelper::fiscalReport},
        {QStringLiteral("orders"), Messages::text(QStringLiteral("order_report")),
         QStringLiteral("assets/image/order_report.png"), RouteHelper::orderReport},
        {QStringLiteral("expenses"), Messages::text(QStringLiteral("expense_report")),
         QStringLiteral("assets/image/expense_report.png"), RouteHelper::expense},
        {QStringLiteral("taxes"), QStringLiteral("Relatório de Taxas"),
         QStringLiteral("assets/image/wallet.png"), RouteHelper::taxReportHub},
        {QStringLiteral("food"), Messages::text(QStringLiteral("food_report")),
         QStringLiteral("assets/image/food_report.png"), RouteHelper::foodReport},
        {QStringLiteral("campaign"), Messages::text(QStringLiteral("campaign_report")),
         QStringLiteral("assets/image/campaign_report.png"), RouteHelper::campaignReport},
        {QStringLiteral("authorizations"), QStringLiteral("Registro de Autorizações"),
         QStringLiteral("assets/image/documents.png"), RouteHelper::accessAuthorizationReport},
        {QStringLiteral("print_jobs"), QStringLiteral("Relatório de Impressão"),
         QStringLiteral("assets/image/documents.png"), RouteHelper::printJobReport},
    };
}

QStringList defaultOrder() {
    static const QStringList keys{QStringLiteral("transactions"), fiscalKey,
                                  QStringLiteral("orders"),       QStringLiteral("expenses"),
                                  QStringLiteral("taxes"),        QStringLiteral("food"),
                                  QStringLiteral("campaign"),     QStringLiteral("authorizations"),
                                  QStringLiteral("print_jobs")};
    return keys;
}

// The sums wrap at 32 bits, which unsigned arithmetic allows, and the mask to 30 bits comes only
// after the last mixing step. The result becomes part of a storage key, so changing a shift or the
// mask would give the same token another suffix and leave its saved order unfound.
quint32 tokenHash(const QString& token) {
    quint32 h = 0;
    for (const QChar unit : token) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFFU;
    return h == 0 ? 1 : h;
}

// The profile's id wins even when there is a token: id 42 gives "u42" whatever the token is. The
// letters keep an id and a hash with the same digits apart.
QString orderKeySuffix(std::optional<qint64> profileId, const QString& token) {
    if (profileId) return QStringLiteral("u") + QString::number(*profileId);
    if (token.isEmpty()) return QStringLiteral("default");
    return QStringLiteral("t") + QString::number(tokenHash(token));
}

// Unknown and repeated keys are dropped, the first occurrence keeping its place. Stored "food,
// food, old, orders" becomes food, orders, then transactions, fiscal, expenses, taxes, campaign,
// authorizations and print_jobs.
QStringList mergedOrder(const std::optional<QStringList>& stored) {
    const QStringList defaults = defaultOrder();
    if (!stored || stored->isEmpty()) return defaults;
    QStringList order;
    for (const QString& key : *stored)
        if (defaults.contains(key) && !order.contains(key)) order.append(key);
    for (const QString& key : defaults)
        if (!order.contains(key)) order.append(key);
    return order;
}

QStringList visibleKeys(const QStringList& order, bool hasFiscalDocs, bool restrictedViewer) {
    const QStringList known = defaultOrder();
    QStringList out;
    for (const QString& key : order) {
        if (!known.contains(key)) continue;
        if (key == fiscalKey && !hasFiscalDocs) continue;
        // The restricted list lacks the fiscal key, so such a viewer does not get that card even
        // when there are fiscal documents.
        if (restrictedViewer && !restrictedKeys().contains(key)) continue;
        out.append(key);
    }
    return out;
}

QStringList reordered(const QStringList& visible, int oldIndex, int newIndex) {
    QStringList moved = visible;
    // An old index outside the list moves nothing, but the missing keys are still added below.
    if (oldIndex >= 0 && oldIndex < moved.size()) {
        const QString card = moved.takeAt(oldIndex);
        // Taking the card out shifts the later ones down by one, so a drop further on must lose
        // one as well. With A, B, C, moving 0 to 2 gives at = 1 and B, A, C; moving 2 to 0 needs
        // no correction and gives C, A, B.
        const int at = oldIndex < newIndex ? newIndex - 1 : newIndex;
        // The size is read after the removal, so the upper bound means "append", and a drop index
        // out of range lands at the nearest end.
        moved.insert(std::clamp(at, 0, int(moved.size())), card);
    }
    for (const QString& key : defaultOrder())
        if (!moved.contains(key)) moved.append(key);
    return moved;
}

bool showsFiscalDocs(const FiscalReportList& answer) {
    return answer.resumo.qtdSaida >= 1 || !answer.items.isEmpty();
}

}  // namespace ReportsHubRules
