#pragma once

// The record cards of a painted list (EntityGridView over an EntityCardModel), reached by their
// key as the tests once reached a card widget by its object name: what the card shows, a tap on
// it or on one of its actions, and a choice in its menu, each as the user would make it.

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWidgetAction>

#include "common/widgets/entity_card_list.h"
#include "common/widgets/entity_grid_view.h"

struct PaintedCard final {
    EntityGridView* view = nullptr;
    int row = -1;

    explicit operator bool() const { return view && row >= 0; }
    const EntityCardRow& shows() const {
        return static_cast<const EntityCardModel*>(view->model())->row(row);
    }
    QStringList menuValues() const { return shows().menuValues; }

    // A click on the card (empty action) or on one of its actions; false when it has no such
    // action.
    bool click(const QString& action = QString()) const {
        view->scrollToRow(row);
        const QRect where = view->actionRect(row, action);
        if (where.isEmpty()) return false;
        // Away from the actions on the card itself, as a tap at its top-left corner.
        const QPoint at = action.isEmpty() ? where.topLeft() + QPoint(8, 8) : where.center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        return true;
    }

    // Opens the card's menu and chooses the entry of the value; the choice runs once the menu
    // has gone. False when the card has no menu or the menu no such entry.
    bool choose(const QString& value) const {
        if (!click(EntityCardListDelegate::menuAction)) return false;
        QMenu* menu = nullptr;
        for (QMenu* open :
             view->window()->findChildren<QMenu*>(QStringLiteral("entityCardMenuPopup")))
            if (open->isVisible()) menu = open;
        if (!menu) return false;
        for (QAction* action : menu->actions()) {
            if (action->data().toString() != value) continue;
            action->trigger();
            menu->close();
            // The choice runs once the menu has gone: here, before the caller looks.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            return true;
        }
        menu->close();
        return false;
    }
};

// The cards of the lists shown under the widget, in order.
inline QList<PaintedCard> paintedCards(const QWidget& root) {
    QList<PaintedCard> out;
    for (EntityGridView* view : root.findChildren<EntityGridView*>()) {
        const auto* model = qobject_cast<const EntityCardModel*>(view->model());
        if (!model || !view->isVisibleTo(&root)) continue;
        for (int row = 0; row < model->rowCount(); ++row) out.append({view, row});
    }
    return out;
}

// The shown card of that key under the widget; a false card when none is shown.
inline PaintedCard paintedCard(const QWidget& root, const QString& key) {
    for (const PaintedCard& card : paintedCards(root))
        if (card.shows().key == key) return card;
    return {};
}

// The shown card of that title; a false card when none is shown.
inline PaintedCard paintedCardTitled(const QWidget& root, const QString& title) {
    for (const PaintedCard& card : paintedCards(root))
        if (card.shows().title == title) return card;
    return {};
}
