#pragma once

#include "helper/alerts/alert_banner_factory.h"

// The alarms' banners as the window shows them.
class AlertBannerWidgetFactory final : public AlertBannerFactory {
public:
    ViewFactory newOrderBanner(std::function<void()> onOk) override;
    ViewFactory paymentRequestBanner(QString message, std::function<void()> onOk) override;
};
