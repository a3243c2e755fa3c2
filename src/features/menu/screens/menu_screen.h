#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "features/menu/domain/models/menu_model.h"
#include "features/menu/helpers/main_menu.h"

class MenuButtonWidget;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The main menu sheet: a search over the entries and the sections that pass the filters, built
// again whenever the bar's slots, the advanced printing switch or the search text change.
class MenuScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuScreen)

public:
    static constexpr int maxPanelWidth = 900;

    explicit MenuScreen(MainMenuOwners owners, QWidget* parent = nullptr);
    ~MenuScreen() override;

    QLineEdit* searchField() const { return _search; }
    // The entry rows shown now, top to bottom.
    QList<MenuButtonWidget*> entryRows() const;
    // The section titles shown now, in order.
    QStringList sectionTitles() const;

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void onTapped(const MenuModel& entry);

    MainMenuOwners _owners;
    QLineEdit* _search = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _listLayout = nullptr;
    QString _query;
};
