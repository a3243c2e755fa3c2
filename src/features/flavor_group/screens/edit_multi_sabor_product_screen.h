#pragma once

#include <QWidget>

#include "features/flavor_group/helpers/multi_sabor_product_editor.h"
#include "features/flavor_group/screens/flavor_group_screen_deps.h"

class CustomButtonWidget;
class MenuOptionFormPage;
class OptionPickerField;
class PricingRuleChoice;
class QVBoxLayout;
class SelectorField;

// The page that sets a multi-flavour product's pricing rule and where its candidate flavours come
// from: the products of chosen categories and, optionally, of one flavour group.
class EditMultiSaborProductScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditMultiSaborProductScreen)

public:
    EditMultiSaborProductScreen(Product product, FlavorGroupScreenDeps deps,
                                QWidget* parent = nullptr);
    ~EditMultiSaborProductScreen() override;

    const MultiSaborProductEditor& editor() const { return _editor; }
    bool isLoading() const { return _loading; }
    void chooseCategories();
    // The flavour group picker's option chosen, as its dialog does ("Nenhum" is 0).
    void chooseGroupOption(int option);
    void save();

private:
    void addRuleSection(QVBoxLayout* column);
    void addSourceSections(QVBoxLayout* column);
    void lookupsLoaded();
    void refreshRule();
    void refreshGroupPicker();

    MultiSaborProductEditor _editor;
    FlavorGroupController& _groups;
    ProductCommandController& _products;
    CategoryController& _categories;
    bool _loading = true;
    MenuOptionFormPage* _page = nullptr;
    PricingRuleChoice* _average = nullptr;
    PricingRuleChoice* _highest = nullptr;
    SelectorField* _categorySelector = nullptr;
    OptionPickerField* _groupPicker = nullptr;
    CustomButtonWidget* _button = nullptr;
};
