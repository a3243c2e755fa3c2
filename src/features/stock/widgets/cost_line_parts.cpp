/*
 * Builds the row of labels that shows a line's unit cost, with the previous cost before it when
 * showsPrevious says so. Each label gets a theme role for its colour and an object name by which
 * it can be found.
 */
#include "features/stock/widgets/cost_line_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include "features/stock/domain/models/manual_entry_models.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_text.h"

namespace {

QLabel* costText(const QString& text, const char* role, const QFont& font, QWidget* parent,
                 const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    // Keeps QLabel from guessing the format and reading a text with tags as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

namespace CostLineParts {

// Equal costs count as no change: with 10,00 before and 10,00 now, only the unit cost is shown.
bool showsPrevious(const ManualEntryLine& line) {
    return line.previousCost.has_value() && *line.previousCost != line.unitCost;
}

QWidget* costCell(const ManualEntryLine& line, bool withCaption, QWidget* parent) {
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("costCell"));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QFont regular = robotoRegular(13);
    if (withCaption)
        row->addWidget(
            costText(QStringLiteral("P. custo: "), "secondaryText", regular, cell, "costCaption"));
    if (showsPrevious(line)) {
        // Struck out on a copy, because the arrow may still use the regular font.
        QFont struck = regular;
        struck.setStrikeOut(true);
        row->addWidget(
            costText(brazilianMoney(*line.previousCost), "hint", struck, cell, "costPrevious"));
        // The captioned form writes the arrow as text; the other takes it from the icon font,
        // which needs its own font.
        if (withCaption)
            row->addWidget(costText(QStringLiteral(" → "), "hint", regular, cell, "costArrow"));
        else
            row->addWidget(costText(MaterialIcons::arrowForward, "hint", AppFonts::iconFont(14),
                                    cell, "costArrow"));
        row->addWidget(costText(brazilianMoney(line.unitCost), "primaryText", robotoBold(13), cell,
                                "costUnit"));
    } else {
        row->addWidget(
            costText(brazilianMoney(line.unitCost), "bodyText", regular, cell, "costUnit"));
    }
    // Takes the spare width, so the labels stay together at the left.
    row->addStretch(1);
    return cell;
}

}  // namespace CostLineParts
