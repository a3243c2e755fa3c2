/*
 * Shows one cart line as a tile whose quantity can be changed and which can be edited or swiped
 * away. The buttons and the swipe pass the request to PosController, while editing goes to the
 * callback supplied by the creator. The tile shares the line with its creator and also keeps the
 * line's position, because removal goes by position and quantity changes by line. During a swipe
 * the card slides over a delete mark that lies behind it.
 */
#include "features/pos/widgets/pos_product_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/rating_bar_widget.h"
#include "common/widgets/themed_label.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/cart_line_texts.h"
#include "features/pos/widgets/pos_product_image.h"
#include "features/pos/widgets/quantity_button_widget.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The left margin of 72 starts the text to the right of the 60 pixel picture above it.
QLabel* detail(const QString& objectName, const QString& text, QWidget* parent) {
    QLabel* label =
        themedLabel(text, {"secondaryText", 12, QFont::Normal, TextWrap::words}, parent);
    label->setObjectName(objectName);
    label->setContentsMargins(72, 0, 0, 0);
    return label;
}

}  // namespace

// position must remain the line's place in the cart for as long as the tile is used, since it is
// not updated here and removals rely on it. The controller is held by reference and has to outlive
// the tile.
PosProductWidget::PosProductWidget(PosController& pos, std::shared_ptr<CartModel> line,
                                   int position, bool available, std::function<void()> onEdit,
                                   QWidget* parent)
    : QWidget(parent), _pos(pos), _line(std::move(line)), _position(position) {
    setObjectName(QStringLiteral("posProductWidget_%1").arg(position));
    // Behind the tile while it is swiped: the delete mark in the theme's error colour.
    auto* bin = new QLabel(MaterialIcons::bin, this);
    bin->setObjectName(QStringLiteral("swipeBackground"));
    bin->setProperty("themeRole", QStringLiteral("error"));
    bin->setFont(AppFonts::iconFont(30));
    bin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bin->setContentsMargins(0, 0, 16, 0);
    // Created before the card, so it lies below it in the stacking order. It is not in the layout,
    // so its geometry is set by hand in resizeEvent and mouseMoveEvent.
    _behind = bin;
    _behind->hide();
    _card = _buildCard(available, std::move(onEdit));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_card);
}

PosProductWidget::~PosProductWidget() = default;

// Reads the line's values once. Nothing in this class refreshes the labels afterwards, so a
// changed quantity needs a newly built tile.
QWidget* PosProductWidget::_buildCard(bool available, std::function<void()> onEdit) {
    const CartModel& line = *_line;
    auto* card = new QWidget(this);
    card->setProperty("themeRole", QStringLiteral("card"));
    // A plain QWidget does not paint a style sheet background without this attribute.
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    auto* picture = new QWidget(card);
    picture->setFixedSize(60, 60);
    auto* stack = new QVBoxLayout(picture);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(posProductImage(line.product, 60, picture));
    if (!available) {
        auto* veil = new QLabel(Messages::text(QStringLiteral("not_available_now_break")), picture);
        veil->setObjectName(QStringLiteral("unavailableVeil"));
        veil->setProperty("themeRole", QStringLiteral("cameraVeil"));
        veil->setAlignment(Qt::AlignCenter);
        veil->setWordWrap(true);
        veil->setFont(robotoBold(10));
        // The veil is outside the picture's layout, so it is sized by hand to cover the 60 pixel
        // square, and raised to lie above the image.
        veil->setGeometry(0, 0, 60, 60);
        veil->raise();
    }
    row->addWidget(picture);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(line.product.name.value_or(QString()), card);
    name->setObjectName(QStringLiteral("lineName"));
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    name->setFont(robotoBold(14));
    name->setWordWrap(true);
    name->setMaximumHeight(38);
    texts->addWidget(name);
    texts->addWidget(new RatingBarWidget(line.product.avgRating.value_or(0), 12,
                                         static_cast<int>(line.product.ratingCount.value_or(0)),
                                         card));
    // Adds the discount back to show the price before it: a discounted_price of 18 and a
    // discount_amount of 2 show 20.
    auto* price = new QLabel(
        PriceConverter::convertPrice(line.discounted_price + line.discount_amount), card);
    price->setObjectName(QStringLiteral("lineUnitPrice"));
    price->setProperty("themeRole", QStringLiteral("primaryText"));
    price->setFont(robotoBold(13));
    texts->addWidget(price);
    row->addLayout(texts, 1);
    // The button is a child of the card and so dies with the tile, which keeps the captured
    // pointer valid.
    row->addWidget(new QuantityButtonWidget(
        false, [this] { minus(); }, card));
    auto* quantity = new QLabel(QString::number(line.quantity), card);
    quantity->setObjectName(QStringLiteral("lineQuantity"));
    quantity->setProperty("themeRole", QStringLiteral("bodyText"));
    quantity->setFont(robotoBold(18));
    row->addWidget(quantity);
    row->addWidget(new QuantityButtonWidget(
        true, [this] { plus(); }, card));
    auto* edit = new QToolButton(card);
    edit->setObjectName(QStringLiteral("lineEdit"));
    edit->setProperty("themeRole", QStringLiteral("iconButton"));
    edit->setText(MaterialIcons::edit);
    edit->setFont(AppFonts::iconFont(20));
    edit->setToolTip(QStringLiteral("Editar item"));
    // onEdit may be empty, in which case the button does nothing. It is captured by value because
    // the parameter is gone when the click comes.
    connect(edit, &QToolButton::clicked, this, [onEdit] {
        if (onEdit) onEdit();
    });
    row->addWidget(edit);
    column->addLayout(row);
    // Add-ons, variations and flavours each get a row only when they have text, so a plain line
    // stays compact.
    const QString addOns = CartLineTexts::addOns(line);
    if (!addOns.isEmpty())
        column->addWidget(
            detail(QStringLiteral("lineAddOns"),
                   Messages::text(QStringLiteral("addons")) + QStringLiteral(": ") + addOns, card));
    const QString variations = CartLineTexts::variations(line);
    if (!variations.isEmpty())
        column->addWidget(
            detail(QStringLiteral("lineVariations"),
                   Messages::text(QStringLiteral("variations")) + QStringLiteral(": ") + variations,
                   card));
    const QString flavors = CartLineTexts::flavors(line);
    if (!flavors.isEmpty())
        column->addWidget(detail(
            QStringLiteral("lineFlavors"),
            Messages::text(QStringLiteral("flavors")) + QStringLiteral(": ") + flavors, card));
    if (line.note && !line.note->isEmpty()) {
        QLabel* note = detail(QStringLiteral("lineNote"), *line.note, card);
        // Replaces the font set by detail, so that the note stands out from the rows above it.
        QFont italic = robotoRegular(12);
        italic.setItalic(true);
        note->setFont(italic);
        column->addWidget(note);
    }
    return card;
}

// At a quantity of 2 or more the controller is asked to lower it. At 1 the whole line is removed,
// so this button does not leave a line with a quantity of 0.
void PosProductWidget::minus() {
    if (_line->quantity < 2)
        _pos.removeFromCart(_position);
    else
        _pos.setQuantity(false, _line);
}

void PosProductWidget::plus() {
    _pos.setQuantity(true, _line);
}

void PosProductWidget::swipeAway() {
    _pos.removeFromCart(_position);
}

// Remembers where the press began, in the tile's own coordinates. The tile stays still while the
// card moves, so the distance measured from here does not drift.
void PosProductWidget::mousePressEvent(QMouseEvent* event) {
    _pressX = static_cast<int>(event->position().x());
    QWidget::mousePressEvent(event);
}

void PosProductWidget::mouseMoveEvent(QMouseEvent* event) {
    // A negative _pressX means that no press is in progress.
    if (_pressX < 0) return;
    const int dx = static_cast<int>(event->position().x()) - _pressX;
    _behind->setGeometry(rect());
    _behind->setVisible(dx != 0);
    // Moves the card directly, past the layout, and only sideways. A drag of 30 pixels to the left
    // gives -30 and uncovers the delete mark on the right.
    _card->move(dx, _card->y());
}

void PosProductWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before _pressX is reset, and 0 when no press was recorded, so a stray release
    // cannot remove the line.
    const int dx = _pressX < 0 ? 0 : static_cast<int>(event->position().x()) - _pressX;
    _pressX = -1;
    // Either direction counts. On a tile 300 pixels wide, a drag of 101 removes the line, while
    // one of 100 lets the card slide back.
    if (std::abs(dx) > width() / 3) {
        swipeAway();
        // Nothing in the tile is touched after the removal, which may lead to the tile being
        // replaced.
        return;
    }
    _card->move(0, _card->y());
    _behind->hide();
}

// The delete mark is not managed by the layout, so it has to follow the tile's size here.
void PosProductWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _behind->setGeometry(rect());
}
