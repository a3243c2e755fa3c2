#pragma once

#include <QFrame>
#include <QTimer>

#include <functional>

// A card of the payment sheet that answers a long press and a secondary click.
class PressableCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PressableCard)

public:
    static constexpr int holdMs = 500;

    PressableCard(std::function<void()> onHold, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void()> _onHold;
    QTimer _timer;
};

class QGridLayout;

// The method tiles: two to a row, or, when `oneRowFrom` is given and the area is at least that
// wide, all in one row and lower. The arrangement follows the area's width as it changes.
class TileGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TileGrid)

public:
    static constexpr int regularHeight = 64;
    static constexpr int largeHeight = 78;

    TileGrid(QList<QWidget*> tiles, int oneRowFrom, QWidget* parent);
    bool oneRow() const { return _oneRow; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool oneRow);

    QList<QWidget*> _tiles;
    int _oneRowFrom;
    bool _oneRow = false;
    QGridLayout* _grid;
};
