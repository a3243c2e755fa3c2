#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "features/commission/domain/models/commission_record.h"
#include "features/service_fee/domain/models/service_fee_record.h"
#include "features/service_fee/domain/models/staff_earning_summary.h"

struct EmployeeModel;
struct StaffEarningLook;

// How the commission and service-fee reports and their details word what they show.
namespace StaffEarningTexts {

// The chip's period: "dd/MM/yy – dd/MM/yy".
QString periodChip(const QDateTime& from, const QDateTime& to);
// The exports' subtitle: "dd/MM/yyyy a dd/MM/yyyy".
QString exportPeriod(const QDateTime& from, const QDateTime& to);
// First name, a blank and last name, absent parts empty, trimmed.
QString employeeLabel(const EmployeeModel& employee);

// The question of a mark-paid dialog and its title.
struct Question final {
    QString title;
    QString text;
};
// "Marcar " + the line's pending amount + " de comissão de " + name + " como pagos?", an empty
// line and "Período: " + the period as the chip writes it (the fee report's words its own way).
Question markPaidQuestion(const StaffEarningLook& look, const StaffEarningSummary& line,
                          const QDateTime& from, const QDateTime& to);
// "Marcar todas as comissões pendentes de " + name + " como pagas?", an empty line and "Valor: "
// + the amount given when the detail opened.
Question markAllQuestion(const StaffEarningLook& look, const QString& name, double pending);
// "Comissão de " + name + " marcada como paga." (or "Taxa de ...").
QString paidMessage(const StaffEarningLook& look, const QString& name);

// "Mesa " + table when there is one, else "Pedido #" + order, else "Venda avulsa".
QString recordTitle(const StaffEarningRecord& record);
// The record's moment in local time.
QString recordMoment(const QDateTime& moment, const QString& pattern);

// A percentage as the details write it: no decimals when whole, else `fractionDigits` ("."
// as the decimal point).
QString rateNumber(double rate, int fractionDigits);
// "10% do total", "2.50% do total"; "Valor fixo" for a commission that is not a percentage.
QString commissionRate(const CommissionRecord& record);
// The rule of a fee: "10% do total", "12.5% do total"; "Valor fixo" for a fixed fee.
QString serviceFeeRule(const ServiceFeeRecord& record);

}  // namespace StaffEarningTexts
