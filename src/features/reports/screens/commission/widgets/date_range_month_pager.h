#pragma once

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DateRangeSelection;
class QVariantAnimation;
class ThemeRoleColors;

// The period picker's month pages, side by side: the month's title and its day grid, drawn
// rather than built of buttons, so the seventy-odd pages since January 2020 cost what the one or
// two on screen cost. It pages by a swipe or by animateTo, and reports a tapped day and each
// page it comes to rest on; the selection it draws is the sheet's.
class DateRangeMonthPager final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateRangeMonthPager)

public:
    static constexpr int titleHeight = 34;
    static constexpr int sidePadding = 8;
    static constexpr int circleSize = 32;

    // `today` is read at every redraw.
    DateRangeMonthPager(DateRangeSelection& selection, QColor accent, std::function<QDate()> today,
                        QWidget* parent = nullptr);
    ~DateRangeMonthPager() override;

    // The page at the left edge, with a fraction while it moves.
    qreal position() const { return _position; }
    bool isMoving() const;
    // Moves to the page (clamped) in `durationMs` with an ease-in-out curve; 0 jumps.
    void animateTo(int page, int durationMs);
    // Where a day of the page at rest is drawn; empty for a day of another month.
    QRect dayRect(QDate day) const;

Q_SIGNALS:
    void dayTapped(QDate day);
    void pageSettled(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setPosition(qreal position);
    void settle(int page);
    QRect cellRect(const QRect& page, QDate month, int day) const;
    void paintPage(QPainter& p, const QRect& area, int page, QDate today) const;
    void paintDay(QPainter& p, const QRect& cell, QDate day, QDate today) const;
    std::optional<QDate> dayAt(QPoint point) const;

    DateRangeSelection& _selection;
    QColor _accent;
    std::function<QDate()> _today;
    std::unique_ptr<ThemeRoleColors> _colors;
    QPointer<QVariantAnimation> _animation;
    qreal _position = 0;
    std::optional<QPoint> _pressAt;
    qreal _pressPosition = 0;
    bool _dragging = false;
};
