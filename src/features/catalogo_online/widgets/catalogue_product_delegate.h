#pragma once

#include <QFont>
#include <QPointer>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "common/widgets/placeholder_picture.h"
#include "common/widgets/theme_role_colors.h"

class CatalogueProductModel;
class ListPictureSource;

// A row of the catalogue's product choice, painted: the check box with the product's mark, its
// picture in a rounded square (the shared placeholder while it loads or when it fails) and its
// name on two lines at most, a thin line under it, the row tinted with the primary colour under
// the pointer. A tap anywhere on the row changes the mark.
class CatalogueProductDelegate final : public EntityCardDelegate {
public:
    static constexpr int rowHeight = 64;
    static constexpr int boxSide = 18;
    static constexpr int pictureSide = 44;

    CatalogueProductDelegate(const CatalogueProductModel& model, ListPictureSource& pictures);
    ~CatalogueProductDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

    // Where the check box and the picture of a row are.
    static QRect boxRect(const QRect& card);
    static QRect pictureRect(const QRect& card);

private:
    void paintBox(QPainter& p, const QRect& box, bool checked) const;
    void paintPicture(QPainter& p, const QRect& box, int row) const;

    const CatalogueProductModel& _model;
    ListPictureSource& _pictures;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
    QFont _nameFont;
    PlaceholderPicture _placeholder;
};
