/*
 * Makes push buttons whose look comes from dynamic properties that the style sheet selects on. A
 * plain chip shows the button's own text, while a check chip leaves that empty and lays two labels
 * over the button. Selecting either goes through chipRepolish(), which sets the property and
 * polishes the widget again.
 */
#include "features/stock/widgets/stock_chips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

void chipRepolish(QWidget* widget, const char* property, const QVariant& value) {
    const QVariant held = widget->property(property);
    // A property never set is invalid and goes on, so the first call takes effect even for false.
    if (held.isValid() && held == value) return;
    widget->setProperty(property, value);
    // Style sheet rules that depend on a property are not matched again when it changes, so the
    // widget is polished anew.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

}  // namespace

QPushButton* stockChip(const QString& label, const QString& name, QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setObjectName(name);
    chip->setProperty("themeRole", QStringLiteral("filterChip"));
    chip->setFont(robotoMedium(13));
    chip->setCursor(Qt::PointingHandCursor);
    return chip;
}

void setStockChipSelected(QPushButton* chip, bool selected) {
    chipRepolish(chip, "selected", selected);
}

QPushButton* stockCheckChip(const QString& label, const QString& name, QWidget* parent) {
    QPushButton* chip = stockChip(QString(), name, parent);
    // The button has no text of its own, so screen readers get the label here.
    chip->setAccessibleName(label);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(12, 4, 14, 4);
    row->setSpacing(4);
    row->addStretch(1);
    auto* check = new QLabel(MaterialIcons::check, chip);
    check->setObjectName(name + QStringLiteral("Check"));
    check->setFont(AppFonts::iconFont(16));
    // Both labels let the mouse through, or clicks on them would not reach the button.
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(check);
    auto* text = new QLabel(label, chip);
    text->setObjectName(name + QStringLiteral("Text"));
    text->setFont(robotoMedium(13));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text);
    row->addStretch(1);
    // Taken while the check mark still counts in the row, so the chip keeps room for it and does
    // not grow when selected.
    chip->setMinimumSize(row->sizeHint());
    setStockCheckChipSelected(chip, false);
    return chip;
}

void setStockCheckChipSelected(QPushButton* chip, bool selected) {
    setStockChipSelected(chip, selected);
    const QString role = selected ? QStringLiteral("onPrimaryText") : QStringLiteral("primaryText");
    for (QLabel* part : chip->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        chipRepolish(part, "themeRole", role);
    // Found by the name stockCheckChip() gave it. The chip must come from there and keep its
    // object name.
    chip->findChild<QLabel*>(chip->objectName() + QStringLiteral("Check"))->setVisible(selected);
}
