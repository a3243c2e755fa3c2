/*
 * Rebuilds a button's content from child widgets at each call, so a caller switches between the
 * idle and the running look by calling again with the other flag. The button must have no layout
 * or a QHBoxLayout, which is then reused.
 */
#include "features/printer/widgets/test_print_face.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/widgets/circular_progress_widget.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

void showTestPrintFace(QPushButton* button, bool testing, const QString& text, const char* textName,
                       int spinnerSize) {
    auto* row = qobject_cast<QHBoxLayout*>(button->layout());
    if (!row) row = new QHBoxLayout(button);
    // Old widgets are deleted at once, so a search by textName finds only the new label. The
    // stretches have no widget, and deleting null does nothing.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    row->addStretch(1);
    if (testing) {
        auto* spin = new CircularProgressWidget(button);
        spin->setFixedSize(spinnerSize, spinnerSize);
        row->addWidget(spin);
    } else {
        auto* icon = new QLabel(MaterialIcons::print, button);
        icon->setFont(AppFonts::iconFont(18));
        icon->setProperty("themeRole", QStringLiteral("accentIcon"));
        row->addWidget(icon);
    }
    auto* label = new QLabel(text, button);
    label->setObjectName(QLatin1String(textName));
    label->setProperty("themeRole", QStringLiteral("primaryText"));
    row->addWidget(label);
    row->addStretch(1);
    button->setCursor(testing ? Qt::ArrowCursor : Qt::PointingHandCursor);
}
