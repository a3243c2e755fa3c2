#pragma once

#include <QWidget>

#include <optional>

#include "features/flavor_group/helpers/flavor_group_form.h"
#include "features/flavor_group/screens/flavor_group_screen_deps.h"

class CustomButtonWidget;
class MenuOptionFormPage;
class CustomTextFormFieldWidget;
class OptionPickerField;
class PricingRuleChoice;
class QVBoxLayout;
class SelectorField;

// The page in which a flavour group is created or edited: its name, the least and the most
// flavours, the pricing rule and the products that serve as flavours, one by one or all those of
// chosen categories. The controller closes it when the server accepts.
class AddFlavorGroupScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddFlavorGroupScreen)

public:
    static inline const QString title = QStringLiteral("Grupo Multi Sabor");

    AddFlavorGroupScreen(std::optional<FlavorGroup> group, FlavorGroupScreenDeps deps,
                         QWidget* parent = nullptr);
    ~AddFlavorGroupScreen() override;

    const FlavorGroupForm& form() const { return _form; }
    bool isLoading() const { return _form.isLoading(); }
    void submit();
    void chooseCategories();
    // The product picker's option at a position toggled, as its dialog does.
    void toggleProduct(int option, bool chosen);

private:
    void addNameSection(QVBoxLayout* column);
    void addCountSection(QVBoxLayout* column);
    void addRuleSection(QVBoxLayout* column);
    void addProductSections(QVBoxLayout* column);
    void lookupsLoaded();
    void refreshPicker();
    void refreshRule();

    FlavorGroupForm _form;
    FlavorGroupController& _groups;
    RestaurantController& _restaurant;
    CategoryController& _categories;
    MenuOptionFormPage* _page = nullptr;
    CustomTextFormFieldWidget* _name = nullptr;
    CustomTextFormFieldWidget* _min = nullptr;
    CustomTextFormFieldWidget* _max = nullptr;
    PricingRuleChoice* _average = nullptr;
    PricingRuleChoice* _highest = nullptr;
    SelectorField* _categorySelector = nullptr;
    OptionPickerField* _picker = nullptr;
    CustomButtonWidget* _button = nullptr;
};
