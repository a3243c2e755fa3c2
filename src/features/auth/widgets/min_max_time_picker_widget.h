#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidget;

// One wheel of the delivery-time dialog: a box 70 by 100 whose entries scroll past a highlighted
// current one.
class MinMaxTimePickerWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MinMaxTimePickerWidget)

public:
    MinMaxTimePickerWidget(QStringList values, std::function<void(int)> onChanged,
                           int initialPosition, QWidget* parent = nullptr);
    ~MinMaxTimePickerWidget() override;

    int current() const { return _current; }
    // Makes the entry current, as turning the wheel to it does.
    void turnTo(int index);
    QListWidget* wheel() const { return _wheel; }

private:
    void highlight();

    QStringList _values;
    std::function<void(int)> _onChanged;
    int _current = 0;
    QListWidget* _wheel = nullptr;
};
