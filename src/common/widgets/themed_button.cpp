/*
 * Makes a push button whose themeRole property selects its style sheet look; with an empty
 * objectName the button's name is left unset.
 */
#include "common/widgets/themed_button.h"

#include <QPushButton>

QPushButton* themedButton(const QString& text, const char* role, QWidget* parent,
                          const QString& objectName, int minimumHeight) {
    auto* button = new QPushButton(text, parent);
    if (!objectName.isEmpty()) button->setObjectName(objectName);
    button->setProperty("themeRole", QLatin1String(role));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(minimumHeight);
    return button;
}
