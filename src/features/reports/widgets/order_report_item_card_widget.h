#pragma once

#include <QFrame>

#include <functional>

#include "features/reports/domain/models/order_report_item.h"

class QLabel;

// One order of the order report: its number, kind and amount; where it came from; its status,
// payment and time. In selection mode a tick box leads the first line and a tap picks the order.
class OrderReportItemCardWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderReportItemCardWidget)

public:
    // `onTap` is none for a row without an order number: it cannot be picked.
    OrderReportItemCardWidget(OrderReportItem row, bool selectionMode, bool selected,
                              std::function<void()> onTap, QWidget* parent = nullptr);
    ~OrderReportItemCardWidget() override;

    const OrderReportItem& row() const { return _row; }
    bool isSelected() const { return _selected; }
    void setSelection(bool selectionMode, bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildFirstLine();
    QWidget* buildOriginLine();
    QWidget* buildStatusLine();

    OrderReportItem _row;
    bool _selectionMode;
    bool _selected;
    std::function<void()> _onTap;
    QLabel* _tick = nullptr;
};
