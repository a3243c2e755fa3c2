#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct FiscalReportList;

// One card of the reports hub.
struct ReportDef final {
    // Stable: the stored order is a list of these.
    QString key;
    QString title;
    // The picture's asset path.
    QString icon;
    QString route;
};

// The hub's rules: its nine cards, whose of them a user sees, and the order each user keeps.
namespace ReportsHubRules {

inline const QString orderKeyPrefix = QStringLiteral("reports_order_v1_");
inline const QString fiscalKey = QStringLiteral("fiscal");

// The nine cards in their default order; the titles are translated when this is called.
QList<ReportDef> definitions();
QStringList defaultOrder();

// A 30-bit one-at-a-time hash of the token's UTF-16 code units; never 0.
quint32 tokenHash(const QString& token);
// "u" + the profile's id; else "t" + the token's hash; "default" without either.
QString orderKeySuffix(std::optional<qint64> profileId, const QString& token);

// The stored keys that name a card, in their stored order, then the cards the stored list lacks
// in default order. Nothing stored (or an empty list) keeps the default order.
QStringList mergedOrder(const std::optional<QStringList>& stored);
// The keys of `order` shown: the fiscal card only with outgoing documents, and a restricted
// viewer only the transactions, orders, authorisations and print jobs.
QStringList visibleKeys(const QStringList& order, bool hasFiscalDocs, bool restrictedViewer);
// The order after a drag in the visible list from `oldIndex` to `newIndex` as the list reports a
// drop (the gap's index before the card left its place): the visible keys moved, then every card
// hidden now, in default order.
QStringList reordered(const QStringList& visible, int oldIndex, int newIndex);

// Whether the answer of the fiscal check shows outgoing documents: the summary's count, else the
// rows themselves.
bool showsFiscalDocs(const FiscalReportList& answer);

}  // namespace ReportsHubRules
