/*
 * Shows one order as a card that can be tapped, long-pressed for a menu, or swiped sideways to
 * advance or cancel it. refresh compares the order's stamp, the facts and the minute shown, and
 * rebuilds only what they touch: texts and chips are measured once and kept, heightForWidth adds
 * them up, and the paint methods lay them out by the same sums, so the two must change together.
 * At rest the card is drawn through a cached picture, which has to be invalidated after a change
 * of look. The mouse handlers share the press, swipe and long-press flags and report through
 * signals; they do not change the order.
 */
#include "features/order/widgets/order_board_card_widget.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>

#include <limits>
#include <memory>
#include <vector>

#include "features/order/helpers/order_board_rules.h"
#include "helper/text/date_converter_helper.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// These heights and gaps are read both by heightForWidth and by the paint methods, so a change
// here moves the two together. The bare gaps of 4 and 6 are repeated in both places and must be
// changed by hand.
constexpr int cardPadding = 12;
constexpr int cardFirstLine = 20;
constexpr int cardChipRow = 22;
constexpr int cardNameLine = 20;
constexpr int cardTypeLine = 18;
constexpr int cardAddressLine = 16;
constexpr int cardMargin = 4;
// A long press opens the quick actions, as a right click does.
constexpr int cardLongPressMs = 500;
constexpr int cardSwipeStart = 12;

// The opacity replaces the alpha the colour came with; it is not multiplied into it.
QColor cardTint(QRgb rgb, double opacity) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(opacity);
    return c;
}

QColor cardTint(QColor c, double opacity) {
    c.setAlphaF(opacity);
    return c;
}

QFont cardFont(int pixelSize, QFont::Weight weight = QFont::Normal) {
    QFont font;
    // In pixels, as the line heights above are, so a text keeps fitting its line whatever the
    // point size of the system font.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// The width of a text in one of the cards' fonts. A board of hundreds of cards shows the same
// few texts ("12 min", "Online") and a poll changes some of them on many cards at once: each is
// measured once per font.
int cardTextWidth(const QFont& font, const QString& text) {
    struct Measured {
        QFont font;
        QFontMetrics metrics;
        QHash<QString, int> widths;
    };
    static std::vector<std::unique_ptr<Measured>> fonts;
    Measured* measured = nullptr;
    // A handful of fonts is in use, so a linear search by equality is enough. The list is static
    // and has no lock: it belongs to the GUI thread.
    for (const auto& known : fonts)
        if (known->font == font) measured = known.get();
    if (!measured) {
        // Clearing comes before the new entry is added, so the pointer taken from back() stays
        // valid to the end. The list is dropped once it holds 17 fonts, and a font's widths once
        // they pass 4096 texts, which keeps both bounded.
        if (fonts.size() > 16) fonts.clear();
        fonts.push_back(std::make_unique<Measured>(Measured{font, QFontMetrics(font), {}}));
        measured = fonts.back().get();
    }
    const auto known = measured->widths.constFind(text);
    if (known != measured->widths.constEnd()) return *known;
    if (measured->widths.size() > 4096) measured->widths.clear();
    const int width = measured->metrics.horizontalAdvance(text);
    measured->widths.insert(text, width);
    return width;
}

// A chip's width from its contents, with the metrics of its own font.
int cardChipWidth(const QFont& font, bool dot, bool icon, const QString& text) {
    // Must match the steps paintChips takes inside a chip: 6 before the contents, 10 for a dot, 16
    // for an icon, 2 before the text. An icon with a text 40 wide gives 8 + 16 + 42 + 6 = 72; an
    // icon alone gives 30.
    int width = 8;
    if (dot) width += 10;
    if (icon) width += 16;
    if (!text.isEmpty()) width += cardTextWidth(font, text) + 2;
    return width + 6;
}

// Never a minute of a real elapsed time: the card has no readable creation date.
constexpr qint64 cardNoMinute = std::numeric_limits<qint64>::min();

}  // namespace

OrderBoardCardWidget::OrderBoardCardWidget(OrderModel order, quint64 stamp, Facts facts,
                                           QWidget* parent)
    : QWidget(parent),
      _order(std::move(order)),
      _stamp(stamp),
      _facts(std::move(facts)),
      _next(OrderBoardRules::nextStatus(_order, _facts.selfDelivery)),
      _longPress(new QTimer(this)) {
    // The order matters: the minute is counted from the creation instant, and updateLook builds
    // the elapsed chip from the minute.
    readCreated();
    _minute = minuteShown(_facts.now);
    updateLook();
    setObjectName(swipeKey());
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setCursor(Qt::PointingHandCursor);
    // With this policy Qt delivers right clicks to mousePressEvent, where the menu is asked for.
    setContextMenuPolicy(Qt::PreventContextMenu);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The card's height depends on how its chips and address wrap, so the layout has to ask
    // heightForWidth rather than take one fixed height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _longPress->setSingleShot(true);
    _longPress->setInterval(cardLongPressMs);
    connect(_longPress, &QTimer::timeout, this, [this] {
        if (!_pressed || _swiping) return;
        // Set before the signal, so the release that ends this press is not also taken for a tap.
        _longPressed = true;
        Q_EMIT menuRequested(mapToGlobal(_pressPos));
    });
}

OrderBoardCardWidget::~OrderBoardCardWidget() = default;

QString OrderBoardCardWidget::swipeKey() const {
    // A missing id or status leaves its place empty: order 42 without a status is
    // "order_swipe_42_". refresh sets the name again when either part changes.
    return QStringLiteral("order_swipe_") + (_order.id ? QString::number(*_order.id) : QString()) +
           QLatin1Char('_') + backendTextOf(_order.orderStatus).value_or(QString());
}

bool OrderBoardCardWidget::canSwipe() const {
    // One possible direction is enough to let the card move both ways; the impossible side shows
    // grey and its release does nothing.
    return _next.has_value() || OrderBoardRules::isOpen(_order);
}

void OrderBoardCardWidget::refresh(const OrderModel& order, quint64 stamp, Facts facts) {
    // Taken first, because the facts are moved from further down. An equal stamp means the order
    // itself is not looked at, so a changed order that kept its stamp would go unnoticed.
    const bool sameLook = facts.sameLook(_facts);
    if (stamp == _stamp && sameLook) {
        const qint64 minute = minuteShown(facts.now);
        _facts.now = std::move(facts.now);
        // The same order within the same minute: nothing on the card changes.
        if (minute == _minute) return;
        // Only the elapsed time and the late mark move on with the clock.
        _minute = minute;
        // The old height has to be read before the chips change; it decides below whether the
        // layout is troubled at all.
        const int before = heightForWidth(width());
        // The other chips do not count the time: the elapsed one, the last, is made again alone.
        std::optional<Chip> elapsed = elapsedChip(_chipsHint);
        // Replacing in place needs an elapsed chip both before and after. If it appears or
        // disappears, the row is built anew so that _elapsedChipLast stays true to the list.
        if (_elapsedChipLast && elapsed)
            _chips.last() = std::move(*elapsed);
        else
            updateChips(palette().color(QPalette::PlaceholderText));
        // A longer time, such as one that gains a digit, or the bolder late text can push a chip
        // to another row, so the remembered height no longer holds.
        _cachedWidth = -1;
        _picture.invalidate();
        if (heightForWidth(width()) != before) updateGeometry();
        update();
        return;
    }
    // Compared while _order is still the old one; the object name is made from just these two
    // values.
    const bool sameShape = order.orderStatus == _order.orderStatus && order.id == _order.id;
    const int before = heightForWidth(width());
    if (stamp != _stamp) {
        _order = order;
        _stamp = stamp;
        readCreated();
    }
    _facts = std::move(facts);
    _minute = minuteShown(_facts.now);
    updateLook();
    // Without this paintEvent would go on copying the card as it looked before.
    _picture.invalidate();
    if (!sameShape) setObjectName(swipeKey());
    if (heightForWidth(width()) != before) updateGeometry();
    update();
}

void OrderBoardCardWidget::readCreated() {
    // The creation text is parsed here, once per order that came, so that a tick of the clock
    // needs only a subtraction from the instant.
    _createdMs = OrderBoardRules::createdAtMs(_order.createdAt);
}

qint64 OrderBoardCardWidget::minuteShown(const QDateTime& now) const {
    // The whole minutes the elapsed chip and the late mark are counted in.
    return OrderBoardRules::elapsedMinutesSince(_createdMs, now).value_or(cardNoMinute);
}

// Works out again what the order and the facts decide. _order, _facts and _minute must be up to
// date before the call, since the chips read all three. It does not touch the picture or the
// layout; refresh sees to those.
void OrderBoardCardWidget::updateLook() {
    _next = OrderBoardRules::nextStatus(_order, _facts.selfDelivery);
    const ConfigModel* config = ServerConfig::current();
    const std::optional<QString> format = config ? config->timeformat : std::nullopt;
    // The date is formatted again only when its source text or the configured time format changes.
    // Without a configuration the format counts as absent, so the arrival of one that sets a
    // format also triggers it.
    if (_dateSource != _order.createdAt || _dateFormat != format) {
        _dateSource = _order.createdAt;
        _dateFormat = format;
        _dateText = _order.createdAt ? DateConverter::dateTimeStringToDateTime(*_order.createdAt)
                                     : QString();
    }
    const QString address =
        _order.deliveryAddress ? _order.deliveryAddress->address.value_or(QString()) : QString();
    // A width of -1 stands for no address, and heightForWidth then leaves out its lines. The font
    // must stay the one paintCustomerLines draws the address in, or the line count would be judged
    // by the wrong width.
    if (address != _addressSource || _addressWidth < 0) {
        _addressSource = address;
        _addressWidth =
            address.isEmpty() ? -1 : QFontMetrics(cardFont(12)).horizontalAdvance(address);
    }
    updateChips(palette().color(QPalette::PlaceholderText));
    _cachedWidth = -1;
}

void OrderBoardCardWidget::updateChips(const QColor& hint) {
    // Remembered so that paintChips can tell when the palette's hint colour has moved on from the
    // one these chips were made with.
    _chipsHint = hint;
    _chips.clear();
    const QFont regular = cardFont(11, QFont::Normal);
    const QFont medium = cardFont(11, QFont::Medium);
    const auto add = [this, &regular, &medium](Chip chip) {
        // Bold chips are drawn in the medium weight, so they are measured in it too.
        chip.width = cardChipWidth(chip.bold ? medium : regular, chip.dot.has_value(),
                                   !chip.icon.isEmpty(), chip.text);
        _chips.append(std::move(chip));
    };
    const QColor chipBackground = cardTint(hint, 0.10);
    if (const auto origin = OrderBoardRules::originInfo(_order, _facts.vendorCreated)) {
        Chip chip;
        chip.foreground = QColor::fromRgba(origin->color);
        chip.background = chipBackground;
        if (origin->isMarketplace) {
            chip.dot = QColor::fromRgba(origin->color);
            chip.text = origin->label;
            const QString display = _order.ifoodDisplayId.value_or(QString());
            if (!display.isEmpty()) chip.text += QStringLiteral(" #") + display;
        } else {
            chip.icon = origin->icon == OrderOriginInfo::Icon::globe ? MaterialIcons::globe
                                                                     : MaterialIcons::motorcycle;
            chip.text = QStringLiteral("Online");
        }
        add(std::move(chip));
    }
    if (_order.isGuest.value_or(false)) {
        // On a narrow board only the icon is left, and the chip shrinks to 30 pixels.
        add({MaterialIcons::personOff, _facts.narrow ? QString() : QStringLiteral("Sem login"),
             hint, chipBackground, std::nullopt, false});
    }
    _elapsedChipLast = false;
    // The elapsed chip has to stay last: refresh replaces the last entry alone when the minute
    // changes.
    if (std::optional<Chip> elapsed = elapsedChip(hint)) {
        _chips.append(std::move(*elapsed));
        _elapsedChipLast = true;
    }
}

std::optional<OrderBoardCardWidget::Chip> OrderBoardCardWidget::elapsedChip(
    const QColor& hint) const {
    // The minutes the card counts from its own instant of the order's creation.
    const std::optional<qint64> minutes =
        _minute == cardNoMinute ? std::nullopt : std::optional<qint64>(_minute);
    const QString elapsed = OrderBoardRules::elapsedText(minutes);
    if (elapsed.isEmpty()) return std::nullopt;
    Chip chip;
    if (OrderBoardRules::isLateAfter(_order, minutes)) {
        const QColor red = QColor::fromRgba(0xFFD93A2B);
        chip = {MaterialIcons::warning, elapsed, red, cardTint(red, 0.08), std::nullopt, true};
    } else {
        chip = {MaterialIcons::timer, elapsed, hint, cardTint(hint, 0.10), std::nullopt, false};
    }
    chip.width = cardChipWidth(cardFont(11, chip.bold ? QFont::Medium : QFont::Normal),
                               chip.dot.has_value(), !chip.icon.isEmpty(), chip.text);
    return chip;
}

int OrderBoardCardWidget::heightForWidth(int width) const {
    if (width == _cachedWidth) return _cachedHeight;
    // The fixed part comes to 100: margins 8, padding 24, then 20 + 6 + 20 + 4 + 18 for the lines
    // and their gaps. One row of chips adds 28, two add 54.
    int height =
        2 * cardMargin + 2 * cardPadding + cardFirstLine + 6 + cardNameLine + 4 + cardTypeLine;
    // The 4 is the 3 pixel status edge plus one for QRect's inclusive right side. A card 320 wide
    // leaves 284, the same span as paintChips has between left and right.
    const int chipWidth = std::max(40, width - 2 * cardMargin - 2 * cardPadding - 4);
    int rows = 0;
    int x = 0;
    for (const Chip& chip : _chips) {
        // Three chips of 120 in 284: the second ends at 246 and fits, the third would end at 372
        // and opens a second row. A chip wider than the row does not wrap when it is first in it,
        // so no empty row is counted.
        if (rows == 0 || (x > 0 && x + chip.width > chipWidth)) {
            ++rows;
            x = 0;
        }
        x += chip.width + 6;
    }
    if (rows > 0) height += 6 + rows * cardChipRow + (rows - 1) * 4;
    if (_order.orderType == OrderType::delivery && _addressWidth >= 0) {
        const int textWidth = std::max(40, width - 2 * cardMargin - 2 * cardPadding - 3);
        const int lines = _addressWidth > textWidth ? 2 : 1;
        height += 4 + lines * cardAddressLine;
    }
    _cachedWidth = width;
    _cachedHeight = height;
    return height;
}

QSize OrderBoardCardWidget::sizeHint() const {
    // Before the card has a width, 320 is assumed.
    const int w = width() > 0 ? width() : 320;
    return {w, heightForWidth(w)};
}

void OrderBoardCardWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The chips may wrap at the new width, which changes the card's height.
    if (event->oldSize().width() != width() &&
        heightForWidth(width()) != heightForWidth(event->oldSize().width()))
        updateGeometry();
}

void OrderBoardCardWidget::paintSwipeBackground(QPainter& painter, const QRect& area) const {
    // A card pushed right uncovers its left side, so the cancel label sits there; pushed left, it
    // uncovers the next status on the right. The colours follow the conditions of
    // mouseReleaseEvent: grey means that letting go will do nothing.
    const bool towardsCancel = _offset > 0;
    QColor color;
    QString icon;
    QString text;
    if (towardsCancel) {
        color = OrderBoardRules::isOpen(_order) ? QColor::fromRgba(0xFFC62828)
                                                : QColor::fromRgba(OrderBoardRules::greyColor);
        icon = MaterialIcons::cancel;
        text = QStringLiteral("Cancelar");
    } else {
        color = _next ? QColor::fromRgba(OrderBoardRules::statusInfo(_next, _order.orderType).color)
                      : QColor::fromRgba(OrderBoardRules::greyColor);
        icon = MaterialIcons::arrowBack;
        if (_next) text = OrderBoardRules::statusInfo(_next, _order.orderType).label;
    }
    QPainterPath path;
    path.addRoundedRect(area, 10, 10);
    painter.fillPath(path, color);
    painter.setPen(AppTheme::textOn(color));
    const QRect inner = area.adjusted(16, 0, -16, 0);
    const QFont iconFont = AppFonts::iconFont(20);
    const QFont textFont = cardFont(13, QFont::Bold);
    const int textWidth = QFontMetrics(textFont).horizontalAdvance(text);
    if (towardsCancel) {
        painter.setFont(iconFont);
        painter.drawText(QRect(inner.left(), inner.top(), 22, inner.height()), Qt::AlignCenter,
                         icon);
        painter.setFont(textFont);
        painter.drawText(QRect(inner.left() + 26, inner.top(), textWidth + 2, inner.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text);
    } else {
        painter.setFont(textFont);
        painter.drawText(
            QRect(inner.right() - textWidth - 2, inner.top(), textWidth + 2, inner.height()),
            Qt::AlignVCenter | Qt::AlignRight, text);
        painter.setFont(iconFont);
        // The icon goes to the left of the label. With a label 70 wide the icon ends 76 from the
        // inner right edge and the label begins at 72; without a label the icon moves to the edge
        // itself.
        const int iconRight = text.isEmpty() ? inner.right() : inner.right() - textWidth - 6;
        painter.drawText(QRect(iconRight - 22, inner.top(), 22, inner.height()), Qt::AlignCenter,
                         icon);
    }
}

void OrderBoardCardWidget::changeEvent(QEvent* event) {
    // paintChips notices a new hint colour only when it runs, and a valid picture keeps it from
    // running, so the picture must hear of such changes here.
    _picture.invalidateOn(event);
    QWidget::changeEvent(event);
}

void OrderBoardCardWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // While it is swiped the card moves at every step: it is drawn as it goes.
    if (_offset != 0) {
        // The picture is left alone here, so it holds only the card at rest and can be used again
        // once the card springs back.
        paintCard(painter);
        return;
    }
    // Large antialiased fills and a dozen texts make a card dear to draw; its copy is not.
    _picture.paint(painter, size(), devicePixelRatioF(),
                   [this](QPainter& picture) { paintCard(picture); });
}

void OrderBoardCardWidget::paintCard(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor accent = pal.color(QPalette::Highlight);
    const QColor cardColor = pal.color(QPalette::AlternateBase);
    const OrderStatusInfo status =
        OrderBoardRules::statusInfo(_order.orderStatus, _order.orderType);

    const QRect outer = rect().adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin);
    // The background stays where the card was and goes first; the card is then drawn over it,
    // shifted by the offset.
    if (_offset != 0) paintSwipeBackground(painter, outer);
    const QRect frame = outer.translated(_offset, 0);

    // A light shadow, then the card with its status edge.
    QPainterPath shadow;
    shadow.addRoundedRect(QRectF(frame).translated(0, 1.5), 10, 10);
    painter.fillPath(shadow, cardTint(QColor(Qt::black), 0.06));
    QPainterPath shape;
    shape.addRoundedRect(frame, 10, 10);
    painter.fillPath(shape, cardColor);
    if (_facts.selected) painter.fillPath(shape, cardTint(accent, 0.07));
    painter.save();
    // The clip makes the straight 3 pixel edge follow the rounded corners; restore lifts it again
    // before the texts are drawn.
    painter.setClipPath(shape);
    painter.fillRect(QRect(frame.left(), frame.top(), 3, frame.height()),
                     cardTint(status.color, 0.65));
    painter.restore();

    const int left = frame.left() + 3 + cardPadding;
    const int right = frame.right() - cardPadding;
    int y = frame.top() + cardPadding;

    // Each step answers the y where the next begins. With one row of chips and no address, y runs
    // 16, 36, 64 and ends at 112; padding and margin below make 128, which is what heightForWidth
    // gives.
    y = paintFirstLine(painter, left, right, y, status);
    y = paintChips(painter, left, right, y);
    paintCustomerLines(painter, left, right, y);
}

// The number, the creation date and the status badge; answers the top of what follows.
int OrderBoardCardWidget::paintFirstLine(QPainter& painter, int left, int right, int y,
                                         const OrderStatusInfo& status) const {
    const QPalette& pal = palette();
    const QColor hint = pal.color(QPalette::PlaceholderText);
    const QColor body = pal.color(QPalette::WindowText);
    const QColor statusColor = QColor::fromRgba(status.color);
    const QFont idFont = cardFont(14, QFont::Bold);
    const QString idText =
        QStringLiteral("#") + (_order.id ? QString::number(*_order.id) : QString());
    const int idWidth = QFontMetrics(idFont).horizontalAdvance(idText);
    painter.setFont(idFont);
    painter.setPen(body);
    painter.drawText(QRect(left, y, idWidth + 2, cardFirstLine), Qt::AlignVCenter, idText);
    const QFont badgeFont = cardFont(11, QFont::DemiBold);
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(status.label) + 16;
    const QRect badge(right - badgeWidth, y, badgeWidth, cardFirstLine);
    QPainterPath badgePath;
    badgePath.addRoundedRect(badge, 6, 6);
    const QColor badgeTint = cardTint(status.color, 0.12);
    // The tint lets the card show through, so the label's legibility is judged against the blend
    // of both and not against the tint alone.
    painter.fillPath(badgePath, badgeTint);
    painter.setFont(badgeFont);
    painter.setPen(AppTheme::legibleOn(
        statusColor, AppTheme::blended(badgeTint, pal.color(QPalette::AlternateBase))));
    painter.drawText(badge, Qt::AlignCenter, status.label);
    const QString& date = _dateText;
    const QFont smallFont = cardFont(11);
    painter.setFont(smallFont);
    painter.setPen(hint);
    const int dateLeft = left + idWidth + 8;
    // The date gets what is left between number and badge, with 8 pixels on either side. When
    // nothing is left the width stops at 0 rather than going negative.
    const int dateWidth = std::max(0, badge.left() - 8 - dateLeft);
    painter.drawText(QRect(dateLeft, y, dateWidth, cardFirstLine), Qt::AlignVCenter,
                     QFontMetrics(smallFont).elidedText(date, Qt::ElideRight, dateWidth));
    y += cardFirstLine;
    return y;
}

// Origin, guest and elapsed time, wrapping onto more rows when the card is narrow.
int OrderBoardCardWidget::paintChips(QPainter& painter, int left, int right, int y) {
    // Chips rebuilt for a new hint differ in colour only, so their widths and the remembered
    // height still hold.
    const QColor hint = palette().color(QPalette::PlaceholderText);
    // The theme may have changed since the chips were worked out.
    if (hint != _chipsHint) updateChips(hint);
    if (!_chips.isEmpty()) {
        y += 6;
        int x = left;
        for (const Chip& chip : _chips) {
            const int width = chip.width;
            // The same wrapping rule as in heightForWidth; a difference would draw rows the card
            // has no height for.
            if (x > left && x + width > right) {
                x = left;
                y += cardChipRow + 4;
            }
            const QRect box(x, y, width, cardChipRow);
            QPainterPath chipPath;
            chipPath.addRoundedRect(box, 6, 6);
            painter.fillPath(chipPath, chip.background);
            int cx = x + 6;
            if (chip.dot) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(*chip.dot);
                // The dot is 8 wide, and the step of 10 after it leaves a gap of 2.
                painter.drawEllipse(QPoint(cx + 4, y + cardChipRow / 2), 4, 4);
                painter.setBrush(Qt::NoBrush);
                cx += 10;
            }
            // Needed after a dot too, which leaves the painter without a pen, and text drawn then
            // would not show.
            painter.setPen(chip.foreground);
            if (!chip.icon.isEmpty()) {
                painter.setFont(AppFonts::iconFont(14));
                painter.drawText(QRect(cx, y, 16, cardChipRow), Qt::AlignCenter, chip.icon);
                cx += 16;
            }
            if (!chip.text.isEmpty()) {
                painter.setFont(cardFont(11, chip.bold ? QFont::Medium : QFont::Normal));
                painter.drawText(QRect(cx + 2, y, box.right() - cx, cardChipRow), Qt::AlignVCenter,
                                 chip.text);
            }
            x += width + 6;
        }
        y += cardChipRow;
    }
    return y;
}

// The customer, the order's type and a delivery's address.
void OrderBoardCardWidget::paintCustomerLines(QPainter& painter, int left, int right, int y) const {
    const QPalette& pal = palette();
    const QColor hint = pal.color(QPalette::PlaceholderText);
    const QColor body = pal.color(QPalette::WindowText);
    y += 6;
    const QFont nameFont = cardFont(13, QFont::Medium);
    painter.setFont(nameFont);
    painter.setPen(body);
    painter.drawText(QRect(left, y, right - left, cardNameLine), Qt::AlignVCenter,
                     QFontMetrics(nameFont).elidedText(OrderBoardRules::customerName(_order),
                                                       Qt::ElideRight, right - left));
    y += cardNameLine + 4;
    // Any type other than delivery and pos, a missing one included, gets the storefront.
    const QString typeIcon = _order.orderType == OrderType::delivery ? MaterialIcons::motorcycle
                             : _order.orderType == OrderType::pos    ? MaterialIcons::pointOfSale
                                                                     : MaterialIcons::storefront;
    painter.setPen(hint);
    painter.setFont(AppFonts::iconFont(15));
    painter.drawText(QRect(left, y, 18, cardTypeLine), Qt::AlignCenter, typeIcon);
    painter.setFont(cardFont(12));
    painter.drawText(QRect(left + 22, y, right - left - 22, cardTypeLine), Qt::AlignVCenter,
                     OrderBoardRules::cardTypeText(_order));
    y += cardTypeLine;
    const QString address =
        _order.deliveryAddress ? _order.deliveryAddress->address.value_or(QString()) : QString();
    if (_order.orderType == OrderType::delivery && !address.isEmpty()) {
        y += 4;
        const QFont addressFont = cardFont(12);
        const QFontMetrics metrics(addressFont);
        const int width = right - left;
        painter.setFont(addressFont);
        painter.setPen(hint);
        if (_addressWidth <= width) {
            painter.drawText(QRect(left, y, width, cardAddressLine), Qt::AlignVCenter, address);
        } else {
            // Two lines at most: the first breaks at a word, the second is cut with an ellipsis.
            int cut = address.size();
            // Steps back to the previous space until the line fits: "Rua das Flores 120" is tried
            // whole, then as "Rua das Flores", then as "Rua das". With no space left after the
            // first character it gives up one character at a time, so the loop always ends.
            while (cut > 0 && metrics.horizontalAdvance(address.left(cut)) > width) {
                const int space = address.lastIndexOf(QLatin1Char(' '), cut - 1);
                cut = space > 0 ? space : cut - 1;
            }
            painter.drawText(QRect(left, y, width, cardAddressLine), Qt::AlignVCenter,
                             address.left(cut));
            painter.drawText(QRect(left, y + cardAddressLine, width, cardAddressLine),
                             Qt::AlignVCenter,
                             metrics.elidedText(address.mid(cut).trimmed(), Qt::ElideRight, width));
        }
    }
}

void OrderBoardCardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        Q_EMIT menuRequested(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // The flags start afresh with each left press, so a long press whose release went elsewhere
    // does not block the next one.
    _pressed = true;
    _swiping = false;
    _longPressed = false;
    _pressPos = event->position().toPoint();
    _longPress->start();
}

void OrderBoardCardWidget::mouseMoveEvent(QMouseEvent* event) {
    // Once the menu has been asked for, the rest of the press no longer moves the card.
    if (!_pressed || _longPressed) return;
    const int dx = event->position().toPoint().x() - _pressPos.x();
    // A shift of 11 pixels still ends as a tap; at 12 the swipe begins and stops the timer, so no
    // menu opens in the middle of it. On a card that cannot be swiped the timer runs on.
    if (!_swiping && std::abs(dx) >= cardSwipeStart && canSwipe()) {
        _swiping = true;
        _longPress->stop();
    }
    if (_swiping) {
        _offset = dx;
        update();
    }
}

void OrderBoardCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_pressed) return;
    _pressed = false;
    _longPress->stop();
    if (_longPressed) return;
    if (!_swiping) {
        Q_EMIT tapped();
        return;
    }
    // Kept aside because the member is cleared before the signals go out: whatever a receiver
    // does, it finds the card at rest, and nothing of the card is read after the signal.
    const int offset = _offset;
    // Whatever the swipe did, the card springs back into the list.
    _swiping = false;
    _offset = 0;
    update();
    // About a third of the width: a card 320 wide needs 112 pixels. At -112 it advances if there
    // is a next status, at 112 it asks to cancel if the order is open, and anything shorter only
    // springs back.
    const int threshold = width() * 35 / 100;
    if (offset <= -threshold && _next) {
        Q_EMIT swipedToAdvance();
    } else if (offset >= threshold && OrderBoardRules::isOpen(_order)) {
        Q_EMIT swipedToCancel();
    }
}
