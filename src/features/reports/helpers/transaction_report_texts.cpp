/*
 * Words and colours the cash transaction report from blocks, orders and sessions. The functions
 * keep no state and do not depend on each other, so they can be called in any order. Where data is
 * missing they give an empty text or no value, which leaves it to the caller to skip that line.
 * Payment labels, item lines and date reading come from the cash register's helpers.
 */
#include "features/reports/helpers/transaction_report_texts.h"

#include <QLocale>

#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/helpers/caixa_movimento_info.h"
#include "features/caixa/helpers/caixa_movimentos.h"
#include "features/order/domain/models/order_model.h"

namespace TransactionReportTexts {

QRgb kindColor(const QString& kind) {
    if (kind == QLatin1String("mesa")) return 0xFF2E7D32;
    if (kind == QLatin1String("delivery") || kind == QLatin1String("suprimento")) return 0xFF1565C0;
    if (kind == QLatin1String("pdv")) return 0xFF6A1B9A;
    if (kind == QLatin1String("retirada")) return 0xFFE65100;
    if (kind == QLatin1String("sangria") || kind == QLatin1String("venda_cancelada"))
        return 0xFFC62828;
    // Covers "outro" and any kind with no colour of its own.
    return 0xFF757575;
}

QString dateLine(const TxBlock& block) {
    // Without items, as for a supply or a withdrawal, the date stands alone.
    if (block.itens.isEmpty()) return block.dataHora;
    qint64 quantity = 0;
    // Quantities 2, 1 and a missing one end in "3 itens"; it is units that are counted, not lines.
    for (const CaixaItemModel& item : block.itens) quantity += item.quantidade.value_or(0);
    return block.dataHora + QStringLiteral("  •  ") + QString::number(quantity) +
           QStringLiteral(" itens");
}

QString paymentLine(const TxBlock& block) {
    // Keeps `begin()` below from being read on an empty map. Two methods give "Múltiplo (2)".
    if (block.metodos.empty()) return {};
    if (block.metodos.size() == 1) return CaixaMovimentos::metodoLabel(block.metodos.begin()->first);
    return QStringLiteral("Múltiplo (") + QString::number(block.metodos.size()) +
           QLatin1Char(')');
}

QStringList itemLines(const TxBlock& block) {
    return caixaItensLinhas(block.itens);
}

// Trimming the contact only tests it: a blank name falls through to the customer, while a real one
// is returned with its spaces as stored.
std::optional<QString> customerName(const OrderModel& order) {
    if (order.deliveryAddress && order.deliveryAddress->contactPersonName &&
        !order.deliveryAddress->contactPersonName->trimmed().isEmpty())
        return *order.deliveryAddress->contactPersonName;
    if (!order.customer) return std::nullopt;
    // With one name missing, the joining space is left at an end and trimmed away: "Ana" and
    // nothing give "Ana".
    const QString name = (order.customer->fName.value_or(QString()) + QLatin1Char(' ') +
                          order.customer->lName.value_or(QString()))
                             .trimmed();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> customerPhone(const OrderModel& order) {
    std::optional<QString> number;
    // Unlike the name, a contact number that is present but empty ends the search; the customer's
    // phone is not tried.
    if (order.deliveryAddress && order.deliveryAddress->contactPersonNumber)
        number = order.deliveryAddress->contactPersonNumber;
    else if (order.customer)
        number = order.customer->phone;
    if (!number || number->isEmpty()) return std::nullopt;
    return number;
}

std::optional<QString> sessionOpenedAt(const CaixaSessionModel& session) {
    const std::optional<QDateTime> at = TransactionBlocks::_parseTs(session.openedAt);
    if (!at) return std::nullopt;
    // The C locale keeps the digits the same whatever the system's language.
    return QLocale::c().toString(*at, QStringLiteral("dd/MM/yy HH:mm"));
}

QString selectionText(qsizetype count) {
    if (count == 0) return QStringLiteral("Toque nas transações pra selecionar");
    return QString::number(count) + QStringLiteral(" lançamento(s) selecionado(s)");
}

// Nothing picked means the export covers the whole filter, hence the other wording; 3 picked read
// "Exportar 3 selecionado(s)".
QString exportTooltip(qsizetype count) {
    if (count == 0) return QStringLiteral("Exportar (filtro atual)");
    return QStringLiteral("Exportar ") + QString::number(count) + QStringLiteral(" selecionado(s)");
}

}  // namespace TransactionReportTexts
