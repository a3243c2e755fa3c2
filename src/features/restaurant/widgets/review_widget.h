#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "common/widgets/entity_grid_view.h"
#include "common/widgets/theme_role_colors.h"
#include "features/restaurant/domain/models/review_model.h"
#include "features/restaurant/helpers/review_row_texts.h"

class ListPictureSource;

// The reviews a list shows, with the texts of their rows worked out once.
class ReviewListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewListModel)

public:
    explicit ReviewListModel(bool productForm, QObject* parent = nullptr);
    ~ReviewListModel() override;

    void setReviews(const QList<ReviewModel>& reviews);
    const ReviewModel& review(int row) const { return _reviews.at(row); }
    const ReviewRowTexts& texts(int row) const { return _texts.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    bool _productForm;
    QList<ReviewModel> _reviews;
    QList<ReviewRowTexts> _texts;
};

// The review row of every screen that lists reviews, painted: a round picture, then the name on
// one line, the stars, in the product form the customer's name, and the comment in small grey
// type; under every row but the last a divider indented by the picture's width.
class ReviewWidget final : public EntityCardDelegate {
public:
    static constexpr int pictureSide = 50;
    static constexpr int gap = 10;
    static constexpr int starSize = 14;

    ReviewWidget(const ReviewListModel& model, ListPictureSource& pictures);
    ~ReviewWidget() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    int commentHeight(int textWidth, const QString& comment) const;
    void paintPicture(QPainter& p, const QRect& box, const QString& address) const;

    const ReviewListModel& _model;
    ListPictureSource& _pictures;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
    QFont _nameFont;
    QFont _lineFont;
    int _nameHeight;
    int _lineHeight;
    // The heights of the rows at the width they were worked out for.
    mutable std::vector<int> _heights;
    mutable int _heightsWidth = -1;
    mutable QPixmap _placeholder;
};

// A screen's list of reviews inside the page that scrolls it: as high as its rows, and only the
// rows the page shows are painted, so two thousand reviews cost what a screenful costs.
class ReviewListWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewListWidget)

public:
    explicit ReviewListWidget(bool productForm, QWidget* parent = nullptr);
    ~ReviewListWidget() override;

    void setReviews(const QList<ReviewModel>& reviews);
    const ReviewListModel& rows() const { return *_model; }
    EntityGridView* view() const { return _view; }

private:
    ReviewListModel* _model = nullptr;
    ListPictureSource* _pictures = nullptr;
    EntityGridView* _view = nullptr;
};
