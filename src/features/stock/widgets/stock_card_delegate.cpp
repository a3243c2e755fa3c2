/*
 * Gives the painted stock cards their view and theme colours once attached, and repaints the view
 * when a picture arrives.
 */
#include "features/stock/widgets/stock_card_delegate.h"

#include <QAbstractScrollArea>

#include "common/widgets/list_picture_source.h"

StockCardDelegate::~StockCardDelegate() = default;

void StockCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
    // The viewport is the connection's context, so the connection ends with it; qOverload picks
    // the update() without arguments.
    if (_pictures)
        QObject::connect(_pictures, &ListPictureSource::arrived, view->viewport(),
                         qOverload<>(&QWidget::update));
}

QList<EntityCardDelegate::Action> StockCardDelegate::actions(const QRect& card,
                                                             const QModelIndex& index,
                                                             bool grid) const {
    Q_UNUSED(card)
    Q_UNUSED(index)
    Q_UNUSED(grid)
    return {};
}
