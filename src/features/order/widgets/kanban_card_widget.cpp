/*
 * Paints one order as a board card and turns mouse input into a tap or a drag. Painting normally
 * goes through a cached picture of the whole card, which refresh() and changeEvent() invalidate;
 * the ground below it comes from a pixmap shared between cards. A press starts a timer: a release
 * before it fires emits tapped, while its firing emits pickedUp, after which moves emit draggedTo
 * and the release emits dropped. The card moves nothing itself; it reports global positions to its
 * listeners.
 */
#include "features/order/widgets/kanban_card_widget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTimer>

#include "features/order/helpers/order_board_rules.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Sizes are in pixels, not points, to fit the fixed pixel rows that paintCard() lays out.
QFont kanbanFont(int pixelSize, QFont::Weight weight = QFont::Normal) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void kanbanPaintCardBase(QPainter& painter, const QRectF& frame, const QColor& color) {
    QPainterPath path;
    path.addRoundedRect(frame, 8, 8);
    // The faint shadow is the same shape one pixel lower and is painted first, so the card covers
    // all of it but a thin lower edge.
    painter.fillPath(path.translated(0, 1), QColor(0, 0, 0, 18));
    painter.fillPath(path, color);
}

// The shadow and the rounded card, the same for every card of a size and colour: drawn once,
// because large antialiased fills are the dearest part of a card.
QPixmap kanbanCardBase(QSize size, qreal ratio, const QColor& color) {
    // Everything that changes the pixels must be in the key. A white card of 220 x 92 at ratio 1
    // gives "kanbanCardBase_220x92@1_ffffffff".
    const QString key = QStringLiteral("kanbanCardBase_%1x%2@%3_%4")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio)
                            .arg(color.rgba(), 8, 16, QLatin1Char('0'));
    QPixmap base;
    if (QPixmapCache::find(key, &base)) return base;
    // The size is given in logical pixels: 220 x 92 at ratio 1.5 needs 330 x 138 real ones.
    // Setting the ratio afterwards lets the painting below go on in logical units.
    base = QPixmap((QSizeF(size) * ratio).toSize());
    base.setDevicePixelRatio(ratio);
    base.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is put in the cache and returned.
        QPainter painter(&base);
        painter.setRenderHint(QPainter::Antialiasing);
        kanbanPaintCardBase(painter, QRectF(QRect(QPoint(0, 0), size)).adjusted(2, 3, -2, -3),
                            color);
    }
    QPixmapCache::insert(key, base);
    return base;
}

}  // namespace

// `order` is moved into _order, so the later values are read from the member. Creation time,
// minutes and text are each derived from the one before, so the members must be declared in that
// order.
KanbanCardWidget::KanbanCardWidget(OrderModel order, quint64 stamp, QColor color, QDateTime now,
                                   QWidget* parent)
    : QWidget(parent),
      _order(std::move(order)),
      _stamp(stamp),
      _color(color),
      _createdMs(OrderBoardRules::createdAtMs(_order.createdAt)),
      _elapsedMinutes(OrderBoardRules::elapsedMinutesSince(_createdMs, now)),
      _elapsed(OrderBoardRules::elapsedText(_elapsedMinutes)),
      _longPress(new QTimer(this)) {
    setObjectName(QStringLiteral("kanbanCard_") +
                  (_order.id ? QString::number(*_order.id) : QString()));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(92);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _longPress->setSingleShot(true);
    _longPress->setInterval(longPressMs);
    connect(_longPress, &QTimer::timeout, this, [this] {
        // A timer event carries no pointer position, so the signal uses the last one stored by the
        // mouse handlers.
        if (!_pressed) return;
        // The copy that follows the pointer is the card as it stands, before its place fades.
        const QPixmap picture = grab();
        // From here on moves are reported as a drag and the release as a drop instead of a tap.
        _picked = true;
        Q_EMIT pickedUp(_order, picture, _lastGlobal);
        update();
    });
}

KanbanCardWidget::~KanbanCardWidget() = default;

// `stamp` stands for the order's content: with an equal stamp the order passed in is not looked
// at, so changed data must come with a new one. If just the minutes go from 4 to 5, the text is
// remade and the stored order stays.
void KanbanCardWidget::refresh(const OrderModel& order, quint64 stamp, const QDateTime& now) {
    const bool sameOrder = stamp == _stamp;
    const std::optional<qint64> createdMs =
        sameOrder ? _createdMs : OrderBoardRules::createdAtMs(order.createdAt);
    // The text is made again only when the minutes it counts have moved on.
    const std::optional<qint64> minutes = OrderBoardRules::elapsedMinutesSince(createdMs, now);
    if (minutes == _elapsedMinutes && sameOrder) return;
    if (!sameOrder) {
        _order = order;
        _stamp = stamp;
        _createdMs = createdMs;
    }
    _elapsedMinutes = minutes;
    _elapsed = OrderBoardRules::elapsedText(minutes);
    // Without this the repaint would show the old cached picture again.
    _picture.invalidate();
    update();
}

void KanbanCardWidget::changeEvent(QEvent* event) {
    // The picture holds colours taken from the palette, so it has to hear of changes that make it
    // outdated.
    _picture.invalidateOn(event);
    QWidget::changeEvent(event);
}

QSize KanbanCardWidget::sizeHint() const {
    return {220, 92};
}

void KanbanCardWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (_picked) {
        // The card's own place shows it faded while its copy follows the pointer.
        painter.setOpacity(0.3);
        // Painted directly, past the cache, so the faded look does not get into the stored
        // picture.
        paintCard(painter, false);
        return;
    }
    // Large antialiased fills are the dear part of a card; a copy of it is drawn cheaply.
    _picture.paint(painter, size(), devicePixelRatioF(),
                   [this](QPainter& picture) { paintCard(picture, true); });
}

// `onClearPicture` tells that the target is the fresh cached picture, where the shared ground can
// be copied in; otherwise the ground is drawn as shapes under the painter's current opacity.
void KanbanCardWidget::paintCard(QPainter& painter, bool onClearPicture) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QRectF frame = QRectF(rect()).adjusted(2, 3, -2, -3);
    if (onClearPicture) {
        painter.drawPixmap(0, 0,
                           kanbanCardBase(size(), painter.device()->devicePixelRatioF(),
                                          pal.color(QPalette::AlternateBase)));
    } else {
        kanbanPaintCardBase(painter, frame, pal.color(QPalette::AlternateBase));
    }
    // On a card of 220 x 92 the frame spans 2 to 218 and 3 to 89, so the content runs from 12 to
    // 208. The three rows of height 20 start at 11, 33 and 57, and the last ends at 77.
    const int left = int(frame.left()) + 10;
    const int right = int(frame.right()) - 10;
    int y = int(frame.top()) + 8;

    // The status colour as text, made legible on the card (indigo on a black card is not read).
    const QColor card = pal.color(QPalette::AlternateBase);
    painter.setFont(kanbanFont(14, QFont::Bold));
    painter.setPen(AppTheme::legibleOn(_color, card));
    painter.drawText(QRect(left, y, right - left, 20), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("#") + (_order.id ? QString::number(*_order.id) : QString()));
    const QString& elapsed = _elapsed;
    if (!elapsed.isEmpty()) {
        const QFont small = kanbanFont(11);
        // Laid out from the right edge: a text 30 wide takes 178 to 208 and the clock 162 to 176,
        // which leaves a gap of 2. With no text the clock is left out too.
        const int width = QFontMetrics(small).horizontalAdvance(elapsed);
        painter.setPen(pal.color(QPalette::PlaceholderText));
        painter.setFont(small);
        painter.drawText(QRect(right - width, y, width, 20), Qt::AlignVCenter, elapsed);
        painter.setFont(AppFonts::iconFont(13));
        painter.drawText(QRect(right - width - 16, y, 14, 20), Qt::AlignCenter,
                         MaterialIcons::timer);
    }
    y += 22;
    const QFont nameFont = kanbanFont(13, QFont::Medium);
    painter.setFont(nameFont);
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(QRect(left, y, right - left, 20), Qt::AlignVCenter,
                     QFontMetrics(nameFont).elidedText(OrderBoardRules::customerName(_order),
                                                       Qt::ElideRight, right - left));
    y += 24;
    const QString type = OrderBoardRules::typeLabel(_order.orderType);
    const QFont chipFont = kanbanFont(11, QFont::Medium);
    if (!type.isEmpty()) {
        // The 14 extra pixels make a margin of 7 on each side of the label.
        const int width = QFontMetrics(chipFont).horizontalAdvance(type) + 14;
        QPainterPath chip;
        chip.addRoundedRect(QRectF(left, y, width, 20), 6, 6);
        QColor tint = _color;
        tint.setAlphaF(0.12);
        painter.fillPath(chip, tint);
        painter.setFont(chipFont);
        // The label stands on the tint over the card, not on the bare card, so its legibility is
        // judged against the blend of the two.
        painter.setPen(AppTheme::legibleOn(_color, AppTheme::blended(tint, card)));
        painter.drawText(QRect(left, y, width, 20), Qt::AlignCenter, type);
    }
    if (_order.orderAmount) {
        const QFont amountFont = kanbanFont(12, QFont::DemiBold);
        painter.setFont(amountFont);
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(QRect(left, y, right - left, 20), Qt::AlignVCenter | Qt::AlignRight,
                         PriceConverter::convertPrice(*_order.orderAmount));
    }
}

void KanbanCardWidget::mousePressEvent(QMouseEvent* event) {
    // Other buttons start neither a tap nor a drag.
    if (event->button() != Qt::LeftButton) return;
    _pressed = true;
    _picked = false;
    _lastGlobal = event->globalPosition().toPoint();
    _longPress->start();
}

void KanbanCardWidget::mouseMoveEvent(QMouseEvent* event) {
    // Stored before the pick-up as well, so pickedUp reports where the pointer is by then and not
    // where it was pressed.
    _lastGlobal = event->globalPosition().toPoint();
    if (_picked) Q_EMIT draggedTo(_lastGlobal);
}

void KanbanCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_pressed) return;
    _pressed = false;
    // Stopped on every left release, so a short tap cannot turn into a pick-up afterwards.
    _longPress->stop();
    _lastGlobal = event->globalPosition().toPoint();
    if (_picked) {
        // The drag state is cleared and the full-strength repaint requested before the signal;
        // nothing of the card is touched after it.
        _picked = false;
        update();
        // The board may rebuild its columns, this card with them, once the drag is over.
        Q_EMIT dropped(_lastGlobal);
        return;
    }
    Q_EMIT tapped(_order);
}
