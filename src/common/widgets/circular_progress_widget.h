#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// The turning arc that stands for "loading": the accent colour (role "progressIndicator"), 36
// across unless its owner sizes it.
class CircularProgressWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CircularProgressWidget)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    static constexpr int defaultSide = 36;
    static constexpr int turnMs = 1'400;

    explicit CircularProgressWidget(QWidget* parent = nullptr);
    ~CircularProgressWidget() override;

    QColor color() const { return _color; }
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {defaultSide, defaultSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor _color;
    QVariantAnimation* _turn = nullptr;
    double _phase = 0;
};
