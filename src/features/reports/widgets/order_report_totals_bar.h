#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;

// One kind's totals on the order report: "Mesa (12)" or "Delivery (30)" over the amounts
// received and still awaited. On a narrow card the amount lines drop their words.
class OrderReportTotalsCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderReportTotalsCard)

public:
    // Below this inner width the lines keep only their icon and amount.
    static constexpr int labelledWidth = 190;
    static constexpr int padding = 15;

    OrderReportTotalsCard(const QString& glyph, const char* objectName, QWidget* parent = nullptr);
    ~OrderReportTotalsCard() override;

    void setFigures(const QString& title, const QString& received, const QString& waiting);
    bool showsLabels() const { return _labelled; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Stat {
        QString label;
        QString amount;
        QLabel* text = nullptr;
    };
    void relabel();

    QLabel* _title = nullptr;
    QList<Stat> _stats;
    bool _labelled = true;
};
