#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CustomDropdownWidget;
class LocationController;
class QLabel;
class QVBoxLayout;

// The zone picker above the map: the zones that hold the picked position, or the message that
// the platform does not serve it.
class ZoneSelectionWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ZoneSelectionWidget)

public:
    struct Item {
        int index = 0;  // in the controller's zoneList
        QString label;
    };

    ZoneSelectionWidget(LocationController& controller, QList<Item> items,
                        QWidget* parent = nullptr);
    ~ZoneSelectionWidget() override;

    // The items of the zones that hold the controller's last checked position, in list order.
    static QList<Item> itemsOf(const LocationController& controller);
    void setItems(QList<Item> items);
    // What the closed picker shows, or the message when there is no item.
    QString shownText() const;
    CustomDropdownWidget* dropdown() const { return _dropdown; }

private:
    void rebuild();

    LocationController& _controller;
    QList<Item> _items;
    QVBoxLayout* _layout = nullptr;
    QLabel* _message = nullptr;
    QLabel* _closedLabel = nullptr;
    CustomDropdownWidget* _dropdown = nullptr;
};
