#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

// The segments on top of the menu option screens (the add-ons and their groups, the flavour
// groups and the multi-flavour products): one button per tab sharing the width, the current one
// marked. A tap reports the tab's position; the screen decides what is current.
class MenuOptionTabs final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuOptionTabs)

public:
    struct Tab final {
        QString label;
        QString objectName;
    };

    MenuOptionTabs(const QList<Tab>& tabs, std::function<void(int)> onTap,
                   QWidget* parent = nullptr);
    ~MenuOptionTabs() override;

    void setCurrent(int index);

private:
    QList<QPushButton*> _buttons;
};
