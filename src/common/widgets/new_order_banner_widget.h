#pragma once

#include <functional>

#include "common/widgets/alert_banner_widget.h"

// The new-order banner, at the bottom right of the window.
class NewOrderBannerWidget final : public AlertBannerWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewOrderBannerWidget)

public:
    explicit NewOrderBannerWidget(std::function<void()> onOk, QWidget* parent = nullptr);
    ~NewOrderBannerWidget() override;
};
