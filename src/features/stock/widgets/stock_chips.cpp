#include "features/stock/widgets/stock_chips.h"

#include <QPushButton>
#include <QStyle>

#include "theme/app_theme.h"

QPushButton* stockChip(const QString& label, const QString& name, QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setObjectName(name);
    chip->setProperty("themeRole", QStringLiteral("filterChip"));
    chip->setFont(robotoMedium(13));
    chip->setCursor(Qt::PointingHandCursor);
    return chip;
}

void setStockChipSelected(QPushButton* chip, bool selected) {
    const QVariant held = chip->property("selected");
    if (held.isValid() && held.toBool() == selected) return;
    chip->setProperty("selected", selected);
    chip->style()->unpolish(chip);
    chip->style()->polish(chip);
}
