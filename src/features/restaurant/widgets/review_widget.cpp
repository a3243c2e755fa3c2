/*
 * Shows reviews as painted rows instead of one widget per review. ReviewListModel turns each
 * review into ready texts when the list is set, ReviewWidget measures and paints a row from those
 * texts, and ReviewListWidget joins both to a grid view and a picture source. Measuring and
 * painting walk through the same lines with the same gaps, so a change to one needs the same
 * change in the other. Pictures may arrive after the first paint, which then triggers a repaint.
 */
#include "features/restaurant/widgets/review_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "common/widgets/list_picture_source.h"
#include "common/widgets/rating_bar_widget.h"
#include "theme/app_theme.h"
#include "util/app_assets.h"

namespace {

constexpr int rowPadding = 10;
constexpr int lineGap = 4;

int lineHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

}  // namespace

ReviewListModel::ReviewListModel(bool productForm, QObject* parent)
    : QAbstractListModel(parent), _productForm(productForm) {}

ReviewListModel::~ReviewListModel() = default;

// The texts are built once here, at the same positions as the reviews, so painting derives
// nothing. Both lists change inside the reset, so views do not read a half-filled model.
void ReviewListModel::setReviews(const QList<ReviewModel>& reviews) {
    beginResetModel();
    _reviews = reviews;
    _texts.clear();
    _texts.reserve(reviews.size());
    for (const ReviewModel& review : reviews)
        _texts.append(ReviewRowTexts::of(review, _productForm));
    endResetModel();
}

// A valid parent has no rows, as Qt expects of a flat list.
int ReviewListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_reviews.size());
}

QVariant ReviewListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _texts.size()) return {};
    if (role == Qt::DisplayRole) return _texts.at(index.row()).name;
    return {};
}

// Members are initialised in the order of their declaration, so the fonts must be declared before
// the heights measured from them.
ReviewWidget::ReviewWidget(const ReviewListModel& model, ListPictureSource& pictures)
    : _model(model),
      _pictures(pictures),
      _nameFont(robotoMedium(14)),
      _lineFont(robotoRegular(12)),
      _nameHeight(lineHeight(_nameFont)),
      _lineHeight(lineHeight(_lineFont)) {}

ReviewWidget::~ReviewWidget() = default;

// The update goes to the viewport, which is the part of a scroll area that gets painted. Until
// this call _colors is empty and paint uses fixed colours.
void ReviewWidget::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
    QObject::connect(&_pictures, &ListPictureSource::arrived, view->viewport(),
                     qOverload<>(&QWidget::update));
}

// The rectangle is far taller than needed so that the width alone decides the wrapping. An empty
// comment gives 0, which tells cardHeight to leave out its gap too.
int ReviewWidget::commentHeight(int textWidth, const QString& comment) const {
    if (comment.isEmpty()) return 0;
    return QFontMetrics(_lineFont)
        .boundingRect(QRect(0, 0, qMax(1, textWidth), 100'000), Qt::TextWordWrap, comment)
        .height();
}

// Rows are measured on first request and kept while the width and the number of rows stay the
// same; -1 marks a row not yet measured. An invalid index gets the height of a row with just the
// picture.
int ReviewWidget::cardHeight(int width, bool, const QModelIndex& index) const {
    if (!index.isValid()) return pictureSide + 2 * rowPadding;
    const int rows = _model.rowCount();
    if (_heightsWidth != width || int(_heights.size()) != rows) {
        _heights.assign(std::size_t(rows), -1);
        _heightsWidth = width;
    }
    int& height = _heights[std::size_t(index.row())];
    if (height >= 0) return height;
    const ReviewRowTexts& row = _model.texts(index.row());
    int texts = _nameHeight + lineGap + starSize;
    if (row.secondLine) texts += lineGap + _lineHeight;
    const int comment = commentHeight(width - pictureSide - gap, row.comment);
    if (comment > 0) texts += lineGap + comment;
    // Both paddings make 20, the taller of picture and texts is added, and the last pixel is the
    // row where paint draws the divider. With 60 pixels of texts beside a lower picture that is
    // 81.
    height = 2 * rowPadding + qMax(pictureSide, texts) + 1;
    return height;
}

void ReviewWidget::paintPicture(QPainter& p, const QRect& box, const QString& address) const {
    const qreal ratio = _view ? _view->devicePixelRatioF() : 1.0;
    QPixmap picture = _pictures.picture(address, box.size(), ratio);
    // No picture yet means the placeholder, scaled once and then reused for later rows.
    if (picture.isNull()) {
        if (_placeholder.isNull()) {
            const QImage asset = AppAssets::sharedImage(CustomImageWidget::defaultPlaceholder,
                                                        AppAssets::Decode::guessed);
            _placeholder = QPixmap::fromImage(asset.scaled((QSizeF(box.size()) * ratio).toSize(),
                                                           Qt::KeepAspectRatioByExpanding,
                                                           Qt::SmoothTransformation));
            _placeholder.setDevicePixelRatio(ratio);
        }
        picture = _placeholder;
    }
    p.save();
    QPainterPath circle;
    circle.addEllipse(QRectF(box));
    p.setClipPath(circle, Qt::IntersectClip);
    // The source rectangle is in the picture's own pixels: a 40 by 40 box at ratio 2 reads 80 by
    // 80. The restore after it lifts the circular clip, which would otherwise cut off the texts.
    p.drawPixmap(box.topLeft(), picture, QRectF(QPointF(0, 0), QSizeF(box.size()) * ratio));
    p.restore();
}

// Each y step mirrors a term in cardHeight, and the text width is again the card's less picture
// and gap, so the comment wraps as it was measured.
void ReviewWidget::paint(QPainter& p, const QRect& card, const QModelIndex& index, bool,
                         bool) const {
    const int row = index.row();
    const ReviewRowTexts& texts = _model.texts(row);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect picture(card.left(), card.top() + rowPadding, pictureSide, pictureSide);
    paintPicture(p, picture, texts.picture);

    const int x = picture.right() + 1 + gap;
    const int width = card.right() + 1 - x;
    int y = card.top() + rowPadding;
    const QColor body = _colors ? _colors->text(QStringLiteral("bodyText")) : QColor(Qt::black);
    const QColor grey = _colors ? _colors->text(QStringLiteral("secondaryText")) : QColor(Qt::gray);
    p.setFont(_nameFont);
    p.setPen(texts.nameMissing ? grey : body);
    p.drawText(QRect(x, y, width, _nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(_nameFont).elidedText(texts.name, Qt::ElideRight, width));
    y += _nameHeight + lineGap;
    RatingBarWidget::paintStars(p, QPoint(x, y), starSize, texts.stars,
                                _colors ? _colors->ratingStar() : QColor(Qt::darkYellow),
                                _colors ? _colors->ratingEmpty() : QColor(Qt::lightGray));
    y += starSize;
    p.setFont(_lineFont);
    if (texts.secondLine) {
        y += lineGap;
        p.setPen(body);
        p.drawText(QRect(x, y, width, _lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(_lineFont).elidedText(*texts.secondLine, Qt::ElideRight, width));
        y += _lineHeight;
    }
    if (!texts.comment.isEmpty()) {
        y += lineGap;
        p.setPen(grey);
        p.drawText(QRect(x, y, width, card.bottom() - y), Qt::TextWordWrap, texts.comment);
    }
    // The last row gets no divider; the others have it start at the texts, not under the picture.
    if (row + 1 < _model.rowCount()) {
        p.setPen(_colors ? _colors->background(QStringLiteral("divider")) : QColor(Qt::lightGray));
        p.drawLine(x, card.bottom(), card.right(), card.bottom());
    }
}

// An empty list means the rows offer no actions of their own.
QList<EntityCardDelegate::Action> ReviewWidget::actions(const QRect&, const QModelIndex&,
                                                        bool) const {
    return {};
}

// The model and the picture source come first because the delegate keeps references to both.
ReviewListWidget::ReviewListWidget(bool productForm, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reviewList"));
    _model = new ReviewListModel(productForm, this);
    _pictures = new ListPictureSource(this);
    EntityGridView::Options options;
    options.growsWithContent = true;
    _view = new EntityGridView(_model, std::make_unique<ReviewWidget>(*_model, *_pictures), options,
                               this);
    _view->setObjectName(QStringLiteral("reviewRows"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_view);
}

ReviewListWidget::~ReviewListWidget() = default;

void ReviewListWidget::setReviews(const QList<ReviewModel>& reviews) {
    _model->setReviews(reviews);
}
