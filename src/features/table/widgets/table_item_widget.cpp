/*
 * Paints a restaurant table as one custom-drawn tile and turns mouse input into signals. setTable
 * turns the table into a TableTileContent, and painting, tooltips and shownTexts all read that
 * stored content. Only the elapsed time is worked out afresh at each paint, from the order's
 * creation time and the clock, which is why a timer repaints the tile. A press runs through
 * _pressed and the _hold timer and ends as a tap, a long press or nothing.
 */
#include "features/table/widgets/table_item_widget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/helpers/table_floor_rules.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/messages.h"

namespace {

// These are pixels. The two badge values feed badgeRect, so a change moves both the drawn badge
// and its tooltip area.
constexpr int tileRadius = 12;
constexpr int badgeSize = 20;
constexpr int badgeInset = 3;
const QString waiterTip =
    QStringLiteral("Pagamento salvo pelo garçom - aguardando o caixa conferir e finalizar");

// One line of the tile's centred column.
struct TileRow {
    // The flags choose how paintContent draws the row: a chip with its glyph at the top left, a
    // centred pair of glyph and text, or, with neither, centred text that is elided.
    TileRow(QString t, QFont f, QColor c = Qt::white, bool isChip = false, QString g = QString())
        : text(std::move(t)), font(std::move(f)), colour(c), chip(isChip), glyph(std::move(g)) {}
    QString text;
    QFont font;
    QColor colour;
    // A dark chip behind the text (the note), two lines at most.
    bool chip;
    // A glyph drawn before the text.
    QString glyph;
};

QFont textFont(int pixelSize, bool bold = false) {
    return bold ? robotoBold(pixelSize) : robotoRegular(pixelSize);
}

}  // namespace

TableItemWidget::TableItemWidget(TableItemOptions options, QWidget* parent)
    : QWidget(parent), _options(options) {
    setObjectName(QStringLiteral("tableTile"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _repaint = new QTimer(this);
    _repaint->setObjectName(QStringLiteral("tableTileRepaint"));
    _repaint->setInterval(_options.repaintMs);
    // update has several overloads, so qOverload picks the one without arguments.
    connect(_repaint, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    _repaint->start();
    _hold = new QTimer(this);
    _hold->setSingleShot(true);
    _hold->setInterval(_options.longPressMs);
    // Fires once if the button is still held. Clearing _pressed here makes the release that
    // follows end without tapped, so one press never gives both signals. The signal goes out last,
    // when the state is already settled for its receivers.
    connect(_hold, &QTimer::timeout, this, [this] {
        if (!_pressed) return;
        _longFired = true;
        _pressed = false;
        update();
        Q_EMIT longPressed();
    });
}

TableItemWidget::~TableItemWidget() = default;

// A null table gives a default content. The content is built before the pointer is moved into
// _table, because it reads the table through that pointer.
void TableItemWidget::setTable(std::shared_ptr<RestaurantTableModel> table, double paid,
                               bool waiterSaved) {
    TableTileContent content =
        table ? TableTileContent::of(*table, paid, waiterSaved) : TableTileContent();
    // Stored even when the content is equal, since elapsedText reads the order from _table and
    // must not keep using the previous object.
    _table = std::move(table);
    if (content == _content) return;
    _content = std::move(content);
    update();
}

// Checks the table and its order as well as the content, because either pointer may be null.
QString TableItemWidget::elapsedText() const {
    if (!_content.showsOrder || !_table || !_table->currentOrder) return QString();
    return TableFloorRules::tileElapsed(_table->currentOrder->createdAt.dateTime, Clock::now());
}

// Follows the same branches and order as the rows of paintContent, so a row added there has to be
// added here too.
QStringList TableItemWidget::shownTexts() const {
    QStringList out{_content.title};
    if (_content.customer) out.append(*_content.customer);
    if (_content.note) out.append(*_content.note);
    if (_content.showsOrder) {
        out << _content.itemsLine << _content.totalLine;
        if (_content.paidLine) out.append(*_content.paidLine);
        out.append(elapsedText());
    } else {
        out.append(_content.label);
    }
    return out;
}

// Gives a corner's badge square in widget coordinates. On a tile 140 wide the right-hand badges
// start at 140 - 3 - 20 = 117. paintBadges and toolTipAt both use it, so a tooltip stays over its
// badge when the tile is resized.
QRect TableItemWidget::badgeRect(Qt::Corner corner) const {
    const int right = width() - badgeInset - badgeSize;
    const int bottom = height() - badgeInset - badgeSize;
    switch (corner) {
        case Qt::TopLeftCorner:
            return {badgeInset, badgeInset, badgeSize, badgeSize};
        case Qt::TopRightCorner:
            return {right, badgeInset, badgeSize, badgeSize};
        case Qt::BottomRightCorner:
            return {right, bottom, badgeSize, badgeSize};
        case Qt::BottomLeftCorner:
            return {badgeInset, bottom, badgeSize, badgeSize};
    }
    return {};
}

// The hit area is the badge's whole square, not just the circle drawn in it. The group badge has
// no tooltip.
QString TableItemWidget::toolTipAt(const QPoint& point) const {
    if (_content.syncError && badgeRect(Qt::TopLeftCorner).contains(point))
        return *_content.syncError;
    if (_content.waiterBadge && badgeRect(Qt::BottomRightCorner).contains(point)) return waiterTip;
    return QString();
}

void TableItemWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the antialiased edge inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), tileRadius, tileRadius);
    QColor fill = QColor::fromRgba(_content.colour);
    if (_pressed) fill = fill.darker(115);
    painter.fillPath(shape, fill);
    // The clip keeps the rows within the rounded shape. It is lifted before the badges, which are
    // painted last and so lie over the content.
    painter.setClipPath(shape);
    paintContent(painter, rect().adjusted(6, 6, -6, -6));
    painter.setClipping(false);
    paintBadges(painter);
}

// Works in three steps: collect the rows, measure them, then draw them from the top in a
// coordinate system that is moved and, if needed, shrunk. Rows never wrap, apart from the note's
// chip.
void TableItemWidget::paintContent(QPainter& painter, const QRect& area) const {
    QList<TileRow> rows;
    // An order adds several rows below, so the icon gives up some height.
    const int iconSize = _content.showsOrder ? 22 : 30;
    rows.append(TileRow(_content.icon, AppFonts::iconFont(iconSize)));
    rows.append(TileRow(_content.title, textFont(_content.smallTitle ? 14 : 22, true)));
    if (_content.customer) rows.append(TileRow(*_content.customer, textFont(11)));
    if (_content.note)
        rows.append(TileRow(*_content.note, textFont(10), Qt::white, true, MaterialIcons::note));
    if (_content.showsOrder) {
        rows.append(TileRow(_content.itemsLine, textFont(11)));
        rows.append(TileRow(_content.totalLine, textFont(13, true)));
        if (_content.paidLine)
            rows.append(TileRow(*_content.paidLine, textFont(11), QColor(0xFFC8E6C9)));
        rows.append(TileRow(elapsedText(), textFont(11), Qt::white, false, MaterialIcons::timer));
    } else {
        rows.append(TileRow(_content.label, textFont(12, true)));
    }
    // Natural heights first: the column is scaled down as a whole when it does not fit.
    const int naturalWidth = area.width();
    QList<int> heights;
    int total = 0;
    for (const TileRow& row : rows) {
        const QFontMetrics metrics(row.font);
        // Estimates the note's lines from its width. With 128 available, a text of 90 gives 1 + 90
        // / 104 = 1 line and one of 150 gives 2, which is also the cap. The extra 6 is the 3
        // pixels of padding above and below the text, and max avoids a division by zero on a very
        // narrow tile.
        const int h = row.chip ? std::min(2, 1 + int(metrics.horizontalAdvance(row.text) /
                                                     std::max(1, naturalWidth - 24))) *
                                         metrics.height() +
                                     6
                               : metrics.height();
        heights.append(h);
        total += h + 2;
    }
    // Only ever shrinks. Rows totalling 160 in a height of 128 give 0.8, while rows that fit keep
    // 1.0 and are centred vertically.
    const double scale = total > area.height() ? double(area.height()) / total : 1.0;
    painter.save();
    // Puts x = 0 on the centre line, so every row below is laid out symmetrically around zero.
    painter.translate(area.center().x(), area.top() + (area.height() - total * scale) / 2);
    painter.scale(scale, scale);
    // Widths are now in scaled units, so the row is widened to still span the area: 128 / 0.8 =
    // 160.
    const int w = int(naturalWidth / scale);
    int y = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TileRow& row = rows[i];
        const int h = heights[i];
        QRect box(-w / 2, y, w, h);
        painter.setFont(row.font);
        painter.setPen(row.colour);
        if (row.chip) {
            QRect chip = box.adjusted(8, 0, -8, 0);
            painter.setBrush(QColor(0, 0, 0, 70));
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(chip, 6, 6);
            painter.setPen(row.colour);
            painter.setFont(AppFonts::iconFont(11));
            painter.drawText(chip.adjusted(4, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, row.glyph);
            painter.setFont(row.font);
            const QRect textBox = chip.adjusted(18, 3, -4, -3);
            const QFontMetrics metrics(row.font);
            QString text = row.text;
            // Two lines are all the chip holds, so longer text is cut first. The 8 pixels leave
            // some slack for the space lost where the line wraps. With a text box of 90, anything
            // over 180 is elided to 172.
            if (metrics.horizontalAdvance(text) > textBox.width() * 2)
                text = metrics.elidedText(text, Qt::ElideRight, textBox.width() * 2 - 8);
            painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
        } else if (!row.glyph.isEmpty()) {
            const QFontMetrics metrics(row.font);
            const int textWidth = metrics.horizontalAdvance(row.text);
            const int glyphWidth = 16;
            // Centres glyph and text as one unit: a text of 40 plus 16 for the glyph starts at -28
            // and ends at 28.
            const int left = -(textWidth + glyphWidth) / 2;
            painter.setFont(AppFonts::iconFont(13));
            painter.drawText(QRect(left, y, glyphWidth, h), Qt::AlignCenter, row.glyph);
            painter.setFont(row.font);
            painter.drawText(QRect(left + glyphWidth, y, textWidth + 2, h), Qt::AlignVCenter,
                             row.text);
        } else {
            const QFontMetrics metrics(row.font);
            painter.drawText(box, Qt::AlignCenter,
                             metrics.elidedText(row.text, Qt::ElideRight, w - 4));
        }
        y += h + 2;
    }
    painter.restore();
}

// Uses widget coordinates at full size, because paintContent has already restored the painter.
// Badges therefore don't shrink with the rows.
void TableItemWidget::paintBadges(QPainter& painter) const {
    auto circle = [&painter](const QRect& r, quint32 colour, const QString& glyph) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(colour));
        painter.drawEllipse(r);
        painter.setPen(Qt::white);
        painter.setFont(AppFonts::iconFont(13));
        painter.drawText(r, Qt::AlignCenter, glyph);
    };
    if (_content.syncError)
        circle(badgeRect(Qt::TopLeftCorner), 0xFFFF8F00, MaterialIcons::priorityHigh);
    if (_content.groupBadge)
        circle(badgeRect(Qt::TopRightCorner), TableFloorRules::groupColour, MaterialIcons::link);
    if (_content.waiterBadge)
        circle(badgeRect(Qt::BottomRightCorner), 0xFF43A047, MaterialIcons::check);
    if (_content.memberLabel) {
        const QString text = Messages::text(QStringLiteral("grouped"));
        const QFont font = textFont(9, true);
        // The pill is sized to the translated text, with 5 pixels on each side.
        const int w = QFontMetrics(font).horizontalAdvance(text) + 10;
        const QRect r((width() - w) / 2, height() - badgeInset - 16, w, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 110));
        painter.drawRoundedRect(r, 4, 4);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(r, Qt::AlignCenter, text);
    }
}

// The right button signals at once, on the press, and leaves the tap state alone. The left button
// only starts the hold timer, and the outcome is decided by the timer, the release or the pointer
// leaving.
void TableItemWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        Q_EMIT secondaryTapped();
        return;
    }
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _pressed = true;
    _longFired = false;
    _hold->start();
    update();
}

// Qt sends the release to the widget that got the press even when the pointer is elsewhere, hence
// the check against rect(). The state is reset before tapped is emitted.
void TableItemWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    _hold->stop();
    const bool wasPressed = _pressed;
    _pressed = false;
    update();
    if (wasPressed && !_longFired && rect().contains(event->position().toPoint())) Q_EMIT tapped();
}

// Cancels the press: the timer cannot fire any more, and a later release finds _pressed false and
// emits nothing.
void TableItemWidget::leaveEvent(QEvent* event) {
    _hold->stop();
    if (_pressed) {
        _pressed = false;
        update();
    }
    QWidget::leaveEvent(event);
}

// Tooltips depend on the position, so they are handled here instead of through the widget's single
// tooltip text. An empty answer hides a tip left from another badge, and returning true ends the
// handling of the event.
bool TableItemWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}
