#pragma once

#include <QWidget>

#include <optional>

#include "features/addon_group/helpers/addon_group_form.h"
#include "features/addon_group/screens/addon_group_screen_deps.h"

class CustomButtonWidget;
class MenuOptionFormPage;
class CustomTextFormFieldWidget;
class QLabel;
class QVBoxLayout;
class SelectorField;

// The page in which an add-on group is created or edited: its name, the least and the most add-ons
// a customer chooses from it, its add-ons and the sub-categories that offer it. The controller
// closes it when the server accepts.
class AddAddonGroupScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddAddonGroupScreen)

public:
    AddAddonGroupScreen(std::optional<AddonGroup> group, AddonGroupScreenDeps deps,
                        QWidget* parent = nullptr);
    ~AddAddonGroupScreen() override;

    const AddonGroupForm& form() const { return _form; }
    bool canEdit() const { return _canEdit; }
    void submit();
    // What a tap on the two selector rows does.
    void chooseAddons();
    void chooseCategories();

private:
    void addNameSection(QVBoxLayout* column);
    void addLimitsSection(QVBoxLayout* column);
    void addSelectors(QVBoxLayout* column);
    void lookupsLoaded();
    void refreshSelectors();
    void refreshLimitLine();

    AddonGroupForm _form;
    AddonController& _addons;
    AddonGroupController& _groups;
    CategoryController& _categories;
    bool _canEdit = false;
    MenuOptionFormPage* _page = nullptr;
    CustomTextFormFieldWidget* _name = nullptr;
    CustomTextFormFieldWidget* _min = nullptr;
    CustomTextFormFieldWidget* _max = nullptr;
    QLabel* _limitLine = nullptr;
    SelectorField* _addonSelector = nullptr;
    SelectorField* _categorySelector = nullptr;
    CustomButtonWidget* _button = nullptr;
};
