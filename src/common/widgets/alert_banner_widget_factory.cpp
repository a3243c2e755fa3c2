/*
 * Wraps each alarm banner in a ViewFactory; the closures copy the message and callback, so they
 * can build a new banner on every call, long after the caller's arguments are gone.
 */
#include "common/widgets/alert_banner_widget_factory.h"

#include "common/widgets/new_order_banner_widget.h"
#include "common/widgets/payment_request_banner_widget.h"

ViewFactory AlertBannerWidgetFactory::newOrderBanner(std::function<void()> onOk) {
    return [onOk]() -> QWidget* { return new NewOrderBannerWidget(onOk); };
}

ViewFactory AlertBannerWidgetFactory::paymentRequestBanner(QString message,
                                                           std::function<void()> onOk) {
    return [message, onOk]() -> QWidget* { return new PaymentRequestBannerWidget(message, onOk); };
}
