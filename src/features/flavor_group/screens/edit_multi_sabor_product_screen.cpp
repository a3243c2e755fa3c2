/*
 * Builds the form around a MultiSaborProductEditor, which holds the product being edited along
 * with the chosen rule, categories and group. Taps change the editor first, and the widgets are
 * then redrawn from it, so the editor is the one source of what the page shows. The constructor
 * lays out the widgets, attaches the followers and then starts loading the category and group
 * lists; lookupsLoaded() swaps the progress state for the form. save() passes the editor's current
 * choices to the product controller in a detached task.
 */
#include "features/flavor_group/screens/edit_multi_sabor_product_screen.h"
#include "features/addon/widgets/menu_option_form_page.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/form_section_widget.h"
#include "common/widgets/option_picker_field.h"
#include "common/widgets/selector_field.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_selector.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/widgets/pricing_rule_choice.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/messages.h"

// The groups, products and categories pointers are dereferenced here, so they must be set; the
// other deps are not touched. The controllers are kept as references and have to outlive the page,
// while the product is moved into the editor.
EditMultiSaborProductScreen::EditMultiSaborProductScreen(Product product,
                                                         FlavorGroupScreenDeps deps,
                                                         QWidget* parent)
    : QWidget(parent),
      _editor(std::move(product)),
      _groups(*deps.groups),
      _products(*deps.products),
      _categories(*deps.categories) {
    setObjectName(QStringLiteral("editMultiSaborProductScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(_editor.title(), true, {}, nullptr, this));
    _page = new MenuOptionFormPage(QStringLiteral("multiSaborEditorProgress"), this);
    page->addWidget(_page, 1);
    QVBoxLayout* column = _page->column();
    addRuleSection(column);
    addSourceSections(column);
    _button = new CustomButtonWidget(Messages::text(QStringLiteral("update")), [this] { save(); });
    _button->setObjectName(QStringLiteral("multiSaborSaveButton"));
    column->addWidget(_button);
    column->addStretch(1);

    // The followers' callbacks use the picker and the selector, so they are attached after both
    // sections have been built.
    new ControllerFollower(this, {&_groups}, [this] { refreshGroupPicker(); });
    new ControllerFollower(this, {&_categories}, [this] {
        _categorySelector->setValue(_editor.categoriesLabel(_categories));
    });
    // Neither section sets its own starting state: the rule marks and the picker's option list are
    // filled from the editor and the controller here, even before loading ends.
    refreshRule();
    refreshGroupPicker();

    // A QCoro task runs at once up to its first suspension, so lookupsLoaded() could be reached
    // before the constructor returns; that is why this comes last. The guarded pointer turns null
    // if the page is closed while the lists load.
    QPointer<EditMultiSaborProductScreen> self(this);
    runDetached(
        [](QPointer<EditMultiSaborProductScreen> screen, CategoryController* c,
           FlavorGroupController* g) -> QCoro::Task<> {
            co_await MultiSaborProductEditor::loadLookups(c, g);
            if (screen) screen->lookupsLoaded();
        }(self, &_categories, &_groups),
        QStringLiteral("editor multi sabor"));
}

EditMultiSaborProductScreen::~EditMultiSaborProductScreen() = default;

// A tapped choice does not mark itself. Its callback stores the rule in the editor and
// refreshRule() then sets both marks, which keeps the two exclusive.
void EditMultiSaborProductScreen::addRuleSection(QVBoxLayout* column) {
    auto* rules = new QWidget;
    auto* rulesColumn = new QVBoxLayout(rules);
    rulesColumn->setContentsMargins(0, 0, 0, 0);
    _average = new PricingRuleChoice(
        QStringLiteral("Média"),
        QStringLiteral("Soma o preço dos sabores escolhidos e divide pela quantidade"), [this] {
            _editor.setPricingRule(FlavorGroup::averageRule);
            refreshRule();
        });
    _average->setObjectName(QStringLiteral("multiSaborRuleAverage"));
    _highest = new PricingRuleChoice(
        QStringLiteral("Maior valor"),
        QStringLiteral("Usa o preço do sabor mais caro entre os escolhidos"), [this] {
            _editor.setPricingRule(FlavorGroup::highestRule);
            refreshRule();
        });
    _highest->setObjectName(QStringLiteral("multiSaborRuleHighest"));
    rulesColumn->addWidget(_average);
    rulesColumn->addWidget(_highest);
    column->addWidget(new FormSectionWidget(
        MaterialIcons::attachMoney, QStringLiteral("Regra de preço"), rules,
        QStringLiteral("Como calcular o preço a partir dos sabores escolhidos no pedido")));
}

// The two sources are independent: choosing a group leaves the categories alone, and the reverse.
void EditMultiSaborProductScreen::addSourceSections(QVBoxLayout* column) {
    _categorySelector = new SelectorField(
        escolherCategoriasPlaceholder, _editor.categoriesLabel(_categories),
        MaterialIcons::category, [this] { chooseCategories(); }, true);
    _categorySelector->setObjectName(QStringLiteral("multiSaborCategorySelector"));
    column->addWidget(new FormSectionWidget(
        MaterialIcons::category, QStringLiteral("Categorias"), _categorySelector,
        QStringLiteral("Todo produto de qualquer categoria marcada vira sabor candidato")));

    // Just the fixed part of the options is set here. The count, labels and callbacks depend on
    // the group list and are added by refreshGroupPicker().
    OptionPickerField::Options pickerOptions;
    pickerOptions.title = QStringLiteral("Grupo de sabores");
    pickerOptions.hint = MultiSaborProductEditor::groupPlaceholder;
    pickerOptions.multiple = false;
    pickerOptions.emptyText = MultiSaborProductEditor::noGroupAvailable;
    pickerOptions.icon = MaterialIcons::localPizza;
    _groupPicker = new OptionPickerField(std::move(pickerOptions));
    _groupPicker->setObjectName(QStringLiteral("multiSaborGroupPicker"));
    column->addWidget(new FormSectionWidget(
        MaterialIcons::localPizza, QStringLiteral("Grupo de Sabores"), _groupPicker,
        QStringLiteral("Produtos desse grupo também viram sabor candidato (opcional, pode usar "
                       "junto com a categoria)")));
}

// The categories label is worked out from the controller's data, so it is computed again now that
// loading has ended, as are the group options.
void EditMultiSaborProductScreen::lookupsLoaded() {
    _loading = false;
    _page->showForm();
    _categorySelector->setValue(_editor.categoriesLabel(_categories));
    refreshGroupPicker();
}

void EditMultiSaborProductScreen::refreshRule() {
    // Whatever is not the highest rule shows as the average, so one of the two choices is marked
    // even for an unexpected value.
    const bool highest = _editor.pricingRule() == FlavorGroup::highestRule;
    _average->setChosen(!highest);
    _highest->setChosen(highest);
}

void EditMultiSaborProductScreen::refreshGroupPicker() {
    // Starts from the picker's present options so that the title, hint, icon and empty text set in
    // addSourceSections() survive the update.
    OptionPickerField::Options o = _groupPicker->options();
    const QStringList labels =
        MultiSaborProductEditor::groupOptionLabels(_groups.flavorGroupList());
    o.itemCount = int(labels.size());
    // The labels are captured by value because the callback outlives this method. They are a
    // snapshot, whereas the selection test below reads the live group list; after a change of that
    // list this method must run again, or positions and labels would no longer match.
    o.labelOf = [labels](int i) { return labels.at(i); };
    o.isSelected = [this](int i) {
        return _editor.isGroupOptionChosen(i, _groups.flavorGroupList());
    };
    o.onToggle = [this](int i, bool) { chooseGroupOption(i); };
    _groupPicker->setOptions(std::move(o));
}

// The option is a position in the picker, not a group id, and the editor translates it using the
// current list. The options themselves stay the same, so a refresh is enough to show the new
// selection.
void EditMultiSaborProductScreen::chooseGroupOption(int option) {
    _editor.chooseGroupOption(option, _groups.flavorGroupList());
    _groupPicker->refresh();
}

void EditMultiSaborProductScreen::chooseCategories() {
    QPointer<EditMultiSaborProductScreen> self(this);
    // The lambda captures nothing and takes its data as parameters: a coroutine's parameters are
    // kept in its frame, while captures would die with the temporary lambda at the first
    // suspension.
    runDetached(
        [](QPointer<EditMultiSaborProductScreen> screen, QList<qint64> ids) -> QCoro::Task<> {
            const std::optional<QList<qint64>> answer = co_await abrirSeletorDeCategorias(ids);
            // The page may have been closed while the selector was open, so this test has to come
            // before the editor or the field is touched.
            if (!screen) co_return;
            screen->_editor.replaceCategories(answer);
            screen->_categorySelector->setValue(
                screen->_editor.categoriesLabel(screen->_categories));
        }(self, _editor.chosenCategories()),
        QStringLiteral("categorias multi sabor"));
}

// A product without an id has nothing to be saved under, so nothing is sent.
void EditMultiSaborProductScreen::save() {
    const std::optional<qint64> id = _editor.product().id;
    if (!id) return;
    // The choices are copied into the task at the moment of the tap. Later edits do not alter a
    // save under way, and closing the page does not disturb it, since the task holds the
    // controller and no pointer to the page.
    runDetached(
        [](ProductCommandController* r, qint64 productId, QString rule, QList<qint64> categories,
           std::optional<qint64> groupId) -> QCoro::Task<> {
            co_await MultiSaborProductEditor::save(r, productId, std::move(rule),
                                                   std::move(categories), groupId);
        }(&_products, *id, _editor.pricingRule(), _editor.chosenCategories(),
                                          _editor.chosenGroupId()),
        QStringLiteral("salvar produto multi sabor"));
}
