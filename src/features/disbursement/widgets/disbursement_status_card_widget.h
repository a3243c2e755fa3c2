#pragma once

#include <QFrame>
#include <QString>

class QLabel;

// One of the payout report's three totals: blue for pending, green for completed, red for
// canceled (neither flag), with its badge, the amount in the card's colour and the title.
// Its parts are "statusCardAmount" and "statusCardTitle".
class DisbursementStatusCardWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DisbursementStatusCardWidget)

public:
    DisbursementStatusCardWidget(double amount, const QString& title, bool isPending,
                                 bool isCompleted, QWidget* parent = nullptr);
    ~DisbursementStatusCardWidget() override;

    QLabel* amountLabel() const { return _amount; }
    // "pending", "completed" or "canceled".
    QString tone() const;

private:
    QLabel* _amount = nullptr;
};
