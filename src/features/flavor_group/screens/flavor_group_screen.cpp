/*
 * Draws two tabs from the controllers' current lists and turns taps into controller commands. The
 * constructor, the tab and grid setters and the follower all end in rebuild(), which makes a new
 * body page from _tab, _isGrid and the lists instead of patching the old one. Commands run as
 * detached tasks that hold a controller pointer and copied ids, so they do not depend on the card
 * that started them. Changes to groups and products pass a check of the edit right first.
 */
#include "features/flavor_group/screens/flavor_group_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_card_list.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/entity_grid_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/progress_dialog.h"
#include "features/addon/widgets/menu_option_body.h"
#include "features/addon/widgets/menu_option_tabs.h"
#include "features/category/controllers/category_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/screens/add_flavor_group_screen.h"
#include "features/flavor_group/screens/edit_multi_sabor_product_screen.h"
#include "features/profile/helpers/menu_option_edit_right.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Shows a page without making the caller wait for it to close. The factory is moved into the
// task's parameter, so it lives in the coroutine frame as long as the page is awaited; the value
// the page returns is dropped.
void showFlavorPage(ViewFactory factory) {
    runDetached(
        [](ViewFactory f) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::page, f);
            co_await std::move(shown);
        }(std::move(factory)),
        QStringLiteral("multi sabor"));
}

QWidget* flavorProgress(const QString& name) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    auto* spinner = new CircularProgressWidget(box);
    spinner->setObjectName(name);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

// The groups, catalogue and products pointers must be set, since they become references here. The
// whole deps struct is kept as well, for the right check and for the pages opened later.
FlavorGroupScreen::FlavorGroupScreen(FlavorGroupScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _groups(*deps.groups),
      _restaurant(*deps.catalogue),
      _products(*deps.products) {
    setObjectName(QStringLiteral("flavorGroupScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* toggle = new ListGridToggle(_isGrid, [this](bool grid) { setGrid(grid); });
    toggle->setObjectName(QStringLiteral("flavorListGridToggle"));
    _toggle = toggle;
    page->addWidget(new CustomAppBarWidget(title, true, {}, toggle, this));
    addTabs(page);
    addBody(page);
    buildFloatingButton();

    // The follower is attached and the first page drawn before the loads start, so a change
    // reported early in a load already finds the widgets and the callback in place.
    new ControllerFollower(this, {&_groups, &_restaurant, &_products}, [this] { rebuild(); });
    rebuild();

    // The groups are requested whenever the screen is made, but the products just when there is no
    // list yet. An empty list that is present counts as loaded and is not requested again.
    runDetached([](FlavorGroupController* c) -> QCoro::Task<> { co_await c->getFlavorGroupList(); }(
                                                 &_groups),
                QStringLiteral("grupos de sabores"));
    if (!_restaurant.productList())
        runDetached([](RestaurantController* r) -> QCoro::Task<> { co_await r->loadAllProducts(); }(
                                                    &_restaurant),
                    QStringLiteral("produtos"));
}

FlavorGroupScreen::~FlavorGroupScreen() = default;

// Asks for the right without side effects, so it can be used while cards are being built. It is
// evaluated anew at each call.
bool FlavorGroupScreen::canEdit() const {
    return menuOptionEditRight(QStringLiteral("food"), _deps.auth, _deps.profile);
}

// Same question as canEdit(), but a refusal shows a message. Call it in answer to a user's action;
// from rebuild() it would show the message on redraws.
bool FlavorGroupScreen::allowed() const {
    if (canEdit()) return true;
    showCustomSnackBar(Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
    return false;
}

void FlavorGroupScreen::addTabs(QVBoxLayout* page) {
    _tabs = new MenuOptionTabs(
        {{QStringLiteral("Grupo de Sabores"), QStringLiteral("flavorGroupsTab")},
         {QStringLiteral("Produtos Multi Sabor"), QStringLiteral("multiSaborProductsTab")}},
        [this](int tab) { setCurrentTab(tab); }, this);
    page->addWidget(_tabs);
}

void FlavorGroupScreen::addBody(QVBoxLayout* page) {
    _body = new MenuOptionBody(this);
    _body->setObjectName(QStringLiteral("flavorGroupBody"));
    page->addWidget(_body, 1);
}

// The button is a direct child of the screen and belongs to no layout, so it floats over the body
// and has to be positioned by placeFloatingButton().
void FlavorGroupScreen::buildFloatingButton() {
    _floating = new QPushButton(MaterialIcons::localPizza, this);
    _floating->setObjectName(QStringLiteral("flavorFloatingButton"));
    _floating->setProperty("themeRole", QStringLiteral("floatingButton"));
    _floating->setFont(AppFonts::iconFont(24));
    _floating->setFixedSize(56, 56);
    _floating->setCursor(Qt::PointingHandCursor);
    connect(_floating, &QPushButton::clicked, this, [this] {
        if (allowed()) openGroupForm(std::nullopt);
    });
}

// Slots other than 2 and 3 fall to the four-flavour label; buildProductsTab() passes just 2 to 4.
QString FlavorGroupScreen::slotLabel(int slot) {
    switch (slot) {
        case 2:
            return QStringLiteral("Meio a Meio");
        case 3:
            return QStringLiteral("Três Sabores");
        default:
            return QStringLiteral("Quatro Sabores");
    }
}

std::optional<Product> FlavorGroupScreen::productOfSlot(
    const std::optional<QList<Product>>& products, int slot) {
    std::optional<Product> filed;
    if (!products) return filed;
    // The loop runs to the end without a break, which is what lets a later product replace an
    // earlier one. With two products of slot 3, the second is returned. A list not yet loaded and
    // a slot without a product both give an empty result.
    for (const Product& p : *products) {
        if (p.multiSaborSlot == slot) filed = p;
    }
    return filed;
}

// The number of flavours comes from the slot, not from the product: slot 3 with the rule "highest"
// gives "Maior valor · 3 sabores". Other rule values read as the average.
QString FlavorGroupScreen::slotSubtitle(int slot, const std::optional<Product>& product) {
    if (!product) return QStringLiteral("Não criado");
    const bool highest = product->multiSaborPricingRule == QStringLiteral("highest");
    return (highest ? QStringLiteral("Maior valor") : QStringLiteral("Média")) +
           QStringLiteral(" · %1 sabores").arg(slot);
}

// The first number counts the group's products and the last is its maximum, written as 0 when the
// group has none set.
QString FlavorGroupScreen::groupSubtitle(const FlavorGroup& group) {
    const bool highest = group.pricingRule == FlavorGroup::highestRule;
    return QStringLiteral("%1 sabores · %2 · até %3")
        .arg(group.foodIds.size())
        .arg(highest ? QStringLiteral("valor fixo") : QStringLiteral("média"))
        .arg(group.max.value_or(0));
}

void FlavorGroupScreen::setCurrentTab(int tab) {
    // Refusing the current tab avoids a needless rebuild, and would also stop a loop should the
    // tab bar report back the change that rebuild() makes to it.
    if (tab == _tab || tab < 0 || tab > 1) return;
    _tab = tab;
    rebuild();
}

void FlavorGroupScreen::setGrid(bool isGrid) {
    if (isGrid == _isGrid) return;
    _isGrid = isGrid;
    // Keeps the switch in step when the mode is set from code and not by a tap. The cast holds
    // because the constructor stores a ListGridToggle in _toggle.
    static_cast<ListGridToggle*>(_toggle)->setGrid(isGrid);
    rebuild();
}

// No layout moves the floating button, so it is put back in its corner on each resize.
void FlavorGroupScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloatingButton();
}

// Keeps a 20 pixel margin to the right and bottom edges. On a 400 by 800 screen the 56 pixel
// button goes to x = 400 - 56 - 20 = 324 and y = 800 - 56 - 20 = 724. Raising it keeps it above
// the body, its sibling.
void FlavorGroupScreen::placeFloatingButton() {
    _floating->move(width() - _floating->width() - 20, height() - _floating->height() - 20);
    _floating->raise();
}

// The tab bar is set from _tab here, so a tap and a call to setCurrentTab() leave it in the same
// state. The new page replaces the old one, which means nothing that must survive a redraw may be
// stored in the cards.
void FlavorGroupScreen::rebuild() {
    _tabs->setCurrent(_tab);
    // The switch and the button belong to the groups.
    _toggle->setVisible(_tab == 0);
    _floating->setVisible(_tab == 0);
    _body->setPage(_tab == 0 ? buildGroupsTab() : buildProductsTab());
    placeFloatingButton();
}

// A missing list means it is still awaited and shows the spinner; a present but empty list shows
// the empty state; otherwise there is one card per group.
QWidget* FlavorGroupScreen::buildGroupsTab() {
    const std::optional<QList<FlavorGroup>>& list = _groups.flavorGroupList();
    if (!list) return flavorProgress(QStringLiteral("flavorGroupProgress"));
    if (list->isEmpty()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("flavorGroupEmptyState"));
        auto* column = new QVBoxLayout(box);
        column->addStretch(1);
        auto* glyph = new QLabel(MaterialIcons::localPizza, box);
        glyph->setFont(AppFonts::iconFont(80));
        glyph->setProperty("themeRole", QStringLiteral("disabledText"));
        glyph->setAlignment(Qt::AlignCenter);
        column->addWidget(glyph);
        auto* text = new QLabel(QStringLiteral("Nenhum grupo de Multi Sabor cadastrado"), box);
        text->setObjectName(QStringLiteral("flavorGroupEmptyText"));
        text->setProperty("themeRole", QStringLiteral("disabledText"));
        text->setFont(robotoMedium(14));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        column->addStretch(1);
        return box;
    }
    QList<EntityCardRow> rows;
    QList<EntityCardCommands> commands;
    // Rows and commands are matched by position, so both lists get one entry per group. The
    // callbacks copy the group or its id because the controller's list can be replaced while the
    // card exists.
    for (const FlavorGroup& group : *list) {
        EntityCardRow row;
        // Group 7 gets the key "flavorGroup_7"; a group without an id gets "flavorGroup_none".
        row.key = QStringLiteral("flavorGroup_") +
                  (group.id ? QString::number(*group.id) : QStringLiteral("none"));
        row.icon = MaterialIcons::localPizza;
        row.title = group.name.value_or(QString());
        row.subtitle = groupSubtitle(group);
        EntityCardCommands card;
        card.onEdit = [this, group] {
            if (allowed()) openGroupForm(group);
        };
        const std::optional<qint64> id = group.id;
        FlavorGroupController* groups = &_groups;
        card.onDelete = [this, groups, id] {
            // The right is asked at the moment of the tap, before the id is tested, so a user
            // without it gets the message even for a group that has no id.
            if (!allowed() || !id) return;
            runDetached(
                [](FlavorGroupController* c, qint64 groupId) -> QCoro::Task<> {
                    // Lives in the coroutine frame, so it stays in place until the deletion is
                    // over, and is also destroyed if the call throws.
                    const ProgressDialog progress;
                    co_await c->deleteFlavorGroup(groupId);
                }(groups, *id),
                QStringLiteral("remover grupo de sabores"));
        };
        rows.append(std::move(row));
        commands.append(std::move(card));
    }
    // The page around scrolls it.
    return newEntityCardPage(std::move(rows), std::move(commands), _isGrid,
                             QStringLiteral("flavorGroupCards"));
}

QWidget* FlavorGroupScreen::buildProductsTab() {
    const std::optional<QList<Product>>& products = _restaurant.productList();
    if (!products) return flavorProgress(QStringLiteral("multiSaborProgress"));
    // Asked once for the three cards and captured by their create, switch and tap handlers, so
    // those use the answer from the latest rebuild(). The edit and delete entries call allowed()
    // instead.
    const bool mayEdit = canEdit();
    QList<QWidget*> cards;
    // A card is made for each slot from 2 to 4 whether or not it has a product, so the tab has
    // three cards once the products are loaded.
    for (int slot = 2; slot <= 4; ++slot)
        cards.append(buildSlotCard(slot, productOfSlot(products, slot), mayEdit));
    // The three slots are always a list.
    auto* holder = new EntityGridWidget(std::move(cards), {false});
    holder->setObjectName(QStringLiteral("multiSaborSlots"));
    return holder;
}

QWidget* FlavorGroupScreen::buildSlotCard(int slot, const std::optional<Product>& product,
                                          bool mayEdit) {
    // The same message as allowed(), for handlers that carry the right as a captured value and do
    // not ask again.
    const auto refused = [] {
        showCustomSnackBar(Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
    };
    ProductCommandController* restaurant = &_products;
    EntityCardWidget::Options o;
    o.leading = [](bool grid) { return entityIconLeading(grid, MaterialIcons::localPizza); };
    o.title = slotLabel(slot);
    o.subtitle = slotSubtitle(slot, product);
    if (!product) {
        auto* create = new QPushButton(QStringLiteral("Criar"));
        create->setObjectName(QStringLiteral("multiSaborCreate%1").arg(slot));
        create->setProperty("themeRole", QStringLiteral("textButton"));
        create->setCursor(Qt::PointingHandCursor);
        // With the screen as context the connection ends when the screen is destroyed. The command
        // itself needs just the controller and the slot number.
        connect(create, &QPushButton::clicked, this, [restaurant, slot, mayEdit, refused] {
            if (!mayEdit) {
                refused();
                return;
            }
            runDetached(
                [](ProductCommandController* r, int s) -> QCoro::Task<> {
                    co_await r->createMultiSaborProduct(s);
                }(restaurant, slot),
                QStringLiteral("criar produto multi sabor"));
        });
        o.trailing = create;
    } else {
        // Copied because the handlers below outlive this call, and the list the product came from
        // may be replaced meanwhile.
        const Product p = *product;
        auto* available = new QCheckBox;
        available->setObjectName(QStringLiteral("multiSaborSwitch%1").arg(slot));
        available->setProperty("themeRole", QStringLiteral("checkBox"));
        available->setChecked(p.status == 1);
        // The switch shows the server's state: it follows the reloaded products, not the tap.
        connect(available, &QCheckBox::clicked, this, [available, restaurant, p, mayEdit, refused] {
            // Qt has already flipped the box when clicked arrives, so this flips it back: for
            // status 1 the tap unchecks it and this line checks it again. setChecked() does not
            // emit clicked, so the handler is not entered twice.
            available->setChecked(p.status == 1);
            if (!mayEdit) {
                refused();
                return;
            }
            if (!p.id) return;
            // The controller is given the state on display before the toggle starts, so this call
            // must stay ahead of the task.
            restaurant->setIsAvailable(p.status == 1);
            runDetached(
                [](ProductCommandController* r, qint64 id) -> QCoro::Task<> {
                    co_await r->toggleAvailable(id);
                }(restaurant, *p.id),
                QStringLiteral("disponibilidade multi sabor"));
        });
        o.trailing = available;
        o.onTap = [this, p, mayEdit, refused] {
            if (!mayEdit) {
                refused();
                return;
            }
            openEditor(p);
        };
        // The right is asked again once an entry is chosen.
        o.onEdit = [this, p] {
            if (allowed()) openEditor(p);
        };
        o.onDelete = [this, restaurant, p] {
            if (!allowed() || !p.id) return;
            runDetached(
                [](ProductCommandController* r, qint64 id) -> QCoro::Task<> {
                    const ProgressDialog progress;
                    co_await r->deleteMultiSaborProduct(id);
                }(restaurant, *p.id),
                QStringLiteral("remover produto multi sabor"));
        };
    }
    auto* card = new EntityCardWidget(std::move(o));
    card->setObjectName(QStringLiteral("multiSaborSlot%1").arg(slot));
    return card;
}

// The factory captures copies of the group and the deps and not this screen, so it stays usable
// whatever happens to the screen. The controllers behind the pointers are shared, which is how
// changes made in the form reach this screen's follower.
void FlavorGroupScreen::openGroupForm(const std::optional<FlavorGroup>& group) {
    const FlavorGroupScreenDeps deps = _deps;
    showFlavorPage([group, deps]() -> QWidget* { return new AddFlavorGroupScreen(group, deps); });
}

// The editor works on its own copy of the product, so unsaved choices do not show on the slot's
// card.
void FlavorGroupScreen::openEditor(const Product& product) {
    const FlavorGroupScreenDeps deps = _deps;
    showFlavorPage(
        [product, deps]() -> QWidget* { return new EditMultiSaborProductScreen(product, deps); });
}
