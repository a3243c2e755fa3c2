/*
 * Watches a widget's events through an event filter and swaps its theme role while the pointer is
 * over it. Pointer and enabled-state events all end in setHovered(), which acts only on a real
 * change.
 */
#include "features/catalogo_online/widgets/catalogue_hover_tint.h"

#include <QEvent>
#include <QStyle>
#include <QVariant>
#include <QWidget>

// The widget's role is remembered here, so set it before installing the tint. A role given later
// is overwritten when the pointer leaves.
CatalogueHoverTint::CatalogueHoverTint(QWidget* widget)
    : QObject(widget), _widget(widget), _ownRole(widget->property("themeRole").toString()) {
    widget->setAttribute(Qt::WA_Hover);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setCursor(widget->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    widget->installEventFilter(this);
}

CatalogueHoverTint::~CatalogueHoverTint() = default;

CatalogueHoverTint* CatalogueHoverTint::install(QWidget* widget) {
    return new CatalogueHoverTint(widget);
}

bool CatalogueHoverTint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _widget) {
        switch (event->type()) {
            // With WA_Hover one entry can arrive as both Enter and HoverEnter; the second finds
            // the state already set.
            case QEvent::Enter:
            case QEvent::HoverEnter:
                setHovered(_widget->isEnabled());
                break;
            case QEvent::Leave:
            case QEvent::HoverLeave:
                setHovered(false);
                break;
            case QEvent::EnabledChange:
                if (!_widget->isEnabled()) setHovered(false);
                _widget->setCursor(_widget->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
                break;
            default:
                break;
        }
    }
    // The base filter returns false, so the widget still handles the event itself.
    return QObject::eventFilter(watched, event);
}

void CatalogueHoverTint::setHovered(bool hovered) {
    if (_hovered == hovered) return;
    _hovered = hovered;
    _widget->setProperty("themeRole", hovered ? QStringLiteral("tintedBox") : _ownRole);
    _widget->style()->unpolish(_widget);
    _widget->style()->polish(_widget);
    _widget->update();
}
