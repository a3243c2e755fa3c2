#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

// A tap area around a control: a surface under it that shows the hint colour at half opacity
// while the pointer is over it, the highlight while it is pressed and a ripple from the press,
// all clipped to the corner radius. The theme's hint colour comes through the role "inkWell".
class CustomInkWellWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomInkWellWidget)
    Q_PROPERTY(QColor hintColor READ hintColor WRITE setHintColor)

public:
    static constexpr int rippleMs = 300;

    // The ink well takes the child over. highlightColor: the hint colour at 20% when absent.
    CustomInkWellWidget(QWidget* child, std::function<void()> onTap, int radius = 0,
                        std::optional<QColor> highlightColor = std::nullopt,
                        QWidget* parent = nullptr);
    ~CustomInkWellWidget() override;

    QWidget* child() const { return _child; }
    void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }

    QColor hintColor() const { return _hint; }
    void setHintColor(const QColor& color);
    QColor highlightColor() const;
    QColor hoverColor() const;
    bool isPressed() const { return _pressed; }
    bool isHovered() const { return _hovered; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* _child;
    std::function<void()> _onTap;
    int _radius;
    std::optional<QColor> _highlight;
    QColor _hint;
    bool _pressed = false;
    bool _hovered = false;
    QPointF _rippleCentre;
    double _ripple = 0;
    QVariantAnimation* _rippleAnimation = nullptr;
};
