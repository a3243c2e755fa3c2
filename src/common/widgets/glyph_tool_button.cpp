/*
 * Builds flat buttons whose text is an icon font glyph; the square form calls the general one and
 * adds a fixed size and a click handler.
 */
#include "common/widgets/glyph_tool_button.h"

#include <QToolButton>

#include "theme/app_fonts.h"

QToolButton* glyphToolButton(const QString& glyph, const char* role, int pixelSize, QWidget* parent,
                             const QString& objectName, const QString& tooltip) {
    auto* button = new QToolButton(parent);
    if (!objectName.isEmpty()) button->setObjectName(objectName);
    button->setProperty("themeRole", QLatin1String(role));
    button->setFont(AppFonts::iconFont(pixelSize));
    button->setText(glyph);
    if (!tooltip.isEmpty()) {
        button->setToolTip(tooltip);
        button->setAccessibleName(tooltip);
    }
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

QToolButton* squareGlyphButton(const QString& glyph, const QString& objectName, QWidget* parent,
                               std::function<void()> onTap) {
    QToolButton* button = glyphToolButton(glyph, "iconButton", 20, parent, objectName);
    button->setFixedSize(32, 32);
    // The button is also the connection's context, so the handler goes when the button does;
    // whatever onTap refers to must live at least as long.
    QObject::connect(button, &QToolButton::clicked, button, std::move(onTap));
    return button;
}
