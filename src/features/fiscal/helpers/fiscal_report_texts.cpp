/*
 * Turns one row of the fiscal report into the texts, icon and colours of its card and into the
 * cells of its export line. The card, the colour and the cells all test for a voided range first,
 * then for a purchase, and treat whatever is left as a sale. Nothing is stored between calls:
 * apart from the fixed headers, each result depends on the item alone.
 */
#include "features/fiscal/helpers/fiscal_report_texts.h"

#include "theme/material_icons.h"
#include "util/money_rounding.h"
#include "util/money_text.h"

namespace FiscalReportTexts {

// Model "nfce" with numbers 10 to 15 gives "NFCE nº 10-15". Unset parts are left empty, so without
// a last number it ends in "10-".
QString rangeTitle(const FiscalReportItemModel& item) {
    const auto number = [](const std::optional<qint64>& n) {
        return n ? QString::number(*n) : QString();
    };
    return item.modelo.value_or(QString()).toUpper() + QStringLiteral(" nº ") +
           number(item.numeroInicial) + QLatin1Char('-') + number(item.numeroFinal);
}

// The kind is tested before the status: a voided range is blue-grey whatever its status, and a
// purchase is green or orange but never red. A sale neither authorised nor failed ends up orange.
QColor statusColor(const FiscalReportItemModel& item) {
    if (item.isInutilizacao()) return QColor::fromRgba(blueGrey);
    if (item.isEntrada()) return QColor::fromRgba(item.isConfirmada() ? green : orange);
    if (item.isAutorizada()) return QColor::fromRgba(green);
    if (item.isFalha()) return QColor::fromRgba(red);
    return QColor::fromRgba(orange);
}

namespace {

// An unset order type equals neither text, so it gets the table icon, as does an unknown type.
QString saleIcon(const std::optional<QString>& orderType) {
    if (orderType == QStringLiteral("delivery")) return MaterialIcons::deliveryDining;
    if (orderType == QStringLiteral("take_away")) return MaterialIcons::storefront;
    return MaterialIcons::tableRestaurant;
}

}  // namespace

CardFace cardFace(const FiscalReportItemModel& item) {
    CardFace face;
    const QColor accentColor = QColor::fromRgba(accent);
    if (item.isInutilizacao()) {
        face.icon = MaterialIcons::block;
        face.title = rangeTitle(item);
        face.badges.append({QStringLiteral("Inutilização"), accentColor});
    } else if (item.isEntrada()) {
        face.icon = MaterialIcons::inbox;
        // A purchase without a supplier is titled by the row's own id.
        face.title =
            item.supplierName.value_or(QStringLiteral("Entrada #") + QString::number(item.id));
        face.badges.append({QStringLiteral("Entrada (compra)"), accentColor});
    } else {
        face.icon = saleIcon(item.orderType);
        face.title = QStringLiteral("Pedido #") +
                     (item.orderId ? QString::number(*item.orderId) : QString());
        face.badges.append({fiscalChannelLabel(item.orderType), accentColor});
    }
    if (!item.isInutilizacao()) face.amount = brazilianMoney(item.valor);
    // Added after the badge for the kind, so the series comes second on every card that has one.
    if (item.serie)
        face.badges.append(
            {QStringLiteral("Série ") + QString::number(*item.serie), QColor::fromRgba(blueGrey)});
    face.status = {item.statusLabel(), statusColor(item)};
    // Outside voided ranges the error comes before the access key: a document with both shows the
    // error.
    if (item.isInutilizacao())
        face.detail = item.justificativa.value_or(QString());
    else
        face.detail = item.errorMessage.value_or(item.chaveAcesso.value_or(QString()));
    face.createdAt = item.createdAt.value_or(QString());
    face.reemitir = offersReissue(item);
    return face;
}

// cardFace takes its flag from here, so a height worked out beforehand with this function agrees
// with the card shown.
bool offersReissue(const FiscalReportItemModel& item) {
    return item.isFalha() && item.orderId.has_value() && !item.isEntrada() &&
           !item.isInutilizacao();
}

// The order matters beyond this list: rowToCells fills its cells by it, and the export matches its
// amount column and widths by position. A column added or moved here has to change in all of them.
const QStringList& exportHeaders() {
    static const QStringList headers{
        QStringLiteral("Documento"),  QStringLiteral("Data"),   QStringLiteral("Tipo/Fornecedor"),
        QStringLiteral("Valor (R$)"), QStringLiteral("Status"), QStringLiteral("Chave de Acesso"),
        QStringLiteral("Protocolo"),  QStringLiteral("Série"),  QStringLiteral("Motivo")};
    return headers;
}

QStringList rowToCells(const FiscalReportItemModel& item) {
    QString documento;
    QString tipo;
    if (item.isInutilizacao()) {
        documento = QStringLiteral("Inutilização #") + QString::number(item.id);
        tipo = rangeTitle(item);
    } else if (item.isEntrada()) {
        documento = QStringLiteral("Entrada #") + QString::number(item.id);
        tipo = item.supplierName.value_or(QStringLiteral("Fornecedor"));
    } else {
        // A sales row without its order still names itself by the row.
        documento = item.orderId ? QString::number(*item.orderId)
                                 : QStringLiteral("#") + QString::number(item.id);
        tipo = fiscalChannelLabel(item.orderType);
    }
    // Unlike the card's detail, this never falls back to the access key, which has its own column.
    const QString motivo = item.isInutilizacao() ? item.justificativa.value_or(QString())
                                                 : item.errorMessage.value_or(QString());
    // One cell per header. A missing value becomes an empty cell, since leaving it out would shift
    // the later ones under the wrong headings.
    return {documento,
            item.createdAt.value_or(QString()),
            tipo,
            fixedDecimals(item.valor, 2),
            item.statusLabel(),
            item.chaveAcesso.value_or(QString()),
            item.protocolo.value_or(QString()),
            item.serie ? QString::number(*item.serie) : QString(),
            motivo};
}

}  // namespace FiscalReportTexts
