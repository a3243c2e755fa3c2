/*
 * Paints one product's card as a list row or as a grid tile, straight from the model's row, with
 * no widget for each card. The view must hand itself over in attached() first, since the colours
 * come from there and paint() draws nothing without them. Measuring and painting are separate
 * passes that repeat the same sums, so a gap or font changed in one must change in the other, or
 * texts run out of the card. The rectangles given for the picture and the actions are also the
 * ones painted into.
 */
#include "features/restaurant/widgets/product_card_delegate.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "common/widgets/custom_image_widget.h"
#include "common/widgets/discount_tag_widget.h"
#include "common/widgets/entity_card_base.h"
#include "common/widgets/list_picture_source.h"
#include "common/widgets/not_available_widget.h"
#include "common/widgets/rating_bar_widget.h"
#include "features/restaurant/widgets/product_list_model.h"
#include "features/restaurant/widgets/product_widget.h"
#include "helper/responsive_helper.h"
#include "helper/text/discount_tag_text.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace {

// The card's outline and the clip of the grid tile's picture share this radius, so the picture's
// corners lie on the card's.
constexpr int productCardRadius = 15;
constexpr int productCardButton = 30;
constexpr int productCardDots = 20;

// One line of the font, ascent plus descent; the space between lines is not in it.
int productCardLine(const QFont& font) {
    return QFontMetrics(font).height();
}

// The grid tile's picture: as wide as the tile, its width 1.4 times its height.
int productTilePictureHeight(int width) {
    // The division is cut to whole pixels, so a width of 200 gives 142. The floor of 1 keeps the
    // rectangle from being empty at a width of 0.
    return qMax(1, int(width / 1.4));
}

}  // namespace

// The line heights are measured once here and used by each measuring and painting pass. They are
// built from the fonts, so the fonts must stay declared before them in the class, as members are
// initialised in that order.
ProductCardDelegate::ProductCardDelegate(const ProductListModel& model, ListPictureSource& pictures)
    : _model(model),
      _pictures(pictures),
      _nameFont(robotoMedium(12)),
      _categoryFont(robotoRegular(10)),
      _nameHeight(productCardLine(_nameFont)),
      _categoryHeight(productCardLine(_categoryFont)) {}

ProductCardDelegate::~ProductCardDelegate() = default;

// The colours are made here and not in the constructor because they are read from the view. The
// viewport is the receiver of the connection, so the connection ends with it; the empty overload
// list picks the update() that repaints the whole viewport.
void ProductCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
    // A picture that arrives is painted at once if its card is still on screen.
    QObject::connect(&_pictures, &ListPictureSource::arrived, view->viewport(),
                     qOverload<>(&QWidget::update));
}

// The window's width decides, not the view's or the card's, so a narrow column in a desktop window
// still gets the large sizes. Without a view the answer is the small layout.
bool ProductCardDelegate::wide() const {
    const QWidget* window = _view ? _view->window() : nullptr;
    return window && ResponsiveHelper::isDesktop(window->width());
}

// The height of a list row's text block: name, category, rating, price. paintList() centres the
// block by this number and then steps down by the same amounts, so both must agree.
int ProductCardDelegate::textsHeight(const QModelIndex& index, int nameLines) const {
    // An invalid index stands for no particular product and is measured with a category line. A
    // real row without a label loses both that line and the pixel above it.
    const bool labelled = !index.isValid() || _model.categoryLabel(index.row()).has_value();
    const int ratingSize = wide() ? 15 : 12;
    // The rating line is as high as the taller of the star and the count's text. The count's font
    // is taken in whole numbers: 15 * 4 / 5 is 12, and 12 * 4 / 5 is 9.
    const int rating = qMax(ratingSize, productCardLine(robotoRegular(qMax(1, ratingSize * 4 / 5))));
    return nameLines * _nameHeight + (labelled ? 1 + _categoryHeight : 0) + 5 + rating +
           productCardLine(robotoMedium(12));
}

// A tile's height depends on its width alone, so tiles in one grid line up whether or not they
// have a picture or a category. A list row's height depends on its product and on the window, and
// not on the width given.
int ProductCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    if (grid)
        return productTilePictureHeight(width) + 5 + _nameHeight + 1 + _categoryHeight + 2 +
               productCardLine(robotoMedium(10)) + 5;
    // The taller of picture and texts sets the row, and the margins come on top: 5 above and below
    // in the small layout, 15 in the wide one. With a picture of 65 and texts of 58 the small row
    // is 75 high; without the picture it is 68.
    const bool w = wide();
    const bool hasImage = index.isValid() && ProductWidget::pictureAddress(_model.product(index.row()));
    const int picture = hasImage ? (w ? 120 : 65) : 0;
    const int content = qMax(picture, textsHeight(index, w ? 2 : 1));
    return content + 2 * (w ? 10 : 5) + 2 * (w ? 5 : 0);
}

QRect ProductCardDelegate::pictureRect(const QRect& card, const QModelIndex& index,
                                       bool grid) const {
    // The tile always has a picture area, even for a product without an address; paintPicture()
    // then fills it with a tint.
    if (grid) return {card.left(), card.top(), card.width(), productTilePictureHeight(card.width())};
    if (!index.isValid() || !ProductWidget::pictureAddress(_model.product(index.row()))) return {};
    const bool w = wide();
    const QSize size = w ? QSize(120, 120) : QSize(80, 65);
    // QRect::center() rounds down, hence the 1 added. In a card from 0 to 149 the centre is 74, so
    // a picture of 120 starts at 74 - 60 + 1 = 15 and leaves 15 pixels on both sides. The heights
    // 120 and 65 are the ones cardHeight() reserves.
    return {card.left() + 10, card.center().y() - size.height() / 2 + 1, size.width(),
            size.height()};
}

// The order matters: paintList() takes the first entry as edit and the second as delete, and both
// painters end their texts at the first entry's left edge.
QList<EntityCardDelegate::Action> ProductCardDelegate::actions(const QRect& card,
                                                               const QModelIndex& index,
                                                               bool grid) const {
    Q_UNUSED(index)
    if (grid) {
        // QRect::right() is the last pixel inside, so 1 is added to count from the edge. On a tile
        // from 0 to 199 the dots start at 199 - 5 - 20 + 1 = 175 and end at 194, 5 pixels from the
        // edge.
        const int top = card.top() + productTilePictureHeight(card.width()) + 5;
        return {{menuAction, QRect(card.right() - 5 - productCardDots + 1, top, productCardDots,
                                   productCardDots)}};
    }
    const int top = card.center().y() - productCardButton / 2 + 1;
    // The first pixel after the buttons. On a card from 0 to 399 it is 390, which puts edit at 330
    // to 359 and delete at 360 to 389, touching but not overlapping.
    const int right = card.right() - 10 + 1;
    return {{editAction, QRect(right - 2 * productCardButton, top, productCardButton,
                               productCardButton)},
            {deleteAction,
             QRect(right - productCardButton, top, productCardButton, productCardButton)}};
}

void ProductCardDelegate::paintCard(QPainter& p, const QRect& card) const {
    paintEntityCardBase(p, card, productCardRadius,
                        _colors->shadow(QStringLiteral("entityCardShadow")),
                        _view ? _view->palette().color(QPalette::AlternateBase) : QColor(Qt::white),
                        _view ? _view->devicePixelRatioF() : 1.0);
}

// The layers go from the bottom up: picture or tint, discount tag, then the veil of a product not
// available now, which therefore covers the tag too.
void ProductCardDelegate::paintPicture(QPainter& p, const QRect& box, int row, bool grid) const {
    const Product& product = _model.product(row);
    const std::optional<QString> address = ProductWidget::pictureAddress(product);
    const qreal ratio = _view ? _view->devicePixelRatioF() : 1.0;
    if (address) {
        QPixmap picture = _pictures.picture(*address, box.size(), ratio);
        // A null pixmap means there is nothing to show yet, so the placeholder fills the box; the
        // repaint on arrival asks for the picture again.
        if (picture.isNull()) picture = _placeholder.covering(box.size(), ratio);
        // The source rectangle counts the pixmap's own pixels, not the painter's: a box of 80 by
        // 65 on a screen of ratio 2 reads 160 by 130.
        p.drawPixmap(box.topLeft(), picture, QRectF(QPointF(0, 0), QSizeF(box.size()) * ratio));
    } else if (grid) {
        QColor tint = _view ? _view->palette().color(QPalette::Highlight) : QColor(Qt::gray);
        tint.setAlphaF(0.06F);
        p.fillRect(box, tint);
    }
    const double discount = ProductWidget::shownDiscount(product);
    if (discount > 0) {
        const QFont font = robotoMedium(DiscountTagWidget::textPixelSize);
        const QString text = discountTagText(discount, ProductWidget::shownDiscountType(product));
        const QFontMetrics metrics(font);
        const QRectF tag(box.left(), box.top() + DiscountTagWidget::topOffset,
                         metrics.horizontalAdvance(text) + 4, metrics.height() + 8);
        QPainterPath shape;
        // The shape reaches one radius further left than the tag and the clip cuts that part off,
        // so only the right corners look round and the left side is flush with the picture.
        shape.addRoundedRect(tag.adjusted(-DiscountTagWidget::radius, 0, 0, 0),
                             DiscountTagWidget::radius, DiscountTagWidget::radius);
        p.save();
        // This clip replaces the one in force, which on a tile is the card's rounded outline from
        // paintGrid(). Restoring afterwards brings that outline back for the veil.
        p.setClipRect(tag);
        p.fillPath(shape, DiscountTagWidget::tagColor);
        p.restore();
        p.setFont(font);
        p.setPen(_colors->text(QStringLiteral("onVeilText")));
        p.drawText(tag, Qt::AlignCenter, text);
    }
    if (!ProductWidget::isAvailableNow(product)) {
        QPainterPath veil;
        veil.addRoundedRect(QRectF(box), NotAvailableWidget::radius, NotAvailableWidget::radius);
        p.fillPath(veil, NotAvailableWidget::veilColor);
        p.setFont(robotoRegular(NotAvailableWidget::textPixelSize));
        p.setPen(_colors->text(QStringLiteral("onVeilText")));
        p.drawText(box, Qt::AlignCenter, Messages::text(QStringLiteral("not_available_now_break")));
    }
}

// A product without an average gets the stars for 0. Without a count only the stars are drawn,
// while a count of 0 is still written as (0).
void ProductCardDelegate::paintRating(QPainter& p, QPoint at, int size, int row) const {
    const Product& product = _model.product(row);
    RatingBarWidget::paintStars(p, at, size, product.avgRating.value_or(0),
                                _colors->ratingStar(), _colors->ratingEmpty());
    if (!product.ratingCount) return;
    const QFont count = robotoRegular(qMax(1, int(std::lround(size * 0.8))));
    p.setFont(count);
    p.setPen(_colors->ratingCount());
    // The text starts after five stars' width and the gap. Its box begins 4 above the stars and is
    // 8 taller, so the number is centred on them.
    p.drawText(QRect(at.x() + 5 * size + RatingBarWidget::countGap, at.y() - 4, 200, size + 8),
               Qt::AlignLeft | Qt::AlignVCenter,
               u'(' + QString::number(*product.ratingCount) + u')');
}

// The 1000 is only room to draw in: the prices are not shortened to the card, and the result comes
// from the measured texts. From x 100, a price 40 wide, a gap of 5 and a full price 45 wide give
// 190.
int ProductCardDelegate::paintPrices(QPainter& p, QPoint at, int height, int row,
                                     const QFont& priceFont, const QFont& struckFont,
                                     int gap) const {
    const Product& product = _model.product(row);
    const double discount = ProductWidget::shownDiscount(product);
    const double price = product.price.value_or(0);
    const QString shown =
        PriceConverter::convertPrice(price, discount, ProductWidget::shownDiscountType(product));
    p.setFont(priceFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(QRect(at, QSize(1000, height)), Qt::AlignLeft | Qt::AlignVCenter, shown);
    int x = at.x() + QFontMetrics(priceFont).horizontalAdvance(shown);
    if (discount > 0) {
        QFont struck = struckFont;
        struck.setStrikeOut(true);
        const QString full = PriceConverter::convertPrice(price);
        x += gap;
        p.setFont(struck);
        p.setPen(_colors->text(QStringLiteral("disabledText")));
        p.drawText(QRect(QPoint(x, at.y()), QSize(1000, height)), Qt::AlignLeft | Qt::AlignVCenter,
                   full);
        x += QFontMetrics(struck).horizontalAdvance(full);
    }
    return x;
}

void ProductCardDelegate::paintList(QPainter& p, const QRect& card, int row) const {
    const QModelIndex index = _model.index(row, 0);
    const Product& product = _model.product(row);
    const bool w = wide();
    const QRect picture = pictureRect(card, index, false);
    int left = card.left() + 10;
    if (!picture.isEmpty()) {
        paintPicture(p, picture, row, false);
        // With a small picture the texts start at 10 + 80 + 10 = 100 from the card's edge, and
        // without a picture at 20.
        left = picture.right() + 1;
    }
    left += 10;
    const QList<Action> buttons = actions(card, index, false);
    const int right = buttons.first().rect.left() - 4;
    const int nameLines = w ? 2 : 1;
    int y = card.center().y() - textsHeight(index, nameLines) / 2 + 1;
    const QFontMetrics nameMetrics(_nameFont);
    p.setFont(_nameFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    // The name is shortened to the length of all its lines together: two lines of 150 pixels allow
    // 300 before the dots. The floor of 10 keeps the width positive when the buttons leave no
    // room.
    const QString name = nameMetrics.elidedText(product.name.value_or(QString()), Qt::ElideRight,
                                                qMax(10, right - left) * nameLines);
    p.drawText(QRect(left, y, right - left, _nameHeight * nameLines),
               Qt::AlignLeft | Qt::AlignTop | (nameLines > 1 ? Qt::TextWordWrap : 0), name);
    y += _nameHeight * nameLines;
    // A row without a label takes no space for it here, as textsHeight() counts none.
    if (const std::optional<QString>& label = _model.categoryLabel(row)) {
        y += 1;
        p.setFont(_categoryFont);
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.drawText(QRect(left, y, right - left, _categoryHeight), Qt::AlignLeft | Qt::AlignTop,
                   QFontMetrics(_categoryFont).elidedText(*label, Qt::ElideRight, right - left));
        y += _categoryHeight;
    }
    y += 5;
    const int ratingSize = w ? 15 : 12;
    paintRating(p, QPoint(left, y), ratingSize, row);
    y += qMax(ratingSize, productCardLine(robotoRegular(qMax(1, ratingSize * 4 / 5))));
    const int priceHeight = productCardLine(robotoMedium(12));
    const int end = paintPrices(p, QPoint(left, y), priceHeight, row, robotoMedium(12),
                                robotoMedium(10), 5);
    // Only a row without a picture gets the bracket text, in what is left between the prices and
    // the buttons.
    if (picture.isEmpty()) {
        p.setFont(robotoMedium(ResponsiveHelper::isMobile(0) ? 8 : 12));
        p.setPen(_colors->text(QStringLiteral("primaryText")));
        // Right after the price, as a label of its own width would stand.
        p.drawText(QRect(end, y, qMax(0, right - end), priceHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, ProductWidget::bracketText(product));
    }
    p.setFont(AppFonts::iconFont(22));
    p.setPen(_colors->glyph(QStringLiteral("productEditIcon")));
    p.drawText(buttons.at(0).rect, Qt::AlignCenter, MaterialIcons::edit);
    p.setPen(_colors->glyph(QStringLiteral("productDeleteIcon")));
    p.drawText(buttons.at(1).rect, Qt::AlignCenter, MaterialIcons::bin);
}

void ProductCardDelegate::paintGrid(QPainter& p, const QRect& card, int row) const {
    const QModelIndex index = _model.index(row, 0);
    const Product& product = _model.product(row);
    const QRect picture = pictureRect(card, index, true);
    p.save();
    // The picture follows the card's rounded top corners.
    QPainterPath clip;
    // The clip is set for the picture alone and undone before the texts, so they and the dots are
    // not cut by it.
    clip.addRoundedRect(QRectF(card), productCardRadius, productCardRadius);
    p.setClipPath(clip);
    paintPicture(p, picture, row, true);
    p.restore();
    const QRect dots = actions(card, index, true).first().rect;
    const int left = card.left() + 10;
    const int right = dots.left();
    int y = picture.bottom() + 1 + 5;
    p.setFont(_nameFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(QRect(left, y, right - left, _nameHeight), Qt::AlignLeft | Qt::AlignTop,
               QFontMetrics(_nameFont).elidedText(product.name.value_or(QString()),
                                                  Qt::ElideRight, qMax(10, right - left)));
    y += _nameHeight;
    if (const std::optional<QString>& label = _model.categoryLabel(row)) {
        p.setFont(_categoryFont);
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.drawText(QRect(left, y + 1, right - left, _categoryHeight), Qt::AlignLeft | Qt::AlignTop,
                   QFontMetrics(_categoryFont).elidedText(*label, Qt::ElideRight, right - left));
    }
    // The category's line is stepped over even when there is no label, so prices stand at the same
    // height on tiles of one width, as cardHeight() reserves it.
    y += 1 + _categoryHeight + 2;
    paintPrices(p, QPoint(left, y), productCardLine(robotoMedium(10)), row, robotoMedium(10),
                robotoRegular(10), 4);
    p.setFont(AppFonts::iconFont(20));
    p.setPen(_colors->glyph(QStringLiteral("menuDots")));
    p.drawText(dots, Qt::AlignCenter, MaterialIcons::moreVert);
}

void ProductCardDelegate::paint(QPainter& painter, const QRect& card, const QModelIndex& index,
                                bool grid, bool hovered) const {
    Q_UNUSED(hovered)
    if (!index.isValid() || !_colors) return;
    paintCard(painter, card);
    if (grid)
        paintGrid(painter, card, index.row());
    else
        paintList(painter, card, index.row());
}
