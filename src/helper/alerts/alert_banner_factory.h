#pragma once

#include <QString>

#include <functional>

#include "helper/navigation/navigation.h"

// Makes the alarms' banners. The banners are widgets, which the base library never sees: the
// GUI registers the one factory in the container, and the alarms show what it makes as overlays
// of the navigator.
class AlertBannerFactory {
public:
    virtual ~AlertBannerFactory() = default;
    // The new-order banner; its "ok" runs onOk.
    virtual ViewFactory newOrderBanner(std::function<void()> onOk) = 0;
    // The waiter's payment request with its message; its "ok" runs onOk.
    virtual ViewFactory paymentRequestBanner(QString message, std::function<void()> onOk) = 0;
};
