#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

// A figure of a courier's details in a box of its own colour: the value in bold white type over
// its title in smaller white type, both centred.
class AmountCardWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AmountCardWidget)

public:
    AmountCardWidget(const QString& title, const QString& value, QColor color,
                     QWidget* parent = nullptr);
    ~AmountCardWidget() override;

    const QString& title() const { return _title; }
    const QString& value() const { return _value; }
    QColor color() const { return _color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _title;
    QString _value;
    QColor _color;
};
