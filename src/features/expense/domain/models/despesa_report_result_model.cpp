/*
 * Names the kinds of expense rows and turns the back end's JSON into typed rows and pages.
 * DespesaReportResponse::fromJson reads the page's totals and builds its list from DespesaItem
 * records, and the screens and exports later take a row's text from kindLabel(). Missing values
 * stay empty optionals here, and the callers choose their defaults.
 */
#include "features/expense/domain/models/despesa_report_result_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace DespesaKind {

// Built on the first call and shared by reference afterwards. A new kind belongs here and in
// label() and DespesaReportTexts::kindLook; the size of this list also decides when
// activeFilterCount sees the kinds as filtered.
const QStringList& all() {
    static const QStringList kinds{discountOnProduct, freeDelivery,        couponDiscount,
                                   sangria,           canceladoComEstorno, canceladoSemEstorno};
    return kinds;
}

QString label(const QString& kind) {
    if (kind == discountOnProduct) return QStringLiteral("Desconto no produto");
    if (kind == freeDelivery) return QStringLiteral("Entrega grátis");
    if (kind == couponDiscount) return QStringLiteral("Desconto de cupom");
    if (kind == sangria) return QStringLiteral("Sangria");
    if (kind == canceladoComEstorno) return QStringLiteral("Cancelado com estorno");
    if (kind == canceladoSemEstorno) return QStringLiteral("Cancelado sem estorno");
    return kind;
}

}  // namespace DespesaKind

QString DespesaItem::kindLabel() const {
    return kind ? DespesaKind::label(*kind) : QString();
}

DespesaItem DespesaItem::fromJson(const Json& json) {
    const JsonReader r(json);
    return DespesaItem{
        .uid = r.asText("uid"),
        .kind = r.asText("kind"),
        .amount = r.numberOrText("amount"),
        .orderId = r.integerOrText("order_id"),
        .description = r.asText("description"),
        .createdAt = r.asText("created_at"),
        .countsInTotal = r.optionalFlag("counts_in_total"),
    };
}

// The exception raised for an unreadable list is not caught here;
// DespesaReportRepository::getDespesas turns it into an answer of none.
DespesaReportResponse DespesaReportResponse::fromJson(const Json& json) {
    const JsonReader r(json);
    return DespesaReportResponse{
        .totalSize = r.integerOrText("total_size"),
        .limit = r.integerOrText("limit"),
        .totalDespesas = r.numberOrText("total_despesas"),
        .totalInformativo = r.numberOrText("total_informativo"),
        .items = r.records<DespesaItem>("items"),
    };
}
