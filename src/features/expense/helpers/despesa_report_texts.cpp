/*
 * Supplies the texts, icons and colours with which the expense report presents its rows and
 * filters. cardFace gathers all that a row's card shows, taking its look from kindLook and its
 * time from cardDateTime. The remaining functions turn counts and chosen sessions into short
 * labels. They keep no state, so the same input gives the same text.
 */
#include "features/expense/helpers/despesa_report_texts.h"

#include "features/caixa/helpers/caixa_movimentos.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

namespace DespesaReportTexts {

// A missing kind matches no constant and ends at the last line, as an unknown one does. That
// fallback has the same colour as canceladoSemEstorno, so only the icon tells them apart.
KindLook kindLook(const std::optional<QString>& kind) {
    const QString key = kind.value_or(QString());
    if (key == DespesaKind::discountOnProduct) return {MaterialIcons::localOffer, 0xFF1565C0};
    if (key == DespesaKind::freeDelivery) return {MaterialIcons::deliveryDining, 0xFF00838F};
    if (key == DespesaKind::couponDiscount) return {MaterialIcons::confirmationNumber, 0xFF6A1B9A};
    if (key == DespesaKind::sangria) return {MaterialIcons::removeCircle, 0xFFE65100};
    if (key == DespesaKind::canceladoComEstorno)
        return {MaterialIcons::assignmentReturn, 0xFFC62828};
    if (key == DespesaKind::canceladoSemEstorno) return {MaterialIcons::doNotDisturbOn, 0xFF616161};
    return {MaterialIcons::receiptLong, 0xFF616161};
}

CardFace cardFace(const DespesaItem& row) {
    CardFace face;
    face.uid = row.uid;
    face.look = kindLook(row.kind);
    face.label = row.kindLabel();
    face.amount = PriceConverter::convertPrice(row.amount.value_or(0));
    // Order 1234 becomes "#1234"; without an order the field keeps its default.
    if (row.orderId) face.order = QLatin1Char('#') + QString::number(*row.orderId);
    face.dateTime = cardDateTime(row.createdAt);
    // An empty description is treated like a missing one, so the card has a single case to check.
    if (row.description && !row.description->isEmpty()) face.description = row.description;
    face.notCounted = !row.countsInTotalOrTrue();
    return face;
}

// A missing or unreadable time gives an empty text instead of the raw value.
QString cardDateTime(const std::optional<QString>& createdAt) {
    const std::optional<QDateTime> at = CaixaMovimentos::parseTs(createdAt);
    return at ? CaixaMovimentos::fmtDt(*at) : QString();
}

// No session gives "Caixa", session 7 alone gives "Caixa #7", and three sessions give "3 caixas".
QString sessionChip(const QList<qint64>& sessionIds) {
    if (sessionIds.isEmpty()) return QStringLiteral("Caixa");
    if (sessionIds.size() == 1) return QStringLiteral("Caixa #") + QString::number(sessionIds.first());
    return QString::number(sessionIds.size()) + QStringLiteral(" caixas");
}

// Counts groups of filters, not values: four of the six kinds in session mode give 1 + 1 = 2, and
// all six kinds without sessions give 0. The period and the search are not counted.
int activeFilterCount(qsizetype chosenKinds, bool sessionMode) {
    int count = chosenKinds < DespesaKind::all().size() ? 1 : 0;
    if (sessionMode) ++count;
    return count;
}

// Zero picks name the current filter, because the export then takes every row of it.
QString exportTip(qsizetype selected) {
    if (selected == 0) return QStringLiteral("Exportar (filtro atual)");
    return QStringLiteral("Exportar ") + QString::number(selected) +
           QStringLiteral(" selecionado(s)");
}

QString selectionText(qsizetype selected) {
    if (selected == 0) return QStringLiteral("Toque nos itens pra selecionar");
    return QString::number(selected) + QStringLiteral(" selecionado(s)");
}

}  // namespace DespesaReportTexts
