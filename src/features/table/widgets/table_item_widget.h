#pragma once

#include <QRect>
#include <QWidget>

#include <memory>

#include "features/table/helpers/table_tile_content.h"

class QTimer;
struct RestaurantTableModel;

struct TableItemOptions final {
    // The repaint that moves the elapsed time on.
    int repaintMs = 60'000;
    // How long a press is held before it counts as a long press.
    int longPressMs = 500;
};

// One table of the floor's grid: a square in the table's colour with its icon, number, texts and
// badges, painted in one pass so a floor of hundreds of tables redraws cheaply. It keeps the
// table it was given and reacts to input only through its three signals.
class TableItemWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableItemWidget)

public:
    explicit TableItemWidget(TableItemOptions options = {}, QWidget* parent = nullptr);
    ~TableItemWidget() override;

    // Repaints only when what the tile shows changed.
    void setTable(std::shared_ptr<RestaurantTableModel> table, double paid, bool waiterSaved);
    const std::shared_ptr<RestaurantTableModel>& table() const { return _table; }
    const TableTileContent& content() const { return _content; }
    // The elapsed time as the tile shows it now; empty when it shows no order.
    QString elapsedText() const;
    // Every text drawn, from the top: title, customer, note, the order's lines or the label.
    QStringList shownTexts() const;
    // The tooltip of the badge at a point of the tile, empty where there is none.
    QString toolTipAt(const QPoint& point) const;
    QTimer* repaintTimer() const { return _repaint; }

    QSize sizeHint() const override { return {140, 140}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

Q_SIGNALS:
    void tapped();
    void longPressed();
    void secondaryTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect badgeRect(Qt::Corner corner) const;
    void paintContent(class QPainter& painter, const QRect& area) const;
    void paintBadges(class QPainter& painter) const;

    TableItemOptions _options;
    std::shared_ptr<RestaurantTableModel> _table;
    TableTileContent _content;
    QTimer* _repaint = nullptr;
    QTimer* _hold = nullptr;
    bool _pressed = false;
    bool _longFired = false;
};
