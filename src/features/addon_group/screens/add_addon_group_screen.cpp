/*
 * Builds the add-on group form and ties its widgets to AddonGroupForm, which holds the state and
 * the rules. The constructor lays out every section behind the progress face, then starts loading
 * the lookups; lookupsLoaded fills the selections and turns to the form. From there, typing in the
 * min field redraws the limit line, a picker's answer goes into the form and then into the
 * selector rows, and submit hands a prepared group to the controller. Work that waits runs
 * detached and may outlast the screen, so it either checks a QPointer or does without the screen.
 */
#include "features/addon_group/screens/add_addon_group_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/form_section_widget.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/text_input_editor.h"
#include "common/widgets/view_only_badge_widget.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon/helpers/addon_selector.h"
#include "features/addon/widgets/menu_option_form_page.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_selector.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The options are moved into the field, so read-only and the rest must be settled before it is
// created; the text comes after.
CustomTextFormFieldWidget* groupFormNumberField(const QString& hintKey, const QString& text,
                                                bool canEdit, QWidget* parent) {
    CustomTextFormFieldWidget::Options o;
    o.hintText = Messages::text(hintKey);
    o.showTitle = false;
    o.isAmount = true;
    o.inputType = TextInputType::numberDecimal;
    o.readOnly = !canEdit;
    auto* field = new CustomTextFormFieldWidget(std::move(o), parent);
    field->setText(text);
    return field;
}

}  // namespace

// deps.addons, deps.groups and deps.categories are dereferenced here and must not be null;
// deps.auth may be, and then nothing can be edited.
AddAddonGroupScreen::AddAddonGroupScreen(std::optional<AddonGroup> group, AddonGroupScreenDeps deps,
                                         QWidget* parent)
    : QWidget(parent),
      _form(std::move(group)),
      _addons(*deps.addons),
      _groups(*deps.groups),
      _categories(*deps.categories),
      _canEdit(AddonGroupForm::editRight(deps.auth)) {
    setObjectName(QStringLiteral("addAddonGroupScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The badge appears only for an account that may not edit.
    QWidget* badge = _canEdit ? nullptr : new ViewOnlyBadgeWidget;
    page->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("addon_group")), true, {},
                                           badge, this));
    _page = new MenuOptionFormPage(QStringLiteral("addonGroupFormProgress"), this);
    page->addWidget(_page, 1);
    QVBoxLayout* column = _page->column();
    addNameSection(column);
    addLimitsSection(column);
    addSelectors(column);
    _button = new CustomButtonWidget(_form.buttonLabel(), [this] { submit(); });
    _button->setObjectName(QStringLiteral("addonGroupSubmitButton"));
    _button->setEnabled(_canEdit);
    column->addWidget(_button);
    column->addStretch(1);

    // The selector rows show names looked up by id in these two controllers, so their changes can
    // alter the text while the selection stays the same.
    new ControllerFollower(this, {&_addons, &_categories}, [this] { refreshSelectors(); });
    // The min field got its text before its change signal was connected, so the first limit line
    // has to be drawn by hand. Both refreshes need the widgets made by the section methods above.
    refreshLimitLine();
    refreshSelectors();

    // The screen may be closed while the lookups load. The pointer then reads null and the result
    // is dropped; the controllers are passed separately, so that the load itself never goes
    // through the screen.
    QPointer<AddAddonGroupScreen> self(this);
    runDetached(
        [](QPointer<AddAddonGroupScreen> screen, AddonController* a,
           CategoryController* c) -> QCoro::Task<> {
            co_await AddonGroupForm::loadLookups(a, c);
            if (screen) screen->lookupsLoaded();
        }(self, &_addons, &_categories),
        QStringLiteral("formulário de grupo de complementos"));
}

AddAddonGroupScreen::~AddAddonGroupScreen() = default;

void AddAddonGroupScreen::addNameSection(QVBoxLayout* column) {
    CustomTextFormFieldWidget::Options nameOptions;
    nameOptions.hintText = Messages::text(QStringLiteral("addon_group_name"));
    nameOptions.showTitle = false;
    nameOptions.capitalization = TextCapitalization::sentences;
    nameOptions.readOnly = !_canEdit;
    _name = new CustomTextFormFieldWidget(std::move(nameOptions));
    _name->setObjectName(QStringLiteral("addonGroupNameInput"));
    _name->setText(_form.initialName());
    column->addWidget(new FormSectionWidget(
        MaterialIcons::label, Messages::text(QStringLiteral("addon_group_name")), _name));
}

// Puts min and max side by side with equal widths and the explanatory line beneath them, all in
// one widget that becomes a single section.
void AddAddonGroupScreen::addLimitsSection(QVBoxLayout* column) {
    auto* limits = new QWidget;
    auto* limitsColumn = new QVBoxLayout(limits);
    limitsColumn->setContentsMargins(0, 0, 0, 0);
    auto* limitsRow = new QHBoxLayout;
    _min = groupFormNumberField(QStringLiteral("min"), _form.initialMin(), _canEdit, limits);
    _min->setObjectName(QStringLiteral("addonGroupMinInput"));
    _max = groupFormNumberField(QStringLiteral("max"), _form.initialMax(), _canEdit, limits);
    _max->setObjectName(QStringLiteral("addonGroupMaxInput"));
    limitsRow->addWidget(_min, 1);
    limitsRow->addWidget(_max, 1);
    limitsColumn->addLayout(limitsRow);
    _limitLine = new QLabel(limits);
    _limitLine->setObjectName(QStringLiteral("addonGroupLimitLine"));
    _limitLine->setFont(robotoRegular(10));
    limitsColumn->addWidget(_limitLine);
    column->addWidget(new FormSectionWidget(
        MaterialIcons::tune, Messages::text(QStringLiteral("addon_group_limit_title")), limits,
        Messages::text(QStringLiteral("addon_group_limit_subtitle"))));
    // Only min is followed, as the line's wording does not depend on max.
    if (auto* edit = _min->editor()->lineEdit())
        connect(edit, &QLineEdit::textChanged, this, [this] { refreshLimitLine(); });
}

// Both rows start without a value and so show their placeholders; refreshSelectors fills them once
// the form has selections.
void AddAddonGroupScreen::addSelectors(QVBoxLayout* column) {
    _addonSelector = new SelectorField(
        AddonGroupForm::addonPlaceholder, std::nullopt, MaterialIcons::localOffer,
        [this] { chooseAddons(); }, _canEdit);
    _addonSelector->setObjectName(QStringLiteral("addonGroupAddonSelector"));
    column->addWidget(new FormSectionWidget(
        MaterialIcons::shoppingCart, Messages::text(QStringLiteral("select_addons_for_group")),
        _addonSelector));

    _categorySelector = new SelectorField(
        escolherCategoriasPlaceholder, std::nullopt, MaterialIcons::category,
        [this] { chooseCategories(); }, _canEdit);
    _categorySelector->setObjectName(QStringLiteral("addonGroupCategorySelector"));
    column->addWidget(new FormSectionWidget(
        MaterialIcons::category, Messages::text(QStringLiteral("select_subcategories_for_group")),
        _categorySelector, AddonGroupForm::categoriesSubtitle));
}

// The selections must be filled before the rows are refreshed, or an edited group would show the
// placeholders.
void AddAddonGroupScreen::lookupsLoaded() {
    _form.preselect();
    _page->showForm();
    refreshSelectors();
}

// Reads the labels anew from the form each time, so it can be called at any moment after
// addSelectors, even before the lookups are there.
void AddAddonGroupScreen::refreshSelectors() {
    _addonSelector->setValue(_form.addonLabel(_addons));
    _categorySelector->setValue(_form.categoryLabel(_categories));
}

void AddAddonGroupScreen::refreshLimitLine() {
    const AddonGroupForm::LimitLine line = AddonGroupForm::limitLine(_min->text());
    _limitLine->setText(line.text);
    _limitLine->setProperty("required", line.required);
    // The role picks the colour: with min "0" the line takes the hint role, with "1" the error
    // role.
    _limitLine->setProperty("themeRole",
                            line.required ? QStringLiteral("error") : QStringLiteral("hint"));
    // The new property values only reach the style sheet's rules when the label is polished again.
    _limitLine->style()->unpolish(_limitLine);
    _limitLine->style()->polish(_limitLine);
}

// The picker gets a copy of the present selection to start from, and the form changes only when it
// answers. The ids are a parameter of the coroutine, so they stay valid even if the screen goes
// meanwhile.
void AddAddonGroupScreen::chooseAddons() {
    if (!_canEdit) return;
    QPointer<AddAddonGroupScreen> self(this);
    runDetached(
        [](QPointer<AddAddonGroupScreen> screen, QList<qint64> ids) -> QCoro::Task<> {
            const std::optional<QList<qint64>> chosen =
                co_await abrirSeletorDeAddons(AddonSelecao::complementos, ids);
            // Checked after the wait and before any member is touched, as the screen can be gone
            // by the time the picker closes.
            if (!screen) co_return;
            // Leaving the picker without confirming gives no list, which the form takes as no
            // change; the refresh then shows the same names.
            screen->_form.replaceAddonSelection(chosen);
            screen->refreshSelectors();
        }(self, _form.selectedAddonIds()),
        QStringLiteral("escolher complementos"));
}

// Works like chooseAddons, with the sub-categories as the selection.
void AddAddonGroupScreen::chooseCategories() {
    if (!_canEdit) return;
    QPointer<AddAddonGroupScreen> self(this);
    runDetached(
        [](QPointer<AddAddonGroupScreen> screen, QList<qint64> ids) -> QCoro::Task<> {
            const std::optional<QList<qint64>> chosen = co_await abrirSeletorDeCategorias(ids);
            if (!screen) co_return;
            // The confirmed ids replace the whole selection rather than joining it: from 2, 5 an
            // answer of 5, 8 leaves 5, 8.
            screen->_form.replaceCategorySelection(chosen);
            screen->refreshSelectors();
        }(self, _form.selectedCategoryIds()),
        QStringLiteral("escolher subcategorias"));
}

void AddAddonGroupScreen::submit() {
    // Repeats the button's disabled state, so a read-only form sends nothing however this is
    // reached.
    if (!_canEdit) return;
    AddonGroupFormInput input;
    input.name = _name->text();
    input.min = _min->text();
    input.max = _max->text();
    // The fields and selections are copied into the prepared group before the task starts. It
    // needs only the controller from then on, which matters because a successful save closes the
    // form while the task is still running.
    runDetached(
        [](AddonGroupController* groups, AddonGroupForm::Prepared prepared) -> QCoro::Task<> {
            co_await AddonGroupForm::save(groups, std::move(prepared));
        }(&_groups, _form.prepare(input)),
        QStringLiteral("salvar grupo de complementos"));
}
