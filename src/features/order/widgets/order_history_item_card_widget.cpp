/*
 * Builds one past order as a card of child widgets: a top row with icon, title and amount, and
 * under it a wrapping row with tinted pills and the date. The constructor sets up the labels once
 * from the stored order, then calls buildMarks, which can run again later to replace the pills. A
 * resize cuts the title anew, a palette change rebuilds pills that carry an outdated accent, and a
 * left click opens the order by its id.
 */
#include "features/order/widgets/order_history_item_card_widget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

constexpr int historyBadgePaddingX = 8;
constexpr int historyBadgePaddingY = 3;
constexpr int historyMarkSpacing = 6;

QFont historyBadgeFont() {
    return robotoMedium(11);
}

// The marks wrap onto further rows when the card is narrow.
class HistoryMarksLayout final : public QLayout {
public:
    // Handing the parent to QLayout installs this as that widget's layout, which is how buildMarks
    // reaches it through _marks->layout().
    explicit HistoryMarksLayout(QWidget* parent) : QLayout(parent) {
        setContentsMargins(0, 0, 0, 0);
    }
    // The items belong to the layout and must go here: once this destructor is done, the base
    // class can no longer reach this takeAt. The widgets they point to belong to their parent
    // widget and are not deleted by this loop.
    ~HistoryMarksLayout() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }
    HistoryMarksLayout(const HistoryMarksLayout&) = delete;
    HistoryMarksLayout& operator=(const HistoryMarksLayout&) = delete;

    void addItem(QLayoutItem* item) override { _items.append(item); }
    int count() const override { return int(_items.size()); }
    // QList::value gives a null pointer for an index out of range, the end mark Qt expects when it
    // walks a layout.
    QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    // The null result for an empty list is what stops the takeAt(0) loops in the destructor and in
    // buildMarks.
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of arrange: nothing is moved, and the zero height does not matter because arrange
    // reads just the left, top and right of the rectangle.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    QSize sizeHint() const override { return minimumSize(); }
    // The widest and the tallest single mark, so the card may shrink until each mark has a row to
    // itself. The real height for several rows comes from heightForWidth.
    QSize minimumSize() const override {
        QSize size;
        for (const QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
        return size;
    }

private:
    // Places marks left to right and returns the height used. In a width of 100, marks of 56 and
    // 50, both 20 high: the first ends with x at 62, 62 + 50 = 112 exceeds 100, so the second goes
    // to y = 26 and the result is 46. Measuring and placing share this loop, so they break rows
    // alike.
    int arrange(const QRect& rect, bool place) const {
        int x = rect.x();
        int y = rect.y();
        int rowHeight = 0;
        for (QLayoutItem* item : _items) {
            const QSize hint = item->sizeHint();
            // The first mark of a row stays there even when it is wider than the card, otherwise
            // it would leave an empty row above it. QRect::right() is the last pixel inside, hence
            // the + 1.
            if (x > rect.x() && x + hint.width() > rect.right() + 1) {
                x = rect.x();
                y += rowHeight + historyMarkSpacing;
                rowHeight = 0;
            }
            if (place) item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + historyMarkSpacing;
            rowHeight = qMax(rowHeight, hint.height());
        }
        return y + rowHeight - rect.y();
    }

    QList<QLayoutItem*> _items;
};

}  // namespace

OrderHistoryBadge::OrderHistoryBadge(QString text, QColor color, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _color(color) {
    setObjectName(QStringLiteral("historyBadge"));
    // Reads the member, as the parameter has been moved from by now.
    setAccessibleName(_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

OrderHistoryBadge::~OrderHistoryBadge() = default;

// Text of 40 by 13 pixels gives a pill of 56 by 19. The font must be the one paintEvent draws
// with, or the text would not fit its padding.
QSize OrderHistoryBadge::sizeHint() const {
    const QFontMetrics metrics(historyBadgeFont());
    return {metrics.horizontalAdvance(_text) + 2 * historyBadgePaddingX,
            metrics.height() + 2 * historyBadgePaddingY};
}

void OrderHistoryBadge::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one pixel outline is centred on the path, so half a pixel of inset keeps it whole inside
    // the widget. A widget 19 high gives an area of 18 and a radius of 9, which makes the ends
    // half circles.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = area.height() / 2;
    QColor fill = _color;
    fill.setAlphaF(0.10F);
    QColor edge = _color;
    edge.setAlphaF(0.30F);
    QPainterPath pill;
    pill.addRoundedRect(area, radius, radius);
    painter.fillPath(pill, fill);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(pill);
    // The text is drawn with the pen, which still holds the faint edge colour here.
    painter.setPen(_color);
    painter.setFont(historyBadgeFont());
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

OrderHistoryItemCardWidget::OrderHistoryItemCardWidget(OrderModel order, bool showStatus,
                                                       QWidget* parent)
    : QWidget(parent), _order(std::move(order)), _showStatus(showStatus) {
    // An order without an id gets the name historyCard_0.
    setObjectName(QStringLiteral("historyCard_%1").arg(_order.id.value_or(0)));
    setProperty("themeRole", QStringLiteral("card"));
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    _icon = new QLabel(showsTableIcon() ? MaterialIcons::restaurant : MaterialIcons::receipt, this);
    _icon->setObjectName(QStringLiteral("historyCardIcon"));
    _icon->setProperty("themeRole", QStringLiteral("accentIcon"));
    _icon->setFont(AppFonts::iconFont(20));
    top->addWidget(_icon);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("historyCardTitle"));
    _title->setProperty("themeRole", QStringLiteral("bodyText"));
    _title->setFont(robotoBold(15));
    // Keeps the label from reading the text as markup.
    _title->setTextFormat(Qt::PlainText);
    _title->setMinimumWidth(40);
    // The layout disregards the width of the title's text. Otherwise each text set by fitTitle
    // would change the size hint and with it the room it was cut for.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(_title, 1);
    _amount = new QLabel(amountText(), this);
    _amount->setObjectName(QStringLiteral("historyCardAmount"));
    _amount->setProperty("themeRole", QStringLiteral("primaryText"));
    _amount->setFont(robotoBold(15));
    // A hidden label takes no room in the row, so the title gets the full rest.
    _amount->setVisible(_order.orderAmount.has_value());
    top->addWidget(_amount);
    column->addLayout(top);

    _marks = new QWidget(this);
    _marks->setObjectName(QStringLiteral("historyCardMarks"));
    new HistoryMarksLayout(_marks);
    column->addWidget(_marks);
    // Needs _marks with its layout and _title in place, since it ends by calling fitTitle.
    buildMarks();
    // The whole title, even when the visible one is cut.
    setAccessibleName(titleText());
}

OrderHistoryItemCardWidget::~OrderHistoryItemCardWidget() = default;

bool OrderHistoryItemCardWidget::showsTableIcon() const {
    return _order.orderType == OrderType::dineIn;
}

QString OrderHistoryItemCardWidget::titleText() const {
    return Messages::text(QStringLiteral("order_id")) + QStringLiteral(": #") +
           (_order.id ? QString::number(*_order.id) : QString());
}

QString OrderHistoryItemCardWidget::amountText() const {
    return _order.orderAmount ? PriceConverter::convertPrice(*_order.orderAmount) : QString();
}

QString OrderHistoryItemCardWidget::createdText() const {
    return _order.createdAt ? DateConverter::dateTimeStringToDateTime(*_order.createdAt)
                            : QString();
}

QColor OrderHistoryItemCardWidget::statusColor(const std::optional<OrderStatusValue>& status,
                                               const QColor& accent) {
    if (isOneOf(status, {OrderStatus::delivered, OrderStatus::finalized}))
        return QColor::fromRgba(green);
    if (isOneOf(status, {OrderStatus::canceled, OrderStatus::failed})) return QColor::fromRgba(red);
    return accent;
}

QList<OrderHistoryBadge*> OrderHistoryItemCardWidget::badges() const {
    // The date label sits under the same parent but is of another type, so it is left out.
    return _marks->findChildren<OrderHistoryBadge*>(Qt::FindDirectChildrenOnly);
}

void OrderHistoryItemCardWidget::buildMarks() {
    QLayout* marks = _marks->layout();
    // Starts from nothing on each call. The old date label is deleted here too, which is why both
    // branches at the end assign _created.
    while (QLayoutItem* item = marks->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QColor accent = palette().color(QPalette::Highlight);
    QString kind;
    // A dine-in order at table 5 shows the word for table and 5; one without a table number falls
    // back to the name of its order type.
    if (_order.orderType == OrderType::dineIn && _order.tableNumber) {
        kind = Messages::text(QStringLiteral("table")) + QLatin1Char(' ') +
               QString::number(*_order.tableNumber);
    } else {
        kind = Messages::text(backendTextOf(_order.orderType).value_or(QString()));
    }
    marks->addWidget(new OrderHistoryBadge(kind, accent, _marks));
    const QString status = backendTextOf(_order.orderStatus).value_or(QString());
    // At most one of three marks follows the kind. With showStatus off, a cancelled order still
    // shows its status in red, while a delivered or failed one shows its item count if it has one.
    if (_showStatus) {
        marks->addWidget(new OrderHistoryBadge(Messages::text(status),
                                               statusColor(_order.orderStatus, accent), _marks));
    } else if (_order.orderStatus == OrderStatus::canceled) {
        marks->addWidget(
            new OrderHistoryBadge(Messages::text(status), QColor::fromRgba(red), _marks));
    } else if (_order.detailsCount) {
        const qint64 count = *_order.detailsCount;
        // 3 takes the plural word, 1 and 0 the singular.
        marks->addWidget(new OrderHistoryBadge(
            QString::number(count) + QLatin1Char(' ') +
                Messages::text(count > 1 ? QStringLiteral("items") : QStringLiteral("item")),
            accent, _marks));
    }
    if (_order.createdAt) {
        _created = new QLabel(createdText(), _marks);
        _created->setObjectName(QStringLiteral("historyCardCreated"));
        _created->setProperty("themeRole", QStringLiteral("hint"));
        _created->setFont(robotoRegular(12));
        marks->addWidget(_created);
    } else {
        _created = nullptr;
    }
    fitTitle();
}

// The title is cut to the room the amount leaves.
void OrderHistoryItemCardWidget::fitTitle() {
    const QFontMetrics metrics(_title->font());
    // Before the first layout the width may be 0, and cutting to that would leave no title, so a
    // wide stand-by value is used. Cutting starts from titleText() and not from the label, so a
    // widened card gets its lost letters back.
    const int room = _title->width() > 0 ? _title->width() : 10'000;
    _title->setText(metrics.elidedText(titleText(), Qt::ElideRight, room));
}

void OrderHistoryItemCardWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTitle();
}

void OrderHistoryItemCardWidget::changeEvent(QEvent* event) {
    // The accent badges follow a change of theme.
    if (event->type() == QEvent::PaletteChange) {
        // A badge keeps the colour it was built with. One that is neither green, red nor the
        // present accent holds the old accent, and that one is enough to rebuild the row; a
        // palette change that leaves the accent alone rebuilds nothing.
        const QColor accent = palette().color(QPalette::Highlight);
        bool stale = false;
        for (OrderHistoryBadge* badge : badges())
            if (badge->color() != QColor::fromRgba(green) &&
                badge->color() != QColor::fromRgba(red) && badge->color() != accent)
                stale = true;
        if (stale) buildMarks();
    }
    QWidget::changeEvent(event);
}

void OrderHistoryItemCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Accepted even when nothing opens, so the release does not travel on to the parent. Letting
    // go outside the card cancels the tap, and an order without an id has no route to open.
    event->accept();
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) ||
        !_order.id)
        return;
    // The order-details screen is opened from the history as a past order.
    Navigation::toNamed(RouteHelper::getOrderDetailsRoute(*_order.id));
}
