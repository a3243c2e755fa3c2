#include "common/widgets/wheel_focus_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace {

bool changesValueByWheel(const QWidget* widget) {
    if (qobject_cast<const QScrollBar*>(widget)) return false;
    return qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

bool insideScrollingPage(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
        if (w->isWindow()) return false;
    }
    return false;
}

}  // namespace

void WheelFocusGuard::install() {
    static WheelFocusGuard* installed = nullptr;
    if (installed || !qApp) return;
    installed = new WheelFocusGuard;
    installed->setParent(qApp);
    qApp->installEventFilter(installed);
}

bool WheelFocusGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel && event->type() != QEvent::Polish) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !changesValueByWheel(widget)) return false;
    if (event->type() == QEvent::Polish) {
        // The wheel would otherwise give such a control the focus before it sees the turn.
        if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (widget->hasFocus() || !insideScrollingPage(widget)) return false;
    // Ignored and taken: the application hands the turn on to the parents, up to the page.
    event->ignore();
    return true;
}
