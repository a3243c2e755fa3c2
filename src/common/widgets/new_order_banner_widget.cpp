#include "common/widgets/new_order_banner_widget.h"

#include "util/messages.h"

namespace {

// Material icon "notifications_active": a ringing bell.
const QString ringingBell = QString(QChar(0xE7F7));

}  // namespace

NewOrderBannerWidget::NewOrderBannerWidget(std::function<void()> onOk, QWidget* parent)
    : AlertBannerWidget(
          Content{ringingBell, QString(), Messages::text(QStringLiteral("new_order_placed")),
                  Messages::text(QStringLiteral("new_order_sound_stops_on_ok")),
                  Corner::bottomRight, 24},
          std::move(onOk), parent) {
    setObjectName(QStringLiteral("newOrderBanner"));
}

NewOrderBannerWidget::~NewOrderBannerWidget() = default;
