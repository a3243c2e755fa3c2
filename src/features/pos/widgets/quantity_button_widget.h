#pragma once

#include <QPushButton>

#include <functional>

// The round plus or minus button of a cart line. Both are always active: the grey minus does not
// mean it is disabled.
class QuantityButtonWidget final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuantityButtonWidget)

public:
    QuantityButtonWidget(bool isIncrement, std::function<void()> onTap, QWidget* parent = nullptr);
    ~QuantityButtonWidget() override;
};
