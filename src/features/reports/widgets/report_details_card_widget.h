#pragma once

#include <QColor>
#include <QFrame>

#include <functional>

#include "features/reports/domain/models/order_report_model.h"

// One order of the campaign report: its number, payment state and method and its amount, with
// the link to its details sheet.
class ReportDetailsCardWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportDetailsCardWidget)

public:
    // isCampaign: the campaign report always passes true, and the card then shows the campaign
    // icon; colour is the report's own.
    ReportDetailsCardWidget(Orders order, bool isCampaign, QColor colour,
                            std::function<void()> onDetails, QWidget* parent = nullptr);
    ~ReportDetailsCardWidget() override;

    const Orders& order() const { return _order; }

private:
    QWidget* buildPaymentColumn();

    Orders _order;
};
