#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

// A figure of a courier's details in a box of its own colour: the value in bold white type over
// its title in smaller white type, both centred.
class AmountCardWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AmountCardWidget)

public:
    AmountCardWidget(const QString& title, const QString& value, QColor color,
                     QWidget* parent = nullptr);
    ~AmountCardWidget() override;

    QString title() const;
    QString value() const;
    QColor color() const { return _color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color;
    QLabel* _title = nullptr;
    QLabel* _value = nullptr;
};
