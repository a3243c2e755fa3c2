#pragma once

#include <QAbstractItemModel>
#include <QPointer>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "common/widgets/theme_role_colors.h"

class ListPictureSource;

// What the stock lists' painted cards share: the view they are painted in, its theme's colours,
// and, for cards with pictures, the view painted again when a picture arrives. Cards without
// actions of their own keep the empty list.
class StockCardDelegate : public EntityCardDelegate {
public:
    explicit StockCardDelegate(ListPictureSource* pictures = nullptr) : _pictures(pictures) {}
    ~StockCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

protected:
    ListPictureSource* _pictures;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
