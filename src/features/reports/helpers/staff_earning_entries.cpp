/*
 * Turns commission and service-fee records into the uniform entries a card draws, and adds those
 * entries up. Both overloads run through entriesOf, which fills the shared cells first and then
 * lets a small function per kind add its own. Each entry carries a state for drawing and the raw
 * status for summing, and the two can differ.
 */
#include "features/reports/helpers/staff_earning_entries.h"

#include "features/reports/helpers/staff_earning_texts.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/money_rounding.h"

namespace {

// A record that is neither paid nor shown as voided keeps the default state, pending. That covers
// a voided record when voidedShown is false, and also a status with an unexpected value.
StaffEarningEntry sharedEntry(const StaffEarningRecord& record, bool voidedShown) {
    StaffEarningEntry entry;
    entry.title = StaffEarningTexts::recordTitle(record);
    entry.createdAt =
        StaffEarningTexts::recordMoment(record.createdAt, QStringLiteral("dd/MM/yyyy HH:mm"));
    if (record.isPaid())
        entry.state = StaffEarningEntry::State::paid;
    else if (voidedShown && record.isVoided())
        entry.state = StaffEarningEntry::State::voided;
    entry.status = record.status;
    entry.orderTotal = record.orderTotal;
    entry.orderTotalText = PriceConverter::convertPrice(record.orderTotal);
    if (record.paidAt)
        entry.paidAt =
            StaffEarningTexts::recordMoment(*record.paidAt, QStringLiteral("dd/MM/yyyy"));
    return entry;
}

// Each record's shared cells, then its kind's second cell and amount.
template <class Record, class KindCells>
QList<StaffEarningEntry> entriesOf(const QList<Record>& records, bool voidedShown,
                                   KindCells kindCells) {
    QList<StaffEarningEntry> out;
    out.reserve(records.size());
    for (const Record& record : records) {
        StaffEarningEntry entry = sharedEntry(record, voidedShown);
        kindCells(record, entry);
        // The text is made only after kindCells has set the amount; made earlier, it would show
        // the default 0.
        entry.amountText = PriceConverter::convertPrice(entry.amount);
        out.append(std::move(entry));
    }
    return out;
}

}  // namespace

// Passing true here and false for the fees matches voidedShown in the two StaffEarningLook
// objects. The values are written separately, so a change to one has to be made in the other.
QList<StaffEarningEntry> staffEarningEntries(const QList<CommissionRecord>& records) {
    return entriesOf(records, true, [](const CommissionRecord& record, StaffEarningEntry& entry) {
        entry.secondGlyph = MaterialIcons::percent;
        entry.secondLabel = QStringLiteral("Tipo");
        entry.secondValue = StaffEarningTexts::commissionRate(record);
        entry.amountLabel = QStringLiteral("Comissão");
        entry.amount = record.commissionAmount;
    });
}

QList<StaffEarningEntry> staffEarningEntries(const QList<ServiceFeeRecord>& records) {
    return entriesOf(records, false, [](const ServiceFeeRecord& record, StaffEarningEntry& entry) {
        entry.secondGlyph = MaterialIcons::person;
        entry.secondLabel = QStringLiteral("Seus itens");
        entry.secondValue = PriceConverter::convertPrice(record.employeeOrderTotal);
        entry.amountLabel =
            QStringLiteral("Taxa (") + StaffEarningTexts::serviceFeeRule(record) + QLatin1Char(')');
        entry.amount = record.feeAmount;
    });
}

// Goes by the raw status, not the drawn state. A pending fee of 10 and a voided fee of 5 both look
// pending, yet they give count 2, pending 10 and voided 5.
StaffEarningSums staffEarningSums(const QList<StaffEarningEntry>& entries) {
    StaffEarningSums sums;
    sums.count = entries.size();
    for (const StaffEarningEntry& entry : entries) {
        if (entry.status == QLatin1String("pending"))
            sums.pending += entry.amount;
        else if (entry.status == QLatin1String("paid"))
            sums.paid += entry.amount;
        else if (entry.status == QLatin1String("voided"))
            sums.voided += entry.amount;
    }
    // Rounding once after the loop removes the residue of adding doubles, such as 0.1 + 0.2 giving
    // 0.30000000000000004, without rounding the single amounts first.
    sums.pending = roundToCents(sums.pending);
    sums.paid = roundToCents(sums.paid);
    sums.voided = roundToCents(sums.voided);
    return sums;
}
