/*
 * Shows add-ons and add-on groups as cards, either to manage them in two tabs or to mark some of
 * them and return their ids. The constructor lays out the fixed parts once, and from then on state
 * flows one way: a tap or a controller change alters the tab, the layout, the marks or the loaded
 * lists, and rebuild() draws the body anew from them. Editing and deleting first check the user's
 * right, then run as detached tasks on the controllers. The optional widgets stay null in the
 * modes that lack them, so the shared methods test for them.
 */
#include "features/addon_group/screens/addon_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/progress_dialog.h"
#include "common/widgets/view_only_badge_widget.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon/widgets/add_addon_bottom_sheet_widget.h"
#include "features/addon/widgets/menu_option_body.h"
#include "features/addon/widgets/menu_option_tabs.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/addon_group/helpers/addon_group_card_text.h"
#include "features/addon_group/screens/add_addon_group_screen.h"
#include "features/profile/helpers/menu_option_edit_right.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Opens a view without making the caller wait for it to close. The lambda captures nothing and
// takes the kind and the factory as parameters, because a coroutine keeps its parameters in its
// own frame, while captures would be lost with the temporary lambda at the first suspension.
void showAddonView(ViewKind kind, ViewFactory factory) {
    runDetached(
        [](ViewKind k, ViewFactory f) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(k, f);
            co_await std::move(shown);
        }(kind, std::move(factory)),
        QStringLiteral("tela de complementos"));
}

// The check box at the end of a picker card.
// The picker's mark of a card, answered by a tap on the card.
EntityCardRow::Trailing addonCheckMark(bool marked) {
    EntityCardRow::Trailing mark;
    mark.glyph = marked ? MaterialIcons::checkBox : MaterialIcons::checkBoxOutlineBlank;
    mark.role = marked ? QStringLiteral("accentIcon") : QStringLiteral("hint");
    mark.tappable = false;
    return mark;
}

}  // namespace

// The initial tab follows the kind: a picker of groups starts at 1, a picker of add-ons and the
// list mode at 0. The add and build calls must come before the first rebuild(), which uses the
// body and the floating button without a null test.
AddonScreen::AddonScreen(std::optional<AddonSelecao> selecao, QList<qint64> marcados,
                         AddonGroupScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _selecao(selecao),
      _selection(std::move(marcados)),
      _deps(deps),
      _addons(*deps.addons),
      _groups(*deps.groups),
      _tab(selecao == AddonSelecao::grupos ? 1 : 0) {
    setObjectName(QStringLiteral("addonScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // Only a picker of groups gets the groups title; list mode keeps the add-ons title even after
    // its second tab is chosen, as the bar is built once.
    const QString title = Messages::text(_tab == 1 && isPicker() ? QStringLiteral("addon_groups")
                                                                 : QStringLiteral("addons"));
    auto* appBar = new CustomAppBarWidget(title, true, {}, buildBarActions(), this);
    appBar->setObjectName(QStringLiteral("addonAppBar"));
    page->addWidget(appBar);
    if (!isPicker()) addTabs(page);
    if (_selecao == AddonSelecao::complementos) addMarkAllBar(page);
    addBody(page);
    if (isPicker()) addFooter(page);
    buildFloatingButton();

    // Any change announced by either controller redraws the screen, which is how a loaded list
    // replaces the spinner.
    new ControllerFollower(this, {&_addons, &_groups}, [this] { rebuild(); });
    // The first drawing is made by hand, since the controllers may have nothing to announce yet.
    rebuild();

    // Every opening asks the server again; the lists shown meanwhile are the last loaded.
    if (_selecao != AddonSelecao::grupos)
        runDetached(
            [](AddonController* c) -> QCoro::Task<> { co_await c->getAddonList(); }(&_addons),
            QStringLiteral("complementos"));
    // An empty optional is unequal to both kinds, so list mode sends both requests, while a picker
    // asks only for the list it shows.
    if (_selecao != AddonSelecao::complementos)
        runDetached(
            [](AddonGroupController* c) -> QCoro::Task<> {
                // The task is handed the controller and not the screen, which may be closed before
                // the reply arrives.
                co_await c->getAddonGroupList();
            }(&_groups),
            QStringLiteral("grupos de complementos"));
}

AddonScreen::~AddonScreen() = default;

// The right is worked out at each call instead of being stored, so a change in it counts from the
// next press on.
bool AddonScreen::canEdit() const {
    return menuOptionEditRight(QStringLiteral("addon"), _deps.auth, _deps.profile);
}

void AddonScreen::refuseEdit() const {
    showCustomSnackBar(Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
}

// Runs once, from the constructor, so the view-only badge reflects the right held at opening; the
// edit and delete methods ask canEdit() again. A picker gets no toggle and therefore stays in the
// initial list layout.
QWidget* AddonScreen::buildBarActions() {
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    if (!canEdit()) actionRow->addWidget(new ViewOnlyBadgeWidget(actions));
    if (!isPicker()) {
        auto* toggle = new ListGridToggle(
            _isGrid, [this](bool grid) { setGrid(grid); }, actions);
        toggle->setObjectName(QStringLiteral("addonListGridToggle"));
        actionRow->addWidget(toggle);
    }
    return actions;
}

// Called in list mode only; in a picker _tabs stays null, and rebuild() skips it.
void AddonScreen::addTabs(QVBoxLayout* page) {
    _tabs = new MenuOptionTabs(
        {{Messages::text(QStringLiteral("addons")), QStringLiteral("addonsTab")},
         {Messages::text(QStringLiteral("addon_groups")), QStringLiteral("addonGroupsTab")}},
        [this](int tab) { setCurrentTab(tab); }, this);
    page->addWidget(_tabs);
}

// Called only for a picker of add-ons. In the other modes _markAll and _markAllIcon stay null, and
// rebuildMarkAll() returns at once. The texts and the icon are filled in there as well.
void AddonScreen::addMarkAllBar(QVBoxLayout* page) {
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(20, 5, 10, 0);
    barRow->setSpacing(0);
    _markAllIcon = new QLabel(bar);
    _markAllIcon->setObjectName(QStringLiteral("markAllIcon"));
    _markAllIcon->setProperty("themeRole", QStringLiteral("accentIcon"));
    _markAllIcon->setFont(AppFonts::iconFont(20));
    barRow->addWidget(_markAllIcon);
    _markAll = new QPushButton(bar);
    _markAll->setObjectName(QStringLiteral("markAllButton"));
    _markAll->setProperty("themeRole", QStringLiteral("textButton"));
    _markAll->setFont(robotoMedium(14));
    _markAll->setCursor(Qt::PointingHandCursor);
    connect(_markAll, &QPushButton::clicked, this, [this] {
        // The selection gets the current list because what a press does depends on which add-ons
        // are loaded.
        _selection.pressMarkAll(_addons.addonList());
        rebuild();
    });
    barRow->addWidget(_markAll);
    barRow->addStretch(1);
    page->addWidget(bar);
}

void AddonScreen::addBody(QVBoxLayout* page) {
    _body = new MenuOptionBody(this);
    _body->setObjectName(QStringLiteral("addonBody"));
    page->addWidget(_body, 1);
}

void AddonScreen::addFooter(QVBoxLayout* page) {
    auto* footer = new QWidget(this);
    auto* footerRow = new QVBoxLayout(footer);
    footerRow->setContentsMargins(10, 10, 10, 10);
    // The label starts empty and is set by rebuild(), since it comes from the selection.
    _concluir = new CustomButtonWidget(
        QString(), [this] { concluir(); }, footer);
    _concluir->setObjectName(QStringLiteral("concluirButton"));
    footerRow->addWidget(_concluir);
    page->addWidget(footer);
}

// The button belongs to no layout, so that it can float over the cards; placeFloatingButton() has
// to position it after each resize and each rebuild.
void AddonScreen::buildFloatingButton() {
    _floating = new QPushButton(this);
    _floating->setObjectName(QStringLiteral("addonFloatingButton"));
    _floating->setProperty("themeRole", QStringLiteral("floatingButton"));
    _floating->setFont(AppFonts::iconFont(24));
    _floating->setFixedSize(56, 56);
    _floating->setCursor(Qt::PointingHandCursor);
    connect(_floating, &QPushButton::clicked, this, [this] { pressFloatingButton(); });
}

// A picker is bound to the tab of its kind, so requests to switch are ignored there, as are the
// current tab and numbers other than 0 and 1.
void AddonScreen::setCurrentTab(int tab) {
    if (isPicker() || tab == _tab || tab < 0 || tab > 1) return;
    _tab = tab;
    rebuild();
}

// The toggle reports its taps here and is also told the new state from here. As _isGrid changes
// before the toggle is told, a repeated call with the same value would end at the equality test.
void AddonScreen::setGrid(bool isGrid) {
    if (isPicker() || isGrid == _isGrid) return;
    _isGrid = isGrid;
    if (auto* toggle = findChild<ListGridToggle*>(QStringLiteral("addonListGridToggle")))
        toggle->setGrid(isGrid);
    rebuild();
}

void AddonScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloatingButton();
}

// Keeps the button 20 pixels from the right edge and 20 above the footer, or above the bottom edge
// when there is no footer. In a screen of 400 by 800 with a footer 70 high, the 56 pixel button
// goes to x = 400 - 56 - 20 = 324 and y = 800 - 70 - 56 - 20 = 654.
void AddonScreen::placeFloatingButton() {
    const int bottom = _concluir ? _concluir->parentWidget()->height() : 0;
    _floating->move(width() - _floating->width() - 20,
                    height() - bottom - _floating->height() - 20);
    // The cards are replaced at each rebuild, so the button is brought back above its siblings.
    _floating->raise();
}

// Brings everything that varies in line with the fields. Code that changes the tab, the layout or
// the marks must call it afterwards, because the cards hold no link to those fields.
void AddonScreen::rebuild() {
    if (_tabs) _tabs->setCurrent(_tab);
    _floating->setText(_tab == 0 ? MaterialIcons::localOffer : MaterialIcons::folderOpen);
    if (_concluir) _concluir->setLabel(_selection.concluirLabel());
    rebuildMarkAll();

    _body->setPage(_tab == 0 ? buildAddonsTab() : buildGroupsTab());
    placeFloatingButton();
}

void AddonScreen::rebuildMarkAll() {
    if (!_markAll) return;
    const AddonPickerSelection::MarkAll state = _selection.markAllState(_addons.addonList());
    const bool shown = state != AddonPickerSelection::MarkAll::hidden;
    // Hiding the parent takes the whole bar away, icon included, so no empty strip is left above
    // the cards.
    _markAll->parentWidget()->setVisible(shown);
    _markAll->setVisible(shown);
    const bool clear = state == AddonPickerSelection::MarkAll::clear;
    _markAllIcon->setText(clear ? MaterialIcons::clearAll : MaterialIcons::selectAll);
    _markAll->setText(clear ? AddonPickerSelection::clearText
                            : AddonPickerSelection::selectAllText);
}

QWidget* AddonScreen::emptyState(const QString& icon, const QString& textKey) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("addonEmptyState"));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* glyph = new QLabel(icon, box);
    glyph->setFont(AppFonts::iconFont(80));
    glyph->setProperty("themeRole", QStringLiteral("disabledText"));
    glyph->setAlignment(Qt::AlignCenter);
    column->addWidget(glyph);
    auto* text = new QLabel(Messages::text(textKey), box);
    text->setObjectName(QStringLiteral("addonEmptyText"));
    text->setProperty("themeRole", QStringLiteral("disabledText"));
    text->setFont(robotoMedium(14));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

QWidget* AddonScreen::buildCards(QList<EntityCardRow> rows, QList<EntityCardCommands> commands) {
    // The page around scrolls it.
    return newEntityCardPage(std::move(rows), std::move(commands), _isGrid,
                             QStringLiteral("addonCards"));
}

// An absent list means not loaded yet and gives a spinner; a loaded but empty one gives the empty
// state. Merging the two cases would tell the user that nothing exists while the request is still
// running.
QWidget* AddonScreen::buildAddonsTab() {
    const std::optional<QList<AddOns>>& list = _addons.addonList();
    if (!list) {
        auto* spinner = new CircularProgressWidget;
        spinner->setObjectName(QStringLiteral("addonProgress"));
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        return box;
    }
    // Emptiness is tested on what the picker would show, not on the list as loaded.
    const QList<AddOns> shown = isPicker() ? AddonPickerSelection::pickerAddons(list) : *list;
    if (shown.isEmpty())
        return emptyState(MaterialIcons::localOffer, QStringLiteral("no_addon_found"));
    QList<EntityCardRow> rows;
    QList<EntityCardCommands> commands;
    for (const AddOns& addon : shown) {
        EntityCardRow row;
        // The key identifies the card: id 12 gives "addon_12", and a record without id gives
        // "addon_none".
        row.key = QStringLiteral("addon_") +
                  (addon.id ? QString::number(*addon.id) : QStringLiteral("none"));
        row.icon = MaterialIcons::localOffer;
        row.title = addon.name.value_or(QString());
        row.subtitle = precoDe(addon);
        EntityCardCommands card;
        if (isPicker()) {
            // Marks are kept by id, so a record without one gets no tap command; the && below
            // likewise avoids reading a missing id and shows it unmarked.
            if (addon.id) {
                const qint64 id = *addon.id;
                card.onTap = [this, id] { alternar(id); };
            }
            row.trailing = addonCheckMark(addon.id && _selection.isMarked(*addon.id));
        } else {
            // The command keeps a copy of the add-on, because the loop's reference points into a
            // local list that is gone when the user taps.
            card.onEdit = [this, addon] { editAddon(addon); };
            if (addon.id) {
                const qint64 id = *addon.id;
                card.onDelete = [this, id] { deleteAddon(id); };
            }
        }
        rows.append(std::move(row));
        commands.append(std::move(card));
    }
    return buildCards(std::move(rows), std::move(commands));
}

// Follows the same three cases as buildAddonsTab(), but a picker shows the groups unfiltered.
QWidget* AddonScreen::buildGroupsTab() {
    const std::optional<QList<AddonGroup>>& list = _groups.addonGroupList();
    if (!list) {
        auto* spinner = new CircularProgressWidget;
        spinner->setObjectName(QStringLiteral("addonGroupProgress"));
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        return box;
    }
    if (list->isEmpty())
        return emptyState(MaterialIcons::folderOpen, QStringLiteral("no_addon_group_found"));
    QList<EntityCardRow> rows;
    QList<EntityCardCommands> commands;
    for (const AddonGroup& group : *list) {
        EntityCardRow row;
        row.key = QStringLiteral("addonGroup_") +
                  (group.id ? QString::number(*group.id) : QStringLiteral("none"));
        row.icon = MaterialIcons::folderOpen;
        row.title = group.name.value_or(QString());
        row.subtitle = resumoDe(group);
        EntityCardCommands card;
        if (isPicker()) {
            if (group.id) {
                const qint64 id = *group.id;
                card.onTap = [this, id] { alternar(id); };
            }
            row.trailing = addonCheckMark(group.id && _selection.isMarked(*group.id));
        } else {
            // The copy also stays valid if the controller replaces its list before the tap.
            card.onEdit = [this, group] { editGroup(group); };
            // Deleting needs an id, so a group without one offers editing alone.
            if (group.id) {
                const qint64 id = *group.id;
                card.onDelete = [this, id] { deleteGroup(id); };
            }
        }
        rows.append(std::move(row));
        commands.append(std::move(card));
    }
    return buildCards(std::move(rows), std::move(commands));
}

void AddonScreen::pressFloatingButton() {
    if (!canEdit()) {
        refuseEdit();
        return;
    }
    // The empty record has no id, which the edit methods take as a request to create.
    if (_tab == 0)
        editAddon(AddOns{});
    else
        editGroup(AddonGroup{});
}

void AddonScreen::editAddon(const AddOns& addon) {
    if (!canEdit()) {
        refuseEdit();
        return;
    }
    // A record without id is the new add-on of the floating button.
    std::optional<AddOns> edited = addon.id ? std::optional<AddOns>(addon) : std::nullopt;
    // The factory works on a copy of the dependencies and so never reaches back into this screen.
    const AddonGroupScreenDeps deps = _deps;
    showAddonView(ViewKind::bottomSheet, [edited, deps]() -> QWidget* {
        // The sheet is given the stock choice by dereferencing this pointer, so without one no
        // sheet is built.
        if (!deps.stockTypes) return nullptr;
        return new AddAddonBottomSheetWidget(edited, *deps.addons, *deps.stockTypes);
    });
}

void AddonScreen::editGroup(const AddonGroup& group) {
    if (!canEdit()) {
        refuseEdit();
        return;
    }
    // As with add-ons, a missing id opens the page for a new group, whatever else the record
    // holds.
    std::optional<AddonGroup> edited = group.id ? std::optional<AddonGroup>(group) : std::nullopt;
    const AddonGroupScreenDeps deps = _deps;
    showAddonView(ViewKind::page,
                  [edited, deps]() -> QWidget* { return new AddAddonGroupScreen(edited, deps); });
}

void AddonScreen::deleteAddon(qint64 id) {
    if (!canEdit()) {
        refuseEdit();
        return;
    }
    runDetached(
        [](AddonController* c, qint64 addonId) -> QCoro::Task<> {
            // The dialog lives in the coroutine's frame, so it lasts until the deletion ends and
            // is also removed if that ends by an exception.
            const ProgressDialog progress;
            co_await c->deleteAddon(addonId);
        }(&_addons, id),
        QStringLiteral("remover complemento"));
}

// The list is not touched here; the cards change once the groups controller announces a change and
// the follower calls rebuild().
void AddonScreen::deleteGroup(qint64 id) {
    if (!canEdit()) {
        refuseEdit();
        return;
    }
    runDetached(
        [](AddonGroupController* c, qint64 groupId) -> QCoro::Task<> {
            const ProgressDialog progress;
            co_await c->deleteAddonGroup(groupId);
        }(&_groups, id),
        QStringLiteral("remover grupo de complementos"));
}

// Flips the mark of one id. The rebuild updates the check box, the label of the footer button and
// the mark-all bar, which all depend on the selection.
void AddonScreen::alternar(qint64 id) {
    _selection.alternar(id);
    rebuild();
}

// Closes the picker with the marked ids as a QList<qint64> inside a QVariant, so the receiver must
// read out that same type. Only the footer button leads here, and list mode has no footer.
void AddonScreen::concluir() {
    Navigation::back(QVariant::fromValue(_selection.marcados()));
}
