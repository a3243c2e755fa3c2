#pragma once

#include <QString>
#include <QWidget>

#include "features/restaurant/screens/restaurant_screen_deps.h"

class CircularProgressWidget;
class CustomButtonWidget;
class CustomTextFieldWidget;
class QToolButton;
class ToggleSwitch;

// "/announcement": the short text the store shows its customers, switched on or off. Both
// start from the store's values and change only here; "publish" sends them, going back drops
// them.
class AnnouncementScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnnouncementScreen)

public:
    AnnouncementScreen(int status, QString message, RestaurantScreenDeps deps,
                       QWidget* parent = nullptr);
    ~AnnouncementScreen() override;

    bool isOn() const { return _on; }
    ToggleSwitch* statusSwitch() const { return _switch; }
    CustomTextFieldWidget* messageField() const { return _message; }
    QToolButton* infoButton() const { return _info; }
    CustomButtonWidget* publishButton() const { return _publish; }
    bool showsSpinner() const;

    void publish();
    void showInfo();

private:
    void refresh();

    RestaurantScreenDeps _d;
    bool _on;
    ToggleSwitch* _switch = nullptr;
    QToolButton* _info = nullptr;
    CustomTextFieldWidget* _message = nullptr;
    CustomButtonWidget* _publish = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};
