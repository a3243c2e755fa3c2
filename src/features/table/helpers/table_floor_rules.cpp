/*
 * Turns a status, a fee, a width or a pair of instants into the colours, texts and amounts the
 * floor shows. The functions keep no state of their own and can be called in any order. Most
 * status labels and the table title go through Messages, while the cancelled label, the product
 * count and the refusal to close are fixed Portuguese. A fee row takes two calls, feeRowLabel and
 * feeRowAmount, which both branch on the fee's type and so must be given the same fee.
 */
#include "features/table/helpers/table_floor_rules.h"

#include <cmath>

#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/domain/models/table_fee_model.h"
#include "util/messages.h"
#include "util/money_rounding.h"
#include "util/percent_text.h"

int TableFloorRules::columnsFor(int width) {
    if (width > 900) return 6;
    if (width > 600) return 4;
    return 3;
}

// The switch has no default, so compiler warnings can name a status left out of it; a value that
// matches no case gets the free colour.
quint32 TableFloorRules::statusColour(TableStatus status) {
    switch (status) {
        case TableStatus::free:
            return freeColour;
        case TableStatus::occupied:
            return occupiedColour;
        case TableStatus::awaitingPayment:
            return awaitingColour;
        case TableStatus::reserved:
            return reservedColour;
        case TableStatus::cancelled:
            return cancelledColour;
    }
    return freeColour;
}

QString TableFloorRules::statusLabel(TableStatus status) {
    switch (status) {
        case TableStatus::free:
            return Messages::text(QStringLiteral("table_free"));
        case TableStatus::occupied:
            return Messages::text(QStringLiteral("table_occupied"));
        case TableStatus::awaitingPayment:
            return Messages::text(QStringLiteral("table_awaiting_payment"));
        case TableStatus::reserved:
            return Messages::text(QStringLiteral("table_reserved"));
        case TableStatus::cancelled:
            return QStringLiteral("CANCELADO");
    }
    // Unlike statusColour, a value no case matches does not pass for free here: it gives a null
    // string.
    return QString();
}

QString TableFloorRules::tableTitle(qint64 number) {
    return Messages::text(QStringLiteral("table")) + QLatin1Char(' ') + QString::number(number);
}

// The opacity is a fraction, so 1.0 gives 255 and 0.5 gives 127.5, rounded to 128. It must lie
// within 0 to 1, because the result is not clamped to one byte.
int TableFloorRules::alphaFor(double opacity) {
    return static_cast<int>(std::round(255.0 * opacity));
}

QString TableFloorRules::tileElapsed(const QDateTime& createdAt, const QDateTime& now) {
    const qint64 seconds = createdAt.secsTo(now);
    // Whole units, truncated toward zero; the minutes are then brought into 0 to 59.
    const qint64 hours = seconds / 3600;
    // A remainder keeps the sign of its dividend, hence the added 60: at -1800 seconds, -30 % 60
    // is -30, and -30 + 60 gives 30.
    const qint64 minutes = ((seconds / 60) % 60 + 60) % 60;
    if (hours <= 0) return QString::number(minutes) + QLatin1Char('m');
    // Minutes are padded to two digits here: 7500 seconds are 2 hours and 125 % 60 = 5 minutes,
    // "2h05m".
    return QString::number(hours) + QLatin1Char('h') +
           QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) + QLatin1Char('m');
}

// Both counts cover the whole duration, so the hours are taken out of the minutes at the end:
// 7,500,000,000 microseconds are 2 hours and 125 minutes, and 125 - 120 leaves 5.
QString TableFloorRules::summaryDuration(qint64 microseconds) {
    const qint64 hours = microseconds / 3'600'000'000LL;
    const qint64 minutes = microseconds / 60'000'000LL;
    if (hours < 1) {
        if (minutes < 1) return QStringLiteral("< 1min");
        return QString::number(minutes) + QStringLiteral("min");
    }
    return QString::number(hours) + QStringLiteral("h ") + QString::number(minutes - hours * 60) +
           QStringLiteral("min");
}

QString TableFloorRules::feeRowLabel(const TableFee& fee) {
    if (fee.type != TableFeeType::percent) return fee.name;
    return fee.name + QStringLiteral(" (") + percentShortest(fee.amount) + QStringLiteral("%)");
}

double TableFloorRules::feeRowAmount(const TableFee& fee, double subtotal) {
    return fee.type == TableFeeType::percent ? percentInCents(subtotal, fee.amount) : fee.amount;
}

QString TableFloorRules::productCountText(qsizetype lines) {
    return lines == 1 ? QStringLiteral(" produto") : QStringLiteral(" produtos");
}

// Amounts are doubles, so a tiny residue of additions counts as nothing paid, while a single cent
// passes.
bool TableFloorRules::showsPaidAmount(double paid) {
    return paid > 0.005;
}

// The presence of syncError decides, not its text: an empty message still refuses.
std::optional<QString> TableFloorRules::closingRefusal(const RestaurantTableModel& table) {
    if (!table.syncError) return std::nullopt;
    const QString name = table.isAvulso
                             ? QStringLiteral("O pedido avulso")
                             : QStringLiteral("O pedido da mesa ") + QString::number(table.number);
    return name + QStringLiteral(
                      " não está em dia com o servidor — reenvie o pedido pela mesa antes de "
                      "finalizar o pagamento.");
}
