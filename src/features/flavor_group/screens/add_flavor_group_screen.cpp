/*
 * Builds the flavour group form page and connects its widgets to a FlavorGroupForm, which holds
 * the pricing rule, chosen flavours and synchronised categories. Widget callbacks change the form
 * and then redraw from it, while the name and counts stay in their text fields until submit reads
 * them. The constructor creates the sections, follows the controllers and starts the lookups,
 * whose completion preselects the flavours and reveals the form. Work that outlasts a call runs in
 * detached coroutines, and those that return to the page hold it through a QPointer.
 */
#include "features/flavor_group/screens/add_flavor_group_screen.h"
#include "features/addon/widgets/menu_option_form_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/form_section_widget.h"
#include "common/widgets/option_picker_field.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/view_only_badge_widget.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_selector.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/widgets/pricing_rule_choice.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The same message serves as hint and title. Without the edit right the field is read-only but
// still shows its value.
CustomTextFormFieldWidget* flavorCountField(const QString& titleKey, const QString& text,
                                            bool canEdit) {
    CustomTextFormFieldWidget::Options o;
    o.hintText = Messages::text(titleKey);
    o.titleName = Messages::text(titleKey);
    o.isAmount = true;
    o.inputType = TextInputType::numberDecimal;
    o.readOnly = !canEdit;
    auto* field = new CustomTextFormFieldWidget(std::move(o));
    field->setText(text);
    return field;
}

}  // namespace

// The groups, catalogue and categories pointers are dereferenced here and must not be null; auth
// may be null, which gives a form without the edit right. That right is read once, so a later
// change of account does not alter an open page.
AddFlavorGroupScreen::AddFlavorGroupScreen(std::optional<FlavorGroup> group,
                                           FlavorGroupScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _form(std::move(group), FlavorGroupForm::editRight(deps.auth)),
      _groups(*deps.groups),
      _restaurant(*deps.catalogue),
      _categories(*deps.categories) {
    setObjectName(QStringLiteral("addFlavorGroupScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    const bool canEdit = _form.canEdit();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(title, true, {}, canEdit ? nullptr : new ViewOnlyBadgeWidget, this));
    _page = new MenuOptionFormPage(QStringLiteral("flavorGroupFormProgress"), this);
    page->addWidget(_page, 1);
    QVBoxLayout* column = _page->column();
    addNameSection(column);
    addCountSection(column);
    addRuleSection(column);
    addProductSections(column);
    _button = new CustomButtonWidget(_form.buttonLabel(), [this] { submit(); });
    _button->setObjectName(QStringLiteral("flavorGroupSubmitButton"));
    _button->setEnabled(canEdit);
    column->addWidget(_button);
    column->addStretch(1);

    // The followers come after the sections because their callbacks use _picker and
    // _categorySelector, which are null until addProductSections has run.
    new ControllerFollower(this, {&_restaurant}, [this] { refreshPicker(); });
    new ControllerFollower(this, {&_categories},
                           [this] { _categorySelector->setValue(_form.syncedLabel(_categories)); });
    // First drawing from the form's starting state, before the lookups finish. The picker may
    // already have options here if the restaurant controller has a product list.
    refreshRule();
    refreshPicker();

    QPointer<AddFlavorGroupScreen> self(this);
    // The lambda captures nothing and takes what it needs as parameters: parameters are kept in
    // the coroutine frame, whereas captures would vanish with the temporary lambda at the first
    // suspension.
    runDetached(
        [](QPointer<AddFlavorGroupScreen> screen, RestaurantController* r,
           CategoryController* c) -> QCoro::Task<> {
            co_await FlavorGroupForm::loadLookups(r, c);
            // The page may have been closed during the wait; the QPointer is then null and the
            // result is dropped.
            if (screen) screen->lookupsLoaded();
        }(self, &_restaurant, &_categories),
        QStringLiteral("formulário de grupo de sabores"));
}

AddFlavorGroupScreen::~AddFlavorGroupScreen() = default;

void AddFlavorGroupScreen::addNameSection(QVBoxLayout* column) {
    const bool canEdit = _form.canEdit();
    CustomTextFormFieldWidget::Options nameOptions;
    nameOptions.hintText = QStringLiteral("Nome do grupo (ex: Pizza Grande)");
    nameOptions.titleName = nameOptions.hintText;
    nameOptions.capitalization = TextCapitalization::sentences;
    nameOptions.readOnly = !canEdit;
    _name = new CustomTextFormFieldWidget(std::move(nameOptions));
    _name->setObjectName(QStringLiteral("flavorGroupNameInput"));
    // Set once from the group. Later edits live only in the widget, and the form sees them when
    // submit passes them in.
    _name->setText(_form.initialName());
    column->addWidget(
        new FormSectionWidget(MaterialIcons::label, QStringLiteral("Nome do grupo"), _name,
                              QStringLiteral("Como esse grupo aparece pra quem monta o pedido")));
}

void AddFlavorGroupScreen::addCountSection(QVBoxLayout* column) {
    const bool canEdit = _form.canEdit();
    auto* counts = new QWidget;
    auto* countsRow = new QHBoxLayout(counts);
    countsRow->setContentsMargins(0, 0, 0, 0);
    // The starting texts come from the form, so a new group opens with 1 and 4, the same values
    // prepare falls back to when a text is not a whole number.
    _min = flavorCountField(QStringLiteral("min"), _form.initialMin(), canEdit);
    _min->setObjectName(QStringLiteral("flavorGroupMinInput"));
    _max = flavorCountField(QStringLiteral("max"), _form.initialMax(), canEdit);
    _max->setObjectName(QStringLiteral("flavorGroupMaxInput"));
    countsRow->addWidget(_min, 1);
    countsRow->addWidget(_max, 1);
    column->addWidget(new FormSectionWidget(
        MaterialIcons::localPizza, QStringLiteral("Quantidade de sabores"), counts,
        QStringLiteral("Quantas partes iguais a pizza pode ter (mínimo e máximo por pedido)")));
}

void AddFlavorGroupScreen::addRuleSection(QVBoxLayout* column) {
    const bool canEdit = _form.canEdit();
    auto* rules = new QWidget;
    auto* rulesColumn = new QVBoxLayout(rules);
    rulesColumn->setContentsMargins(0, 0, 0, 0);
    // Each choice only writes its rule to the form; refreshRule then sets both widgets, which
    // keeps them mutually exclusive. The form ignores the write without the edit right, in
    // addition to the choices being disabled below.
    _average = new PricingRuleChoice(
        QStringLiteral("Média"),
        QStringLiteral("Soma o preço dos sabores escolhidos e divide pela quantidade"), [this] {
            _form.setPricingRule(FlavorGroup::averageRule);
            refreshRule();
        });
    _average->setObjectName(QStringLiteral("flavorRuleAverage"));
    _highest = new PricingRuleChoice(
        QStringLiteral("Valor fixo (sabor mais caro)"),
        QStringLiteral("Usa o preço do sabor mais caro entre os escolhidos"), [this] {
            _form.setPricingRule(FlavorGroup::highestRule);
            refreshRule();
        });
    _highest->setObjectName(QStringLiteral("flavorRuleHighest"));
    _average->setChoiceEnabled(canEdit);
    _highest->setChoiceEnabled(canEdit);
    rulesColumn->addWidget(_average);
    rulesColumn->addWidget(_highest);
    column->addWidget(new FormSectionWidget(
        MaterialIcons::attachMoney, QStringLiteral("Regra de preço"), rules,
        QStringLiteral("Como calcular o preço da pizza a partir dos sabores escolhidos")));
}

void AddFlavorGroupScreen::addProductSections(QVBoxLayout* column) {
    const bool canEdit = _form.canEdit();
    // Starts without a value because the label needs the category tree; lookupsLoaded and the
    // categories follower fill it in later.
    _categorySelector = new SelectorField(
        escolherCategoriasPlaceholder, std::nullopt, MaterialIcons::category,
        [this] { chooseCategories(); }, canEdit);
    _categorySelector->setObjectName(QStringLiteral("flavorGroupCategorySelector"));
    column->addWidget(new FormSectionWidget(
        MaterialIcons::sync, QStringLiteral("Sincronizar por categoria"), _categorySelector,
        QStringLiteral("Marque uma categoria do cardápio pra adicionar todos os produtos dela "
                       "como sabores")));

    OptionPickerField::Options pickerOptions;
    pickerOptions.title = QStringLiteral("Produtos");
    pickerOptions.hint = FlavorGroupForm::productsPlaceholder;
    pickerOptions.multiple = true;
    pickerOptions.emptyText = FlavorGroupForm::noProductFound;
    pickerOptions.icon = MaterialIcons::list;
    // Created without items or callbacks; refreshPicker supplies them once the constructor has
    // built all sections.
    _picker = new OptionPickerField(std::move(pickerOptions));
    _picker->setObjectName(QStringLiteral("flavorGroupProductPicker"));
    column->addWidget(new FormSectionWidget(
        MaterialIcons::list, QStringLiteral("Sabores deste grupo"), _picker,
        QStringLiteral("Produtos do cardápio que podem ser escolhidos como sabor")));
}

void AddFlavorGroupScreen::lookupsLoaded() {
    // Preselection comes first, since it sets the chosen ids that the picker is redrawn from below
    // and ends the form's loading state.
    _form.preselect(_restaurant.productList());
    _page->showForm();
    _categorySelector->setValue(_form.syncedLabel(_categories));
    refreshPicker();
}

void AddFlavorGroupScreen::refreshRule() {
    // Any rule other than the highest one shows as average. This only draws: an unfamiliar rule
    // from the server stays in the form and is saved back unless the user picks a choice.
    _average->setChosen(_form.pricingRule() != FlavorGroup::highestRule);
    _highest->setChosen(_form.pricingRule() == FlavorGroup::highestRule);
}

void AddFlavorGroupScreen::refreshPicker() {
    OptionPickerField::Options o = _picker->options();
    // The count, labels and selection marks share this one copy of the filtered list, so a
    // position means the same product in all three even if the controller's list changes. The
    // selection itself is read live from the form.
    const QList<Product> options = FlavorGroupForm::pickerProducts(_restaurant.productList());
    o.itemCount = int(options.size());
    o.labelOf = [options](int i) { return FlavorGroupForm::optionLabel(options.at(i)); };
    o.isSelected = [this, options](int i) { return _form.isChosen(options.at(i)); };
    o.onToggle = [this](int i, bool chosen) { toggleProduct(i, chosen); };
    _picker->setOptions(std::move(o));
}

void AddFlavorGroupScreen::toggleProduct(int option, bool chosen) {
    // The position refers to the filtered list, so the same filter is applied again. If the
    // catalogue is A, a multi-flavour product, B, C, then option 2 is C, although position 2 of
    // the full catalogue is B.
    const QList<Product> options = FlavorGroupForm::pickerProducts(_restaurant.productList());
    if (option < 0 || option >= options.size()) return;
    _form.setChosen(options.at(option), chosen);
    // Redraws even if the form refused the change, so the picker shows what the form holds.
    _picker->refresh();
}

// Opens the selector with the categories synchronised so far and applies the answer. The ids are
// passed as a copy, so the selector works apart from the form until it answers.
void AddFlavorGroupScreen::chooseCategories() {
    if (!_form.canEdit()) return;
    QPointer<AddFlavorGroupScreen> self(this);
    runDetached(
        [](QPointer<AddFlavorGroupScreen> screen, QList<qint64> ids) -> QCoro::Task<> {
            const std::optional<QList<qint64>> answer = co_await abrirSeletorDeCategorias(ids);
            // The page can disappear while the selector is open, so it is tested before its form
            // and widgets are touched.
            if (!screen) co_return;
            // A missing answer changes nothing in the form, and the two redraws after it then show
            // the same state. The product list is read now, after the wait, so products loaded
            // meanwhile are included.
            screen->_form.aplicarCategoriasSincronizadas(answer, screen->_restaurant.productList());
            screen->_categorySelector->setValue(screen->_form.syncedLabel(screen->_categories));
            screen->_picker->refresh();
        }(self, _form.syncedCategories()),
        QStringLiteral("sincronizar categorias"));
}

void AddFlavorGroupScreen::submit() {
    // Needed besides the disabled button because submit is public and can be called directly.
    if (!_form.canEdit()) return;
    FlavorGroupFormInput input;
    input.name = _name->text();
    input.min = _min->text();
    input.max = _max->text();
    // prepare runs before the coroutine starts, so the fields are captured at the moment of
    // submitting and later typing does not affect what is sent. The coroutine receives the
    // controller and the prepared copy but not the page, which the controller may close while the
    // save is still running. A validation error travels the same way, and save shows it.
    runDetached(
        [](FlavorGroupController* groups, FlavorGroupForm::Prepared prepared) -> QCoro::Task<> {
            co_await FlavorGroupForm::save(groups, std::move(prepared));
        }(&_groups, _form.prepare(input)),
        QStringLiteral("salvar grupo de sabores"));
}
