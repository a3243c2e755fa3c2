#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/reports/helpers/transaction_blocks.h"

struct CaixaSessionModel;
struct OrderModel;

// How the cash transaction report words and colours its blocks.
namespace TransactionReportTexts {

inline constexpr QRgb accent = 0xFF00838F;
inline constexpr QRgb salesColor = 0xFF2E7D32;
inline constexpr QRgb entriesColor = 0xFF1565C0;
inline constexpr QRgb exitsColor = 0xFFC62828;

// The colour that tells a block's kind: its avatar, its amount and its border once picked.
QRgb kindColor(const QString& kind);

// The date, and "  •  " with the items' quantities summed (a missing one counts 0) and " itens".
QString dateLine(const TxBlock& block);
// One method's label, "Múltiplo (n)" for several; empty without any.
QString paymentLine(const TxBlock& block);
// "  2× Coxinha  R$ 9,00": what the action row's share lists.
QStringList itemLines(const TxBlock& block);

// A delivery or take-away order's customer: the address's contact when it names one, else the
// customer's first and last names; none when neither gives a name.
std::optional<QString> customerName(const OrderModel& order);
// The address's contact number, or the customer's phone when the address has none; none when
// the number found is empty.
std::optional<QString> customerPhone(const OrderModel& order);
// A session's opening as "dd/MM/yy HH:mm"; none when it does not read.
std::optional<QString> sessionOpenedAt(const CaixaSessionModel& session);

// The selection bar's text for `count` picked movements.
QString selectionText(qsizetype count);
// The export button's tooltip.
QString exportTooltip(qsizetype count);

}  // namespace TransactionReportTexts
