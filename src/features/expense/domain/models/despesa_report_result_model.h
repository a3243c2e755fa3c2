#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "util/json_fwd.h"

// The kinds of the expense report's rows, in the order of its default filter and its chips.
namespace DespesaKind {

inline const QString discountOnProduct = QStringLiteral("discount_on_product");
inline const QString freeDelivery = QStringLiteral("free_delivery");
inline const QString couponDiscount = QStringLiteral("coupon_discount");
inline const QString sangria = QStringLiteral("sangria");
inline const QString canceladoComEstorno = QStringLiteral("cancelado_com_estorno");
inline const QString canceladoSemEstorno = QStringLiteral("cancelado_sem_estorno");

// The six kinds in their order.
const QStringList& all();
// What every screen and export shows for a kind; a kind the report does not know is shown as
// it was sent.
QString label(const QString& kind);

}  // namespace DespesaKind

// One row of the expense report: a discount, a free delivery, a coupon, a withdrawal or a
// cancelled sale. Every field may be missing. Numbers sent as texts and the back end's other
// ways of writing a boolean (1, "1") are read as what they mean, so that one odd field does not
// cost a whole page.
struct DespesaItem final {
    // The row's identity across pages and exports; a row without one cannot be picked.
    std::optional<QString> uid;
    std::optional<QString> kind;
    std::optional<double> amount;
    std::optional<qint64> orderId;
    std::optional<QString> description;
    // As the back end writes it (an ISO-8601 date-time); the exports carry it unchanged.
    std::optional<QString> createdAt;
    std::optional<bool> countsInTotal;

    // The kind's label; "" without a kind.
    QString kindLabel() const;
    // Whether the back end counted the row in its total: only an explicit false says no.
    bool countsInTotalOrTrue() const { return countsInTotal.value_or(true); }

    static DespesaItem fromJson(const Json& json);
};

// One page of the expense report with the totals of the whole filter.
struct DespesaReportResponse final {
    std::optional<qint64> totalSize;
    // The page size the back end applied; not used.
    std::optional<qint64> limit;
    std::optional<double> totalDespesas;
    // The sales cancelled without a refund: shown apart, never in totalDespesas.
    std::optional<double> totalInformativo;
    std::optional<QList<DespesaItem>> items;

    // Throws JsonReadError when "items" is neither absent, null nor a list of objects.
    static DespesaReportResponse fromJson(const Json& json);
};
