/*
 * Configures the shared alert banner with an icon, two translated texts and a corner, and passes
 * the caller's callback on to the base class without adding behaviour of its own.
 */
#include "common/widgets/new_order_banner_widget.h"

#include "theme/material_icons.h"
#include "util/messages.h"

namespace {}  // namespace

NewOrderBannerWidget::NewOrderBannerWidget(std::function<void()> onOk, QWidget* parent)
    : AlertBannerWidget(Content{MaterialIcons::notificationsActive, QString(),
                                Messages::text(QStringLiteral("new_order_placed")),
                                Messages::text(QStringLiteral("new_order_sound_stops_on_ok")),
                                Corner::bottomRight, 24},
                        std::move(onOk), parent) {
    setObjectName(QStringLiteral("newOrderBanner"));
}

NewOrderBannerWidget::~NewOrderBannerWidget() = default;
