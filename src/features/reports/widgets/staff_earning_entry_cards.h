#pragma once

#include <QList>

#include "features/reports/helpers/staff_earning_entries.h"
#include "features/reports/widgets/report_cards.h"

struct StaffEarningLook;

// An employee's records of a fee detail as painted cards.
class StaffEarningEntryModel final : public ReportCardModel<StaffEarningEntry> {
public:
    explicit StaffEarningEntryModel(QObject* parent = nullptr);
    ~StaffEarningEntryModel() override;
    Q_DISABLE_COPY_MOVE(StaffEarningEntryModel)

    void setEntries(QList<StaffEarningEntry> entries) { resetFaces(std::move(entries)); }
    const StaffEarningEntry& entry(int row) const { return face(row); }
};

// One record: its icon, title and moment with the status badge; under a thin line the order's
// total and the second cell, then the amount with its status sign and the day it was paid. Paid
// cards are green, pending ones in the report's colour, voided ones grey and faded.
class StaffEarningEntryDelegate final : public ReportCardDelegate {
public:
    static constexpr double voidedOpacity = 0.65;

    StaffEarningEntryDelegate(const StaffEarningEntryModel& model, const StaffEarningLook& look);
    ~StaffEarningEntryDelegate() override;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;

    // The badge's word of a state.
    static QString badgeText(StaffEarningEntry::State state);

private:
    const StaffEarningEntryModel& _model;
    const StaffEarningLook& _look;
};
