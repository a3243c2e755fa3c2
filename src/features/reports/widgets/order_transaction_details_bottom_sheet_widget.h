#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/reports/widgets/report_details_parts.h"

#include "features/reports/domain/models/order_report_model.h"

// A campaign order's details over the campaign report: its payment and its amounts.
class OrderTransactionDetailsBottomSheetWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderTransactionDetailsBottomSheetWidget)

public:
    explicit OrderTransactionDetailsBottomSheetWidget(Orders order, QWidget* parent = nullptr);
    ~OrderTransactionDetailsBottomSheetWidget() override;

    // Shown as a bottom sheet; ends when it is closed.
    static QCoro::Task<> show(Orders order);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Orders _order;
    ReportDetailsParts::Sheet _sheet;
};
