/*
 * Swaps a button's text for a progress arc while work runs, keeping all state on the button
 * itself: the text in a dynamic property, the busy state in whether the arc is hidden. The button
 * must come from make(), which sets up both.
 */
#include "features/stock/widgets/stock_busy_button.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVariant>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/themed_button.h"

namespace {

const char* const busyTextKey = "stockBusyText";

// Looks at direct children only; null for a button without an arc.
CircularProgressWidget* busyArc(const QPushButton* button) {
    return button->findChild<CircularProgressWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

namespace StockBusyButton {

QPushButton* make(const QString& text, const char* role, QWidget* parent,
                  const QString& objectName) {
    QPushButton* button = themedButton(text, role, parent, objectName);
    // setBusy() blanks the visible text, so this copy is what it restores.
    button->setProperty(busyTextKey, text);
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(0, 0, 0, 0);
    auto* arc = new CircularProgressWidget(button);
    arc->setObjectName(objectName + QStringLiteral("Busy"));
    arc->setFixedSize(18, 18);
    arc->hide();
    inside->addWidget(arc, 0, Qt::AlignCenter);
    return button;
}

void setBusy(QPushButton* button, bool busy) {
    button->setEnabled(!busy);
    button->setText(busy ? QString() : button->property(busyTextKey).toString());
    if (CircularProgressWidget* arc = busyArc(button)) arc->setVisible(busy);
}

bool isBusy(const QPushButton* button) {
    const CircularProgressWidget* arc = busyArc(button);
    // isHidden() tells the arc's own state; isVisible() would also be false while the window is
    // not shown.
    return arc && !arc->isHidden();
}

}  // namespace StockBusyButton
