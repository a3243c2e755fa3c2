/*
 * Builds a label whose text is the glyph, with a themeRole property that style sheet selectors can
 * match.
 */
#include "common/widgets/glyph_label.h"

#include <QLabel>

#include "theme/app_fonts.h"

QLabel* glyphLabel(const QString& glyph, const char* role, int pixelSize, QWidget* parent,
                   Qt::Alignment alignment) {
    auto* label = new QLabel(glyph, parent);
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(AppFonts::iconFont(pixelSize));
    label->setAlignment(alignment);
    return label;
}
