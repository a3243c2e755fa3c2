#pragma once

#include <QWidget>

class AuthController;
class MinMaxTimePickerWidget;
class QLabel;

// The registration's delivery-time dialog: the minimum, the maximum and their unit, each on a
// wheel; "save" closes it only for a minimum below the maximum. It is not the shared time field.
class DeliveryTimeDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryTimeDialog)

public:
    static constexpr int dialogWidth = 500;

    explicit DeliveryTimeDialog(AuthController& controller, QWidget* parent = nullptr);
    ~DeliveryTimeDialog() override;

    MinMaxTimePickerWidget* minimum() const { return _minimum; }
    MinMaxTimePickerWidget* maximum() const { return _maximum; }
    MinMaxTimePickerWidget* unit() const { return _unit; }
    QString summary() const;
    void save();

private:
    void refresh();

    AuthController& _controller;
    MinMaxTimePickerWidget* _minimum = nullptr;
    MinMaxTimePickerWidget* _maximum = nullptr;
    MinMaxTimePickerWidget* _unit = nullptr;
    QLabel* _summary = nullptr;
};
