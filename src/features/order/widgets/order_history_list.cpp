/*
 * Turns past orders into card contents, holds them as list rows and paints them without a widget
 * for each order. The model works out a face per order when it arrives and leaves accent marks
 * without a colour; the delegate fills in the view's accent while painting, so a change of theme
 * needs no new faces. Height and painting both go through placeMarks with the same inner width,
 * which keeps the measured card equal to the drawn one. The delegate paints nothing until attached
 * has given it a view and its role colours.
 */
#include "features/order/widgets/order_history_list.h"

#include <QFontMetrics>
#include <QPainter>

#include "common/widgets/painted_pill.h"
#include "common/widgets/theme_role_colors.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// These measures are read by both cardHeight and paint, so a distance changed in one of them has
// to change in the other.
constexpr int cardPaddingX = 16;
constexpr int cardPaddingY = 12;
constexpr int cardRowSpacing = 8;
constexpr int cardRadius = 10;
constexpr int badgePaddingX = 8;
constexpr int badgePaddingY = 3;
constexpr int markSpacing = 6;

QFont badgeFont() {
    return robotoMedium(11);
}
QFont titleFont() {
    return robotoBold(15);
}
QFont createdFont() {
    return robotoRegular(12);
}
QFont iconFont() {
    return AppFonts::iconFont(20);
}

// Depends on the fonts alone, not on a row's text, so the first row is equally high on all cards.
int topRowHeight() {
    return std::max(QFontMetrics(iconFont()).height(), QFontMetrics(titleFont()).height());
}

// Where each mark (the badges, then the date) sits, from the marks' top-left corner; the marks
// wrap onto further rows when the card is narrow. The last entry's bottom is the marks' height.
struct MarkPlace final {
    QRect rect;
    // Stays 0 until the row is complete, as a later mark may be taller.
    int rowHeight = 0;
};

// With a width of 120, badges of 56 and 50 by 19 and a date of 60 by 15: the badges sit at x = 0
// and 62, the date would end at 118 + 60 = 178 and wraps to y = 19 + 6 = 25, and the height is 25
// + 15 = 40. No marks give an empty list and height 0.
QList<MarkPlace> placeMarks(const OrderHistoryCardFace& face, int width, int* height) {
    QList<QSize> sizes;
    const QFontMetrics badge(badgeFont());
    for (const OrderHistoryBadge& b : face.badges)
        sizes.append({badge.horizontalAdvance(b.text) + 2 * badgePaddingX,
                      badge.height() + 2 * badgePaddingY});
    // The date goes last and only when there is one; paint tells it from the badges by its index.
    if (!face.created.isEmpty()) {
        const QFontMetrics created(createdFont());
        sizes.append({created.horizontalAdvance(face.created), created.height()});
    }
    QList<MarkPlace> out;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int rowStart = 0;
    // Writes the final height back into each mark of the row, so it has to run before rowHeight is
    // reset for the next one.
    auto closeRow = [&] {
        for (qsizetype i = rowStart; i < out.size(); ++i) out[i].rowHeight = rowHeight;
    };
    for (const QSize& size : sizes) {
        // The test for x > 0 leaves a mark wider than the card on its row instead of opening an
        // empty one.
        if (x > 0 && x + size.width() > width) {
            closeRow();
            rowStart = int(out.size());
            x = 0;
            y += rowHeight + markSpacing;
            rowHeight = 0;
        }
        out.append({QRect(QPoint(x, y), size), 0});
        x += size.width() + markSpacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The last row has no wrap after it to close it.
    closeRow();
    *height = y + rowHeight;
    return out;
}

void paintBadge(QPainter& p, const QRect& where, const OrderHistoryBadge& badge) {
    paintTintedPill(p, where, badge.text, badge.color, badgeFont());
}

}  // namespace

// The accent is stored as it is given, without a check. The model passes an invalid colour on
// purpose, as a sign for the delegate to fill in its own.
OrderHistoryCardFace OrderHistoryCardFace::of(const OrderModel& order, bool showStatus,
                                              const QColor& accent) {
    OrderHistoryCardFace face;
    face.tableIcon = order.orderType == OrderType::dineIn;
    face.title = Messages::text(QStringLiteral("order_id")) + QStringLiteral(": #") +
                 (order.id ? QString::number(*order.id) : QString());
    if (order.orderAmount) face.amount = PriceConverter::convertPrice(*order.orderAmount);
    if (order.createdAt) face.created = DateConverter::dateTimeStringToDateTime(*order.createdAt);

    QString kind;
    // The number counts just for dine-in orders; dine-in without a table shows the name of the
    // type instead.
    if (order.orderType == OrderType::dineIn && order.tableNumber) {
        kind = Messages::text(QStringLiteral("table")) + QLatin1Char(' ') +
               QString::number(*order.tableNumber);
    } else {
        kind = Messages::text(backendTextOf(order.orderType).value_or(QString()));
    }
    // Added for every order, so a face has at least one badge.
    face.badges.append({kind, accent});
    const QString status = backendTextOf(order.orderStatus).value_or(QString());
    // The order of these tests decides the second badge: the status if it is asked for, else a
    // cancellation, else the item count. An order that matches none has the kind alone.
    if (showStatus) {
        face.badges.append({Messages::text(status), statusColor(order.orderStatus, accent)});
    } else if (order.orderStatus == OrderStatus::canceled) {
        face.badges.append({Messages::text(status), QColor::fromRgba(red)});
    } else if (order.detailsCount) {
        const qint64 count = *order.detailsCount;
        face.badges.append(
            {QString::number(count) + QLatin1Char(' ') +
                 Messages::text(count > 1 ? QStringLiteral("items") : QStringLiteral("item")),
             accent});
    }
    return face;
}

QColor OrderHistoryCardFace::statusColor(const std::optional<OrderStatusValue>& status,
                                         const QColor& accent) {
    if (isOneOf(status, {OrderStatus::delivered, OrderStatus::finalized}))
        return QColor::fromRgba(green);
    if (isOneOf(status, {OrderStatus::canceled, OrderStatus::failed})) return QColor::fromRgba(red);
    return accent;
}

OrderHistoryListModel::OrderHistoryListModel(QObject* parent) : QAbstractListModel(parent) {}

OrderHistoryListModel::~OrderHistoryListModel() = default;

// Brings the rows in line with the given list and tells the view as little as needed. With 10 rows
// and 20 orders whose first 10 are equal, rows 10 to 19 are inserted; a shorter list, a changed
// earlier order or another showStatus resets everything.
void OrderHistoryListModel::sync(const QList<OrderModel>& orders, bool showStatus) {
    // A next page keeps the rows before it: only the new ones are laid out.
    bool grows = showStatus == _showStatus && _orders.size() <= orders.size();
    // Ends at the first difference. The size test before it guarantees that orders[i] exists.
    for (qsizetype i = 0; grows && i < _orders.size(); ++i) grows = _orders[i] == orders[i];
    if (!grows) {
        beginResetModel();
        _orders = orders;
        _showStatus = showStatus;
        // _faces runs parallel to _orders, one face at the same index, so both must change
        // together between the begin and end calls.
        _faces.clear();
        for (const OrderModel& order : _orders)
            _faces.append(OrderHistoryCardFace::of(order, _showStatus, QColor()));
        endResetModel();
        return;
    }
    // An unchanged list sends no signal, and the view is left undisturbed.
    if (orders.size() == _orders.size()) return;
    // Qt wants the last row inclusive, and wants this call before the data grows.
    beginInsertRows({}, int(_orders.size()), int(orders.size() - 1));
    // The start index is taken once; _orders grows inside the loop.
    for (qsizetype i = _orders.size(); i < orders.size(); ++i) {
        _orders.append(orders[i]);
        _faces.append(OrderHistoryCardFace::of(orders[i], _showStatus, QColor()));
    }
    endInsertRows();
}

int OrderHistoryListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(_orders.size());
}

QVariant OrderHistoryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _orders.size()) return {};
    // The title serves as plain and accessible text. The delegate does not go through here but
    // reads the face directly.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return _faces.at(index.row()).title;
    return {};
}

// Holds a reference, so the model has to outlive the delegate.
OrderHistoryCardDelegate::OrderHistoryCardDelegate(const OrderHistoryListModel& model)
    : _model(model) {}

OrderHistoryCardDelegate::~OrderHistoryCardDelegate() = default;

void OrderHistoryCardDelegate::attached(QAbstractScrollArea* view) {
    // The QPointer turns null when the view is destroyed, and accent and paint then use fixed
    // colours.
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

QColor OrderHistoryCardDelegate::accent() const {
    return _view ? _view->palette().color(QPalette::Highlight) : QColor(Qt::black);
}

OrderHistoryCardFace OrderHistoryCardDelegate::face(int row) const {
    // A copy, so the stored face keeps its colourless marks for the next theme. Green and red are
    // valid colours and pass through untouched.
    OrderHistoryCardFace shown = _model.face(row);
    const QColor themeAccent = accent();
    for (OrderHistoryBadge& badge : shown.badges)
        if (!badge.color.isValid()) badge.color = themeAccent;
    return shown;
}

int OrderHistoryCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(grid)
    int marks = 0;
    if (index.isValid()) placeMarks(_model.face(index.row()), width - 2 * cardPaddingX, &marks);
    // A top row of 24 and marks of 40 give 24 + 24 + 8 + 40 = 96. An invalid index gives the
    // height of a card without marks.
    return 2 * cardPaddingY + topRowHeight() + cardRowSpacing + marks;
}

void OrderHistoryCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                     bool grid, bool hovered) const {
    Q_UNUSED(grid) Q_UNUSED(hovered)
    if (!index.isValid() || !_colors) return;
    const OrderHistoryCardFace shown = face(index.row());
    p.setPen(Qt::NoPen);
    p.setBrush(_view ? _view->palette().color(QPalette::AlternateBase) : QColor(Qt::white));
    p.drawRoundedRect(QRectF(card), cardRadius, cardRadius);

    const QRect inner = card.adjusted(cardPaddingX, cardPaddingY, -cardPaddingX, -cardPaddingY);
    const int top = topRowHeight();
    const QString glyph = shown.tableIcon ? MaterialIcons::restaurant : MaterialIcons::receipt;
    const QFontMetrics iconMetrics(iconFont());
    const QRect icon(inner.left(), inner.top(), iconMetrics.horizontalAdvance(glyph), top);
    p.setFont(iconFont());
    p.setPen(_colors->text(QStringLiteral("accentIcon")));
    p.drawText(icon, Qt::AlignLeft | Qt::AlignVCenter, glyph);

    const QFontMetrics titleMetrics(titleFont());
    // One past the last pixel, the edge from which the row is filled backwards. With inner
    // starting at 16 and 300 wide it is 316; an amount of 60 moves it to 256 - 8 = 248, and after
    // an icon of 20 the title runs from 44 for 204 pixels. The title never gets less than 40.
    int right = inner.right() + 1;
    if (!shown.amount.isEmpty()) {
        const int width = titleMetrics.horizontalAdvance(shown.amount);
        const QRect amount(right - width, inner.top(), width, top);
        p.setFont(titleFont());
        p.setPen(_colors->text(QStringLiteral("primaryText")));
        p.drawText(amount, Qt::AlignRight | Qt::AlignVCenter, shown.amount);
        right = amount.left() - cardRowSpacing;
    }
    // The title is cut to the room the amount leaves.
    const QRect title(icon.right() + 1 + cardRowSpacing, inner.top(),
                      std::max(40, right - icon.right() - 1 - cardRowSpacing), top);
    // Set again because without an amount the painter still holds the icon font.
    p.setFont(titleFont());
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(shown.title, Qt::ElideRight, title.width()));

    int marksHeight = 0;
    const QList<MarkPlace> places = placeMarks(shown, inner.width(), &marksHeight);
    const QPoint origin(inner.left(), inner.top() + top + cardRowSpacing);
    p.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < places.size(); ++i) {
        // Centres the mark in its row: a date 15 high in a row of 19 moves down by 2.
        QRect where = places[i].rect.translated(origin);
        where.translate(0, (places[i].rowHeight - where.height()) / 2);
        // Places past the badges belong to the date, following the order in placeMarks.
        if (i < shown.badges.size()) {
            paintBadge(p, where, shown.badges[i]);
        } else {
            p.setFont(createdFont());
            p.setPen(_colors->text(QStringLiteral("hint")));
            p.drawText(where, Qt::AlignLeft | Qt::AlignVCenter, shown.created);
        }
    }
}

QList<EntityCardDelegate::Action> OrderHistoryCardDelegate::actions(const QRect& card,
                                                                    const QModelIndex& index,
                                                                    bool grid) const {
    // A tap anywhere on the card opens the order; it has no other action.
    Q_UNUSED(card) Q_UNUSED(index) Q_UNUSED(grid)
    return {};
}
