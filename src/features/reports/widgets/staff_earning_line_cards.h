#pragma once

#include <QList>
#include <QString>

#include "features/reports/widgets/report_cards.h"
#include "features/service_fee/domain/models/staff_earning_summary.h"

struct StaffEarningLook;

// What one employee's card of a fee report shows.
struct StaffEarningLineFace final {
    StaffEarningSummary line;
    // Its pending amount is above 0: an open card with "Marcar pago".
    bool open = false;
    QString orders;
    QString sold;
    QString pending;
    QString paid;
};

// The employees' lines of a fee report as painted cards; each card's texts are worked out once
// when the summary comes.
class StaffEarningLineModel final : public ReportCardModel<StaffEarningLineFace> {
public:
    using Face = StaffEarningLineFace;

    explicit StaffEarningLineModel(QObject* parent = nullptr);
    ~StaffEarningLineModel() override;
    Q_DISABLE_COPY_MOVE(StaffEarningLineModel)

    // A summary of the same lines as the one shown changes nothing.
    void setLines(const QList<StaffEarningSummary>& lines);
};

// One card: the person, name and role with "Marcar pago" at the end while the line is open, then
// "Mesas" and "Vendido", then the pending and the paid amount.
class StaffEarningLineDelegate final : public ReportCardDelegate {
public:
    static inline const QString markPaidAction = QStringLiteral("markPaid");

    StaffEarningLineDelegate(const StaffEarningLineModel& model, const StaffEarningLook& look);
    ~StaffEarningLineDelegate() override;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    QRect markPaidRect(const QRect& card) const;

    const StaffEarningLineModel& _model;
    const StaffEarningLook& _look;
};
