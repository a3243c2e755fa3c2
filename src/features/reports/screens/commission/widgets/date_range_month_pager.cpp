/*
 * Paints a strip of month pages and lets the user swipe between them or tap a day. _position is
 * the fractional page on view and moves with a drag or an animation, while the selection's current
 * page changes when a turn settles. Mouse events move _position directly during a drag, then hand
 * over to animateTo, which ends in settle and pageSettled. Painting and hit testing share
 * cellRect, so a tap lands on the day drawn there. Taps go out as a signal; the selection decides
 * how days look.
 */
#include "features/reports/screens/commission/widgets/date_range_month_pager.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "common/widgets/theme_role_colors.h"
#include "features/reports/helpers/date_range_selection.h"
#include "helper/text/pt_br_dates.h"
#include "theme/app_theme.h"

namespace {

// A press that moves less than this is a tap on a day.
constexpr int dragThreshold = 8;
// A swipe past this share of the width turns the page even when let go before half way.
constexpr qreal turnShare = 0.2;
constexpr int swipeSettleMs = 250;
constexpr qreal endBandOpacity = 0.28;
constexpr qreal betweenBandOpacity = 0.22;

QColor withOpacity(QColor colour, qreal opacity) {
    colour.setAlphaF(float(opacity));
    return colour;
}

}  // namespace

DateRangeMonthPager::DateRangeMonthPager(DateRangeSelection& selection, QColor accent,
                                         std::function<QDate()> today, QWidget* parent)
    : QWidget(parent),
      _selection(selection),
      _accent(accent),
      _today(std::move(today)),
      _colors(std::make_unique<ThemeRoleColors>(this)),
      _position(selection.currentPage()) {
    setObjectName(QStringLiteral("periodMonthPager"));
    // Room for the title and six week rows, the most a month can need: 6 leading blanks and 31
    // days make 37 cells.
    setMinimumHeight(titleHeight + 6 * 28);
    setCursor(Qt::PointingHandCursor);
}

DateRangeMonthPager::~DateRangeMonthPager() = default;

bool DateRangeMonthPager::isMoving() const {
    return _dragging || (_animation && _animation->state() == QAbstractAnimation::Running);
}

// Clamps the page, so callers may ask for one past either end. A turn under way is stopped first;
// stopped before its end it does not emit finished, so its page is not settled.
void DateRangeMonthPager::animateTo(int page, int durationMs) {
    page = std::clamp(page, 0, _selection.maxPage());
    if (_animation) _animation->stop();
    // Adding 1 keeps both sides away from zero, where qFuzzyCompare's relative tolerance shrinks
    // to nothing; page 0 is a real target. A jump still settles, so listeners hear of it too.
    if (durationMs <= 0 || qFuzzyCompare(_position + 1, qreal(page) + 1)) {
        setPosition(page);
        settle(page);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(_position);
    animation->setEndValue(qreal(page));
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPosition(value.toReal()); });
    connect(animation, &QVariantAnimation::finished, this, [this, page] { settle(page); });
    // The animation deletes itself when it stops, so _animation has to be a pointer that turns
    // null with it.
    _animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DateRangeMonthPager::setPosition(qreal position) {
    _position = position;
    update();
}

void DateRangeMonthPager::settle(int page) {
    // The selection is updated before the signal, so a listener reads the new page. A swipe that
    // falls back to its own month also comes through here.
    _selection.setCurrentPage(page);
    Q_EMIT pageSettled(page);
}

// With 3 leading blanks, day 15 has index 17, so column 3 of row 2, both counted from 0. Both
// edges of a cell are rounded from the same fractions its neighbours use, so cells meet without
// gaps: at 300 pixels for seven columns, the first spans 0 to 43 and the second 43 to 86.
QRect DateRangeMonthPager::cellRect(const QRect& page, QDate month, int day) const {
    const int rows = DateRangeSelection::rowCount(month);
    const int index = DateRangeSelection::leadingBlanks(month) + day - 1;
    const qreal width = qreal(page.width() - 2 * sidePadding) / 7;
    const qreal height = qreal(page.height() - titleHeight) / rows;
    const int column = index % 7;
    const int row = index / 7;
    const int left = page.left() + sidePadding + int(std::lround(column * width));
    const int right = page.left() + sidePadding + int(std::lround((column + 1) * width));
    const int top = page.top() + titleHeight + int(std::lround(row * height));
    const int bottom = page.top() + titleHeight + int(std::lround((row + 1) * height));
    return {left, top, right - left, bottom - top};
}

// Gives an empty rectangle for an invalid day or one outside the current page. The rectangle
// follows the strip as it moves: page 2 at position 2.25 in a 400 pixel width is shifted by -100.
QRect DateRangeMonthPager::dayRect(QDate day) const {
    const int page = _selection.currentPage();
    if (!day.isValid() || DateRangeSelection::pageOf(day) != page) return {};
    const int offset = int(std::lround((page - _position) * width()));
    return cellRect(rect().translated(offset, 0), DateRangeSelection::monthOfPage(page), day.day());
}

// The title, the side padding and the blank cells belong to no day and give nullopt.
std::optional<QDate> DateRangeMonthPager::dayAt(QPoint point) const {
    const QDate month = DateRangeSelection::monthOfPage(_selection.currentPage());
    for (int day = 1; day <= month.daysInMonth(); ++day) {
        const QDate date(month.year(), month.month(), day);
        if (dayRect(date).contains(point)) return date;
    }
    return std::nullopt;
}

void DateRangeMonthPager::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Read once per paint, so both visible pages agree on the day.
    const QDate today = _today();
    const int first = int(std::floor(_position));
    // At most two pages show at once. At position 2.25 and width 400, page 2 sits at -100 and page
    // 3 at 300; at rest on page 2, page 3 sits at 400 and is skipped.
    for (int page = first; page <= first + 1; ++page) {
        if (page < 0 || page > _selection.maxPage()) continue;
        const int offset = int(std::lround((page - _position) * width()));
        if (std::abs(offset) >= width()) continue;
        paintPage(p, rect().translated(offset, 0), page, today);
    }
}

void DateRangeMonthPager::paintPage(QPainter& p, const QRect& area, int page, QDate today) const {
    const QDate month = DateRangeSelection::monthOfPage(page);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.setFont(robotoBold(14));
    p.drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignCenter,
               PtBrDates::monthYear(month));
    p.setFont(robotoMedium(13));
    for (int day = 1; day <= month.daysInMonth(); ++day)
        paintDay(p, cellRect(area, month, day), QDate(month.year(), month.month(), day), today);
}

// Paints from back to front: the range band, the circle, then the number.
void DateRangeMonthPager::paintDay(QPainter& p, const QRect& cell, QDate day, QDate today) const {
    const DayCellLook look = _selection.look(day, today);
    const int size = std::min({circleSize, cell.width(), cell.height()});
    const QPointF centre = QRectF(cell).center();
    const QRectF circle(centre.x() - size / 2.0, centre.y() - size / 2.0, size, size);
    const qreal radius = size / 2.0;
    if (look.band != DayCellLook::Band::none) {
        QPainterPath band;
        const QRectF row(cell.left(), circle.top(), cell.width(), size);
        if (look.band == DayCellLook::Band::between) {
            band.addRect(row);
        } else {
            // The band runs from the circle towards the range's other end, round on the outside.
            const bool start = look.band == DayCellLook::Band::start;
            const QRectF reach = start
                                     ? QRectF(QPointF(circle.left(), row.top()), row.bottomRight())
                                     : QRectF(row.topLeft(), QPointF(circle.right(), row.bottom()));
            band.addRoundedRect(reach, radius, radius);
            band.addRect(start ? QRectF(QPointF(centre.x(), row.top()), row.bottomRight())
                               : QRectF(row.topLeft(), QPointF(centre.x(), row.bottom())));
            // The rounded shape and the rectangle overlap; the default odd-even rule would leave
            // that overlap empty. The rectangle squares off the side facing the range, so the band
            // joins the next cell.
            band.setFillRule(Qt::WindingFill);
        }
        const qreal opacity =
            look.band == DayCellLook::Band::between ? betweenBandOpacity : endBandOpacity;
        p.fillPath(band.simplified(), withOpacity(_accent, opacity));
    }
    if (look.circle == DayCellLook::Circle::filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(_accent);
        p.drawEllipse(circle);
    } else if (look.circle == DayCellLook::Circle::todayRing) {
        p.setPen(QPen(_accent, 1.5));
        p.setBrush(Qt::NoBrush);
        // Pulled in by half the 1.5 pen width, so the ring's outer edge matches a filled circle.
        p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    // Each case sets its own pen, because a filled circle leaves NoPen behind and drawText draws
    // nothing with it.
    switch (look.number) {
        case DayCellLook::Number::endpoint:
            p.setPen(Qt::white);
            break;
        case DayCellLook::Number::inRange:
            p.setPen(AppTheme::legibleOn(_accent, palette().color(QPalette::Window)));
            break;
        case DayCellLook::Number::future:
            p.setPen(_colors->text(QStringLiteral("disabledText")));
            break;
        case DayCellLook::Number::plain:
            p.setPen(_colors->text(QStringLiteral("bodyText")));
            break;
    }
    p.drawText(circle, Qt::AlignCenter, QString::number(day.day()));
}

void DateRangeMonthPager::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // A press ends a turn under way at the page it was going to.
    if (_animation && _animation->state() == QAbstractAnimation::Running) {
        const int page = int(std::lround(_animation->endValue().toReal()));
        _animation->stop();
        // The stopped animation will not report its end, so the page is put in place and settled
        // by hand before the press is recorded.
        setPosition(page);
        settle(page);
    }
    _pressAt = event->position().toPoint();
    _pressPosition = _position;
    _dragging = false;
}

void DateRangeMonthPager::mouseMoveEvent(QMouseEvent* event) {
    // A move without a recorded press is passed on, and a zero width would break the division
    // below.
    if (!_pressAt || width() <= 0) return QWidget::mouseMoveEvent(event);
    const int dx = event->position().toPoint().x() - _pressAt->x();
    // Once past the threshold the press stays a drag, even if the pointer comes back, so its
    // release is not taken as a tap.
    if (!_dragging && std::abs(dx) > dragThreshold) _dragging = true;
    if (_dragging)
        setPosition(std::clamp(_pressPosition - qreal(dx) / width(), qreal(0),
                               qreal(_selection.maxPage())));
}

void DateRangeMonthPager::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_pressAt) return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    const int dx = at.x() - _pressAt->x();
    _pressAt.reset();
    if (_dragging) {
        _dragging = false;
        const int base = int(std::lround(_pressPosition));
        int target = base;
        // At width 400 the limit is 80 pixels: 90 to the left goes to the next month, while 60
        // slides back. The target may fall outside the pages here, as animateTo clamps it.
        if (dx < -turnShare * width()) target = base + 1;
        if (dx > turnShare * width()) target = base - 1;
        animateTo(target, swipeSettleMs);
        return;
    }
    // The pager does not change the chosen range itself; whoever receives dayTapped does what is
    // needed.
    if (const std::optional<QDate> day = dayAt(at)) Q_EMIT dayTapped(*day);
}
