#pragma once

#include <QList>
#include <QString>

#include "features/reports/helpers/employee_totals.h"
#include "features/reports/widgets/report_cards.h"

// What one employee's card of the overall summary shows.
struct TotalsEmployeeFace final {
    EmployeeTotals line;
    QString initials;
    QString grandTotal;
    // The pending amount and " pendente"; empty when nothing is pending.
    QString pendingNote;
    // A kind's sum, or "—" when it is zero (then drawn grey).
    QString commission;
    QString fee;
    bool pendingDot = false;
    bool paidDot = false;
};

// The overall summary's merged lines as painted cards, in the order given; each card's texts
// are worked out once when the lines come.
class TotalsEmployeeModel final : public ReportCardModel<TotalsEmployeeFace> {
public:
    using Face = TotalsEmployeeFace;

    static inline const QString none = QStringLiteral("—");

    explicit TotalsEmployeeModel(QObject* parent = nullptr);
    ~TotalsEmployeeModel() override;
    Q_DISABLE_COPY_MOVE(TotalsEmployeeModel)

    void setLines(const QList<EmployeeTotals>& lines);
};

// One employee: the initials on a blue disc, the name and role, the grand total in blue with the
// pending amount in orange under it and a chevron; under a thin line the tiles "Comissão" and
// "Taxa 10%" and the dots "Pendente" and "Pago".
class TotalsEmployeeDelegate final : public ReportCardDelegate {
public:
    explicit TotalsEmployeeDelegate(const TotalsEmployeeModel& model);
    ~TotalsEmployeeDelegate() override;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;

private:
    void paintStrip(QPainter& p, const QRect& strip, const TotalsEmployeeModel::Face& face,
                    const QColor& background) const;

    const TotalsEmployeeModel& _model;
};
