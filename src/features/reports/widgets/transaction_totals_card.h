#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

// One of the cash transaction report's three totals ("Vendas", "Entradas", "Saídas"): its icon,
// its name and the amount, in the colour that tells the figure. On a card narrower than
// `labelledWidth` the name is left out.
class TransactionTotalsCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransactionTotalsCard)

public:
    static constexpr int labelledWidth = 110;

    TransactionTotalsCard(const QString& glyph, const QString& label, QColor colour,
                          const QString& objectName, QWidget* parent = nullptr);
    ~TransactionTotalsCard() override;

    void setAmount(const QString& amount);
    bool showsLabel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* _label = nullptr;
    QLabel* _amount = nullptr;
};
