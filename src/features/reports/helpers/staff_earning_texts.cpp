/*
 * Words the periods, dialog questions, messages and record titles of the staff earning screens.
 * The text that differs between commissions and fees comes from the StaffEarningLook passed in,
 * while rates and titles come from the record itself. Period texts use the date as it is held,
 * whereas record moments are first converted to local time.
 */
#include "features/reports/helpers/staff_earning_texts.h"

#include <QLocale>

#include <cmath>

#include "features/employee/domain/models/employee_model.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "helper/text/price_converter.h"
#include "util/money_rounding.h"

namespace StaffEarningTexts {

namespace {

// No time zone conversion happens here: the day written is the one the QDateTime holds in its own
// time zone.
QString day(const QDateTime& moment, const char* pattern) {
    return QLocale::c().toString(moment.date(), QLatin1String(pattern));
}

}  // namespace

QString periodChip(const QDateTime& from, const QDateTime& to) {
    return day(from, "dd/MM/yy") + QStringLiteral(" – ") + day(to, "dd/MM/yy");
}

QString exportPeriod(const QDateTime& from, const QDateTime& to) {
    return day(from, "dd/MM/yyyy") + QStringLiteral(" a ") + day(to, "dd/MM/yyyy");
}

// Trimming removes the joining blank when a part is absent: "Ana" without a last name gives "Ana",
// and no name at all gives an empty text.
QString employeeLabel(const EmployeeModel& employee) {
    return (employee.fName.value_or(QString()) + QLatin1Char(' ') +
            employee.lName.value_or(QString()))
        .trimmed();
}

Question markPaidQuestion(const StaffEarningLook& look, const StaffEarningSummary& line,
                          const QDateTime& from, const QDateTime& to) {
    return {QStringLiteral("Marcar como pago"),
            QStringLiteral("Marcar ") + PriceConverter::convertPrice(line.pendingAmount) +
                look.markPaidKind + line.employeeName + look.markPaidEnd +
                QStringLiteral("\n\nPeríodo: ") + periodChip(from, to)};
}

// The amount is written as the caller passes it; nothing is added up again here.
Question markAllQuestion(const StaffEarningLook& look, const QString& name, double pending) {
    return {QStringLiteral("Marcar tudo como pago"), look.markAllStart + name + look.markAllEnd +
                                                         QStringLiteral("\n\nValor: ") +
                                                         PriceConverter::convertPrice(pending)};
}

QString paidMessage(const StaffEarningLook& look, const QString& name) {
    return look.paidMessageStart + name + QStringLiteral(" marcada como paga.");
}

// The order of the tests matters: a record with both a table and an order is named by its table.
// They check presence, not value, so a table number 0 would still give "Mesa 0".
QString recordTitle(const StaffEarningRecord& record) {
    if (record.tableNumber) return QStringLiteral("Mesa ") + QString::number(*record.tableNumber);
    if (record.orderId) return QStringLiteral("Pedido #") + QString::number(*record.orderId);
    return QStringLiteral("Venda avulsa");
}

// Converted before formatting, because a moment held in UTC would otherwise show another hour and,
// near midnight, another day.
QString recordMoment(const QDateTime& moment, const QString& pattern) {
    return QLocale::c().toString(moment.toLocalTime(), pattern);
}

// The comparison is exact, so 10.0 counts as whole and gets no decimals, while 10.001 does not and
// is written with fractionDigits.
QString rateNumber(double rate, int fractionDigits) {
    const bool whole = std::floor(rate) == rate;
    return fixedDecimals(rate, whole ? 0 : fractionDigits);
}

QString commissionRate(const CommissionRecord& record) {
    if (!record.isPercentage()) return QStringLiteral("Valor fixo");
    return rateNumber(record.commissionValue, 2) + QStringLiteral("% do total");
}

// Fees ask for one decimal where commissions ask for two, so a rate of 12.5 reads "12.5%" here and
// "12.50%" there.
QString serviceFeeRule(const ServiceFeeRecord& record) {
    if (!record.isPercent()) return QStringLiteral("Valor fixo");
    return rateNumber(record.feeRate, 1) + QStringLiteral("% do total");
}

}  // namespace StaffEarningTexts
