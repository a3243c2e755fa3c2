/*
 * Paints a product row of the catalogue choice: check box, picture, name and a thin line below.
 * The checked state and the product come from the model by row number, the pictures from a shared
 * source that may deliver them later. attached() has to run before painting, as it creates the
 * colours that paint() needs. The rectangles build on one another from left to right, so a change
 * to the box moves the picture and the text too.
 */
#include "features/catalogo_online/widgets/catalogue_product_delegate.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "common/widgets/list_picture_source.h"
#include "features/catalogo_online/widgets/catalogue_product_model.h"
#include "features/restaurant/widgets/product_widget.h"
#include "theme/app_theme.h"

namespace {

constexpr int catalogueRowPadding = 12;
constexpr int catalogueRowGap = 12;

}  // namespace

CatalogueProductDelegate::CatalogueProductDelegate(const CatalogueProductModel& model,
                                                   ListPictureSource& pictures)
    : _model(model), _pictures(pictures), _nameFont(robotoRegular(14)) {}

CatalogueProductDelegate::~CatalogueProductDelegate() = default;

// The viewport is the receiver, so the connection ends with it. A picture that arrives repaints
// the whole viewport, and the rows then ask the source again.
void CatalogueProductDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
    QObject::connect(&_pictures, &ListPictureSource::arrived, view->viewport(),
                     qOverload<>(&QWidget::update));
}

// Width and index do not matter, since the rows share one fixed height and the name is limited to
// two lines.
int CatalogueProductDelegate::cardHeight(int, bool, const QModelIndex&) const {
    return rowHeight;
}

// The added 1 makes up for QRect's centre rounding down. In a card 60 high at y 0 the centre is
// 29, so a side of 20 starts at 29 - 10 + 1 = 20 and leaves 20 above and below.
QRect CatalogueProductDelegate::boxRect(const QRect& card) {
    return {card.left() + catalogueRowPadding, card.center().y() - boxSide / 2 + 1, boxSide,
            boxSide};
}

QRect CatalogueProductDelegate::pictureRect(const QRect& card) {
    const QRect box = boxRect(card);
    // QRect::right() is the last pixel inside the box, hence the 1 before the gap. With the card
    // at x 0 the picture starts at 12 + boxSide + 12.
    return {box.right() + 1 + catalogueRowGap, card.center().y() - pictureSide / 2 + 1, pictureSide,
            pictureSide};
}

QList<EntityCardDelegate::Action> CatalogueProductDelegate::actions(const QRect&,
                                                                    const QModelIndex&,
                                                                    bool) const {
    // The whole row is the one tap area.
    return {};
}

void CatalogueProductDelegate::paintBox(QPainter& p, const QRect& box, bool checked) const {
    const QColor primary = _colors->text(QStringLiteral("primaryText"));
    QPainterPath shape;
    // The outline is 2 wide and centred on its path, so the inset of 1 keeps it inside the box.
    shape.addRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 3, 3);
    if (checked) {
        p.fillPath(shape, primary);
        QPen tick(_colors->text(QStringLiteral("onPrimaryText")), 2);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        const QPointF o = box.topLeft();
        const qreal s = box.width();
        // The points are fractions of the side, so the tick scales with the box. For a side of 20
        // it runs from (5, 10.4) through (8.6, 14) to (15.2, 6.4).
        p.drawPolyline(QList<QPointF>{o + QPointF(s * 0.25, s * 0.52),
                                      o + QPointF(s * 0.43, s * 0.7),
                                      o + QPointF(s * 0.76, s * 0.32)});
    } else {
        p.setPen(QPen(_colors->text(QStringLiteral("secondaryText")), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
}

void CatalogueProductDelegate::paintPicture(QPainter& p, const QRect& box, int row) const {
    const qreal ratio = _view ? _view->devicePixelRatioF() : 1.0;
    QPixmap picture;
    if (const std::optional<QString> address = ProductWidget::pictureAddress(_model.product(row)))
        picture = _pictures.picture(*address, box.size(), ratio);
    // The placeholder stands in both for a product without a picture address and for a picture the
    // source returns as null.
    if (picture.isNull()) picture = _placeholder.covering(box.size(), ratio);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(box), 8, 8);
    // The rounded clip must end with the picture, or it would cut off the name and the line
    // painted after it.
    p.save();
    p.setClipPath(corners);
    // The source rectangle counts device pixels: at a ratio of 2 a box of 48 reads 96 by 96 pixels
    // of the picture.
    p.drawPixmap(box.topLeft(), picture, QRectF(QPointF(0, 0), QSizeF(box.size()) * ratio));
    p.restore();
}

void CatalogueProductDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index, bool,
                                     bool hovered) const {
    if (!_colors) return;
    const int row = index.row();
    p.setRenderHint(QPainter::Antialiasing);
    // The tint goes first so that the box, picture and text lie on top of it.
    if (hovered) {
        QColor tint = _colors->text(QStringLiteral("primaryText"));
        tint.setAlphaF(0.06F);
        p.fillRect(card, tint);
    }
    paintBox(p, boxRect(card), _model.isChecked(row));
    const QRect picture = pictureRect(card);
    paintPicture(p, picture, row);
    const int left = picture.right() + 1 + catalogueRowGap;
    const int right = card.right() - catalogueRowPadding;
    const QFontMetrics metrics(_nameFont);
    // The name is shortened to the length of two lines less 8 pixels, as wrapping at words leaves
    // some of a line unused. A text width of 200 allows 392 pixels; the minimum of 10 keeps the
    // limit positive in a very narrow card.
    const QString name = metrics.elidedText(_model.product(row).name.value_or(QString()),
                                            Qt::ElideRight, qMax(10, right - left) * 2 - 8);
    p.setFont(_nameFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    // Two lines at the most: a third that the wrap would make is cut off below the second.
    const int lines =
        metrics.boundingRect(QRect(0, 0, right - left, 1000), Qt::TextWordWrap, name).height() >
                metrics.height()
            ? 2
            : 1;
    const QRect text(left, card.center().y() - lines * metrics.height() / 2, right - left,
                     lines * metrics.height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, name);
    QColor line = _colors->text(QStringLiteral("hint"));
    line.setAlphaF(0.25F);
    // The line covers the card's last pixel row and is painted last, so the hover tint does not
    // hide it.
    p.fillRect(QRect(card.left(), card.bottom(), card.width(), 1), line);
}
