#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QGraphicsDropShadowEffect;

// A settings row: icon, text and, when the row has a state, an on/off switch. Every tap (on the
// row or the switch) flips the shown switch and calls onTap; the caller keeps the real value. The
// switch's shown value is copied once, when the row is built.
class SwitchButtonWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SwitchButtonWidget)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(QColor trackOnColor READ trackOnColor WRITE setTrackOnColor)
    Q_PROPERTY(QColor trackOffColor READ trackOffColor WRITE setTrackOffColor)
    Q_PROPERTY(QColor dotOnColor READ dotOnColor WRITE setDotOnColor)
    Q_PROPERTY(QColor dotOffColor READ dotOffColor WRITE setDotOffColor)

public:
    // icon: a glyph of the Material icon font. isButtonActive: none for a row without a switch.
    SwitchButtonWidget(const QString& icon, const QString& title, std::function<void()> onTap,
                       std::optional<bool> isButtonActive = std::nullopt,
                       QWidget* parent = nullptr);
    ~SwitchButtonWidget() override;

    bool hasSwitch() const { return _value.has_value(); }
    // The switch as shown now.
    bool switchValue() const { return _value.value_or(false); }
    QWidget* switchWidget() const { return _switch; }
    // The colour of the small circle on the thumb now.
    QColor dotColor() const;

    void tap();
    // Shows the caller's value (a refused change goes back this way); a row without a switch
    // stays without one.
    void setSwitchValue(bool value);

    QColor shadowColor() const { return _shadowColor; }
    void setShadowColor(const QColor& color);
    QColor trackOnColor() const { return _trackOn; }
    void setTrackOnColor(const QColor& c) {
        _trackOn = c;
        update();
    }
    QColor trackOffColor() const { return _trackOff; }
    void setTrackOffColor(const QColor& c) {
        _trackOff = c;
        update();
    }
    QColor dotOnColor() const { return _dotOn; }
    void setDotOnColor(const QColor& c) {
        _dotOn = c;
        update();
    }
    QColor dotOffColor() const { return _dotOff; }
    void setDotOffColor(const QColor& c) {
        _dotOff = c;
        update();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _onTap;
    std::optional<bool> _value;
    QWidget* _switch = nullptr;
    QGraphicsDropShadowEffect* _shadow = nullptr;
    QColor _shadowColor;
    QColor _trackOn;
    QColor _trackOff;
    QColor _dotOn;
    QColor _dotOff;
};
