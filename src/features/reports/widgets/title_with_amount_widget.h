#pragma once

#include <QWidget>

class QLabel;

// One row of a report's details sheet: the caption at the left and the amount at the right, as
// prices are written, both in regular weight.
class TitleWithAmountWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitleWithAmountWidget)

public:
    TitleWithAmountWidget(const QString& title, double amount, QWidget* parent = nullptr);
    ~TitleWithAmountWidget() override;

    QString title() const;
    QString amount() const;

private:
    QLabel* _title = nullptr;
    QLabel* _amount = nullptr;
};
