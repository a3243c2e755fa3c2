#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include <optional>

#include "common/widgets/entity_card_list.h"
#include "features/addon/helpers/addon_picker_selection.h"
#include "features/addon/helpers/addon_screen_factory.h"
#include "features/addon_group/screens/addon_group_screen_deps.h"

struct AddonGroup;
class CustomButtonWidget;
class MenuOptionBody;
class MenuOptionTabs;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The store's add-ons and add-on groups. In list mode two tabs where they are created, edited and
// deleted; as a picker one list of one kind, whose marked ids it closes with, in the order they
// were marked.
class AddonScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddonScreen)

public:
    AddonScreen(std::optional<AddonSelecao> selecao, QList<qint64> marcados,
                AddonGroupScreenDeps deps, QWidget* parent = nullptr);
    ~AddonScreen() override;

    // 0 add-ons, 1 add-on groups; a picker shows the tab of its kind.
    int currentTab() const { return _tab; }
    void setCurrentTab(int tab);
    bool isGrid() const { return _isGrid; }
    void setGrid(bool isGrid);
    const QList<qint64>& marcados() const { return _selection.marcados(); }
    bool isPicker() const { return _selecao.has_value(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page, top to bottom.
    QWidget* buildBarActions();
    void addTabs(QVBoxLayout* page);
    void addMarkAllBar(QVBoxLayout* page);
    void addBody(QVBoxLayout* page);
    void addFooter(QVBoxLayout* page);
    void buildFloatingButton();
    bool canEdit() const;
    void refuseEdit() const;
    void rebuild();
    void rebuildMarkAll();
    void placeFloatingButton();
    QWidget* buildAddonsTab();
    QWidget* buildGroupsTab();
    QWidget* buildCards(QList<EntityCardRow> rows, QList<EntityCardCommands> commands);
    QWidget* emptyState(const QString& icon, const QString& textKey);
    void pressFloatingButton();
    void editAddon(const AddOns& addon);
    void deleteAddon(qint64 id);
    void editGroup(const AddonGroup& group);
    void deleteGroup(qint64 id);
    void alternar(qint64 id);
    void concluir();

    std::optional<AddonSelecao> _selecao;
    AddonPickerSelection _selection;
    AddonGroupScreenDeps _deps;
    AddonController& _addons;
    AddonGroupController& _groups;
    int _tab = 0;
    bool _isGrid = false;
    MenuOptionTabs* _tabs = nullptr;
    QLabel* _markAllIcon = nullptr;
    QPushButton* _markAll = nullptr;
    MenuOptionBody* _body = nullptr;
    QPushButton* _floating = nullptr;
    CustomButtonWidget* _concluir = nullptr;
};
