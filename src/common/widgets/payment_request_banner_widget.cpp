#include "common/widgets/payment_request_banner_widget.h"
#include "theme/material_icons.h"

namespace {

const QString teal = QStringLiteral("#00897B");
// Below the window's top edge; a desktop window has no top inset of its own.
constexpr int topMargin = 16;

}  // namespace

PaymentRequestBannerWidget::PaymentRequestBannerWidget(const QString& message,
                                                       std::function<void()> onOk, QWidget* parent)
    : AlertBannerWidget(
          Content{MaterialIcons::pointOfSale, teal, QStringLiteral("Solicitação de pagamento"),
                  message, Corner::topRight, topMargin},
          std::move(onOk), parent) {
    setObjectName(QStringLiteral("paymentRequestBanner"));
}

PaymentRequestBannerWidget::~PaymentRequestBannerWidget() = default;
