/*
 * Makes a themed button and puts a glyph before its caption, in a colour chosen from the role's
 * name.
 */
#include "features/caixa/widgets/caixa_glyph_button.h"

#include <QPushButton>

#include "common/widgets/glyph_icon.h"
#include "common/widgets/themed_button.h"

QPushButton* caixaGlyphButton(const QString& text, const char* role, const QString& glyph,
                              QWidget* parent, const QString& objectName) {
    QPushButton* button = themedButton(text, role, parent, objectName);
    if (glyph.isEmpty()) return button;
    // "caixaDangerButton" starts with "caixa" and gets a white glyph; "primaryButton" takes the
    // palette's colour.
    const QColor colour = QLatin1String(role).startsWith(QLatin1String("caixa"))
                              ? QColor(Qt::white)
                              : button->palette().color(QPalette::ButtonText);
    button->setIcon(glyphIcon(glyph, colour));
    return button;
}
