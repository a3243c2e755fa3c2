/*
 * Sets up one push button as either the plus or the minus of a quantity control, with the flag
 * choosing glyph, object name and colour role, and forwards its clicks to the callback given.
 */
#include "features/pos/widgets/quantity_button_widget.h"

#include "theme/app_fonts.h"
#include "theme/material_icons.h"

QuantityButtonWidget::QuantityButtonWidget(bool isIncrement, std::function<void()> onTap,
                                           QWidget* parent)
    : QPushButton(isIncrement ? MaterialIcons::add : MaterialIcons::remove, parent) {
    setObjectName(isIncrement ? QStringLiteral("quantityPlus") : QStringLiteral("quantityMinus"));
    setProperty("themeRole",
                isIncrement ? QStringLiteral("primaryButton") : QStringLiteral("greyButton"));
    setFont(AppFonts::iconFont(16));
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
    // The callback lives in the connection and ends with the button; it keeps no quantity here, so
    // the caller does the counting.
    connect(this, &QPushButton::clicked, this, std::move(onTap));
}

QuantityButtonWidget::~QuantityButtonWidget() = default;
