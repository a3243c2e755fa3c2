#pragma once

#include <QString>
#include <QWidget>

#include "features/reports/helpers/employee_totals.h"

class QLabel;

// The overall summary detail's header band on the blue gradient: the initials, the name, the
// role and the period, the grand total with "total geral", and the chips "A receber", "Já
// pago", "Comissão" and "Taxa 10%". Its parts are "totalsDetailInitials", "totalsDetailName",
// "totalsDetailLine", "totalsDetailGrandTotal" and the chips "totalsDetailPending",
// "totalsDetailPaid", "totalsDetailCommission" and "totalsDetailFee" (values "<name>Value").
class TotalsDetailHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TotalsDetailHeader)

public:
    // `line`: the role, "  •  " and the period, or the period alone without a role.
    TotalsDetailHeader(const QString& name, const QString& line, QWidget* parent = nullptr);
    ~TotalsDetailHeader() override;

    void setTotals(const StaffRecordTotals& totals);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _grandTotal = nullptr;
    QLabel* _pending = nullptr;
    QLabel* _paid = nullptr;
    QLabel* _commission = nullptr;
    QLabel* _fee = nullptr;
};
