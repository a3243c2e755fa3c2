#pragma once

#include <QString>
#include <QWidget>

#include "features/reports/helpers/employee_totals.h"

class QLabel;
class ReportPeriodChip;

// The overall summary's header card on a blue gradient: the period chip (a tap opens the period
// sheet), "Total do período" in large type, and the chips "A receber", "Já pago" and
// "Funcionários". Its parts are "totalsPeriod", "totalsGrandTotal", "totalsPending",
// "totalsPaid" and "totalsEmployees" (each chip's value "<name>Value").
class TotalsHeroCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TotalsHeroCard)

public:
    explicit TotalsHeroCard(QWidget* parent = nullptr);
    ~TotalsHeroCard() override;

    ReportPeriodChip* period() const { return _period; }
    void setPeriodText(const QString& text);
    void setSums(const EmployeeTotalsSums& sums);

Q_SIGNALS:
    void periodClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReportPeriodChip* _period = nullptr;
    QLabel* _total = nullptr;
    QLabel* _pending = nullptr;
    QLabel* _paid = nullptr;
    QLabel* _employees = nullptr;
};
