#pragma once

#include <QPixmap>
#include <QScrollBar>

// A vertical scroll bar of the board's lists. The style draws a bar with fills as tall as the
// list, and the board repaints many of them at every poll: at rest (no pointer over it, nothing
// pressed) the bar is drawn once into a copy and repainted from it until what it shows changes.
class BoardScrollBarWidget final : public QScrollBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoardScrollBarWidget)

public:
    explicit BoardScrollBarWidget(QWidget* parent = nullptr);
    ~BoardScrollBarWidget() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything of the bar's style option that its picture depends on.
    struct Look {
        QRect rect;
        int state = 0;
        qint64 palette = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int value = 0;
        int singleStep = 0;
        int pageStep = 0;
        int direction = 0;
        const void* style = nullptr;
        qreal ratio = 0;
        bool operator==(const Look&) const = default;
    };

    QPixmap _picture;
    Look _look;
    bool _pressed = false;
};
