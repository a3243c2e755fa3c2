#pragma once

#include <QString>

#include <functional>

#include "common/widgets/alert_banner_widget.h"

// The waiter's payment request, at the top right of the window.
class PaymentRequestBannerWidget final : public AlertBannerWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentRequestBannerWidget)

public:
    PaymentRequestBannerWidget(const QString& message, std::function<void()> onOk,
                               QWidget* parent = nullptr);
    ~PaymentRequestBannerWidget() override;
};
