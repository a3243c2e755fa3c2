#pragma once

#include <QPixmap>
#include <QWidget>

#include "features/order/domain/models/order_model.h"
#include "features/order/helpers/order_board_rules.h"

class QLabel;
class QScrollArea;
class QVariantAnimation;
class ThemeController;

// One status column of the kanban: its header with the count, its cards, and the highlight while
// a card it would take hovers over it.
class KanbanColumnWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KanbanColumnWidget)

public:
    // The status texts stay legible on the theme's page colour; without a theme on the window's.
    KanbanColumnWidget(KanbanColumnInfo info, const ThemeController* theme,
                       QWidget* parent = nullptr);
    ~KanbanColumnWidget() override;

    const KanbanColumnInfo& info() const { return _info; }
    void setCards(const QList<QWidget*>& cards);
    int count() const { return _count; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    // Off while a card is dragged, so the list stands still under it.
    void setScrollEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The count's text in black or white by its box: white reads badly on orange or amber.
    void applyStatusColours();

    KanbanColumnInfo _info;
    QLabel* _badge = nullptr;
    QScrollArea* _list = nullptr;
    QVariantAnimation* _fade = nullptr;
    double _highlight = 0;
    // The frame as last drawn, and the highlight it was drawn at.
    QPixmap _frame;
    double _frameHighlight = -1;
    bool _highlighted = false;
    int _count = 0;
};
