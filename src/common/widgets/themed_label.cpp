/*
 * Builds a label from a LabelStyle: the role becomes a themeRole property for the style sheet,
 * while size, weight and wrapping are set directly on the widget.
 */
#include "common/widgets/themed_label.h"

#include <QLabel>

#include "theme/app_theme.h"

QLabel* themedLabel(const QString& text, const LabelStyle& style, QWidget* parent,
                    const QString& objectName) {
    auto* label = new QLabel(text, parent);
    if (!objectName.isEmpty()) label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("themeRole", QLatin1String(style.role));
    QFont font = robotoRegular(style.pixelSize);
    font.setWeight(style.weight);
    label->setFont(font);
    label->setWordWrap(style.wrap == TextWrap::words);
    return label;
}
