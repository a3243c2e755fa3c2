/*
 * Shows employees and roles as two tabs of cards, drawn from the controller's state. The
 * constructor builds the fixed frame once, then each change signal from the controller throws both
 * tab bodies away and builds new ones. Taps on cards, chips and the add button go out as
 * navigation, controller calls or detached tasks, and the screen hears of new data through that
 * same signal. The grid flag is the one piece of list state held here; lists and filter are read
 * afresh at each rebuild.
 */
#include "features/employee/screens/employee_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/list_grid_toggle.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/screens/add_role_screen.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

constexpr int staffListSpacing = 10;
constexpr int staffChipStripHeight = 52;

// Joins the configured base and the image name with a slash: base B and image a.png give B/a.png.
// With no configuration the base is empty, and with no image the result ends in the slash.
QString staffVendorImage(const std::optional<QString>& image) {
    const ConfigModel* config = ServerConfig::current();
    QString base;
    if (config && config->baseUrls && config->baseUrls->vendorImageUrl)
        base = *config->baseUrls->vendorImageUrl;
    return base + QLatin1Char('/') + image.value_or(QString());
}

QLabel* staffCentredText(const QString& text, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoMedium(15));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The equal stretches above and below hold the spinner in the middle of whatever height the holder
// is given.
QWidget* staffSpinner(QWidget* parent, const char* name) {
    auto* holder = new QWidget(parent);
    auto* row = new QVBoxLayout(holder);
    auto* spinner = new CircularProgressWidget(holder);
    spinner->setObjectName(QLatin1String(name));
    row->addStretch(1);
    row->addWidget(spinner, 0, Qt::AlignCenter);
    row->addStretch(1);
    return holder;
}

QScrollArea* staffScroll(QWidget* parent, const char* name) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    // Lets the body grow to the viewport, which the centred loader and empty texts rely on. With
    // the horizontal bar off, the body has to fit the width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

}  // namespace

// The toggle, both scroll areas and the add button must exist before the first rebuild or tab
// change, as those use the pointers without a null check.
EmployeeScreen::EmployeeScreen(EmployeeController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("employeeScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    _toggle = new ListGridToggle(_isGrid, [this](bool grid) { setGrid(grid); });
    _toggle->setObjectName(QStringLiteral("employeeListGridToggle"));
    page->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("employees")), true, {},
                                           _toggle, this));

    _tabs = new QTabBar(this);
    _tabs->setObjectName(QStringLiteral("employeeTabs"));
    _tabs->addTab(QStringLiteral("Funcionários"));
    _tabs->addTab(QStringLiteral("Cargos"));
    _tabs->setExpanding(true);
    _tabs->setDrawBase(false);
    _tabs->setFont(robotoMedium(14));
    page->addWidget(_tabs);

    _pages = new QStackedWidget(this);
    _employeesScroll = staffScroll(_pages, "employeesTab");
    _rolesScroll = staffScroll(_pages, "rolesTab");
    _pages->addWidget(_employeesScroll);
    _pages->addWidget(_rolesScroll);
    page->addWidget(_pages, 1);
    // Connected after the tabs are added: QTabBar emits currentChanged when its first tab goes in,
    // and at that point neither the pages nor the add button exist yet.
    connect(_tabs, &QTabBar::currentChanged, this, [this](int index) {
        _pages->setCurrentIndex(index);
        _add->setText(index == 0 ? MaterialIcons::personAdd : MaterialIcons::badge);
    });

    // A child of the screen but in no layout, so that it floats over the pages; placeAddButton()
    // gives it its position.
    _add = new QPushButton(MaterialIcons::personAdd, this);
    _add->setObjectName(QStringLiteral("employeeAddButton"));
    _add->setProperty("themeRole", QStringLiteral("fabButton"));
    _add->setFont(AppFonts::iconFont(26));
    _add->setFixedSize(56, 56);
    _add->setCursor(Qt::PointingHandCursor);
    connect(_add, &QPushButton::clicked, this, [this] {
        if (currentTab() == 0)
            Navigation::toNamed(RouteHelper::getAddEmployeeRoute());
        else
            openRoleEditor(nullptr);
    });

    // A desktop has no pull gesture: F5 refreshes the roles as the pull does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, [this] {
        if (currentTab() == 1)
            runDetached(_controller.getRoleList(), QStringLiteral("staff screen role refresh"));
    });

    // Connected before the load starts, so no signal from it is missed. The rebuild that follows
    // draws what the controller already holds, or the loaders where a list is still null.
    connect(&_controller, &Controller::changed, this, [this] { rebuild(); });
    rebuild();
    // Only the employee list is requested here. The roles tab shows its loader for as long as the
    // controller's role list is null.
    runDetached(_controller.getEmployeeList(), QStringLiteral("staff screen load"));
}

EmployeeScreen::~EmployeeScreen() = default;

// One suffix serves both words, so they agree: 3 gives "3 módulos liberados". Anything but exactly
// 1 takes the plural.
QString EmployeeScreen::modulesSubtitle(int count) {
    const QString plural = count == 1 ? QString() : QStringLiteral("s");
    return QString::number(count) + QStringLiteral(" módulo") + plural +
           QStringLiteral(" liberado") + plural;
}

// Trimming removes the joining blank when a name is missing: no first name and "Silva" gives "
// Silva", then "Silva". With both missing the title is empty.
QString EmployeeScreen::employeeTitle(const EmployeeModel& employee) {
    return (employee.fName.value_or(QString()) + QLatin1Char(' ') +
            employee.lName.value_or(QString()))
        .trimmed();
}

// The toggle is set before the early return, so it matches the requested form even when nothing
// else changes. The cards take their form when they are created, hence the rebuild.
void EmployeeScreen::setGrid(bool isGrid) {
    _toggle->setGrid(isGrid);
    if (_isGrid == isGrid) return;
    _isGrid = isGrid;
    rebuild();
}

int EmployeeScreen::currentTab() const {
    return _tabs->currentIndex();
}

// Moving the tab bar is enough: its currentChanged signal switches the page and the add button's
// icon. QTabBar ignores an index that is out of range.
void EmployeeScreen::setCurrentTab(int index) {
    _tabs->setCurrentIndex(index);
}

// The role is copied at once, so the caller's pointer need only be valid during this call. Null
// leaves the optional empty, which stands for a new role. The factory holds the controller and not
// the screen, so it does not depend on the screen still being there.
void EmployeeScreen::openRoleEditor(const EmployeeRoleModel* role) {
    std::optional<EmployeeRoleModel> editing;
    if (role) editing = *role;
    EmployeeController* controller = &_controller;
    ViewFactory factory = [controller, editing]() -> QWidget* {
        return new AddRoleScreen(*controller, editing);
    };
    // The factory goes in as a by-value parameter, which is copied into the coroutine's frame. A
    // capture would live in the temporary lambda, which is gone at the end of this statement while
    // the coroutine may still be suspended.
    runDetached(
        [](ViewFactory f) -> QCoro::Task<> {
            co_await Navigation::showView(ViewKind::page, f);
        }(factory),
        QStringLiteral("role editor"));
}

// Both tabs are redone, the hidden one too, so switching tabs needs no refresh of its own.
void EmployeeScreen::rebuild() {
    rebuildEmployees();
    rebuildRoles();
}

// The two lists run in parallel: the commands at an index belong to the row at the same index.
// Callers must append to both in step.
QWidget* EmployeeScreen::cardsOf(QWidget* parent, QList<EntityCardRow> rows,
                                 QList<EntityCardCommands> commands) {
    EntityGridView::Options options;
    options.isGrid = _isGrid;
    // The card widget's own gap under each card, and the one between them.
    options.listSpacing = staffListSpacing + 10;
    // The tab's page scrolls it.
    options.growsWithContent = true;
    return newEntityCardList(std::move(rows), std::move(commands), options, parent);
}

// Tells three states apart: a null list is still loading, an empty one has no employees, and
// otherwise the cards appear, under the role chips if there are roles.
void EmployeeScreen::rebuildEmployees() {
    auto* body = new QWidget;
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    // The add button covers the lowest 80 pixels, 56 of its own height and 24 of margin. A bottom
    // margin of 90 lets the last card scroll clear of it.
    column->setContentsMargins(16, 12, 16, 90);
    column->setSpacing(10);
    const auto& all = _controller.employeeList();
    if (!all) {
        column->addWidget(staffSpinner(body, "employeesLoader"), 1);
    } else if (all->isEmpty()) {
        column->addWidget(staffCentredText(Messages::text(QStringLiteral("no_employee_found")),
                                           body, "employeesEmpty"),
                          1);
    } else {
        const auto& roles = _controller.roleList();
        if (roles && !roles->isEmpty()) {
            auto* strip = new QScrollArea(body);
            strip->setObjectName(QStringLiteral("employeeRoleChips"));
            strip->setFixedHeight(staffChipStripHeight);
            strip->setFrameShape(QFrame::NoFrame);
            strip->setWidgetResizable(true);
            strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* chips = new QWidget(strip);
            chips->setProperty("themeRole", QStringLiteral("scaffold"));
            chips->setAttribute(Qt::WA_StyledBackground);
            auto* row = new QHBoxLayout(chips);
            row->setContentsMargins(0, 6, 0, 6);
            row->setSpacing(8);
            const std::optional<qint64> filter = _controller.filterRoleId();
            // Captures the locals by reference, which is fine because it is called only within
            // this function. The tap handler outlives the function, so it is handed over by value
            // and must capture its own copies.
            auto chip = [&](const QString& text, bool selected, const QString& name,
                            std::function<void()> onTap) {
                auto* button =
                    new QPushButton(selected ? QStringLiteral("✓ ") + text : text, chips);
                button->setObjectName(name);
                button->setProperty("themeRole", QStringLiteral("filterChip"));
                button->setProperty("selected", selected);
                button->setFont(robotoMedium(13));
                button->setCursor(Qt::PointingHandCursor);
                connect(button, &QPushButton::clicked, this, std::move(onTap));
                row->addWidget(button);
            };
            chip(Messages::text(QStringLiteral("all")), !filter, QStringLiteral("roleChipAll"),
                 [this] { _controller.setFilterRole(std::nullopt); });
            for (const EmployeeRoleModel& role : *roles) {
                const std::optional<qint64> id = role.id;
                // Both ids must be present and equal, so a role without an id is not marked even
                // when no filter is set.
                const bool selected = filter && id && *filter == *id;
                chip(role.name.value_or(QString()), selected,
                     QStringLiteral("roleChip_") + QString::number(id.value_or(0)),
                     [this, id, selected] {
                         // Tapping the selected chip clears the filter. With filter 7, a tap on
                         // role 7 sends nullopt and a tap on role 9 sends 9.
                         _controller.setFilterRole(selected ? std::nullopt : id);
                     });
            }
            row->addStretch(1);
            strip->setWidget(chips);
            column->addWidget(strip);
        }
        // The full list is not empty here, so an empty result comes from the filtered list. The
        // chips stay above the message, leaving a way to drop the filter.
        const QList<EmployeeModel> shown =
            _controller.filteredEmployeeList().value_or(QList<EmployeeModel>());
        if (shown.isEmpty()) {
            column->addWidget(staffCentredText(Messages::text(QStringLiteral("no_employee_found")),
                                               body, "employeesEmpty"),
                              1);
        } else {
            QList<EntityCardRow> rows;
            QList<EntityCardCommands> commands;
            for (const EmployeeModel& employee : shown) {
                EntityCardRow row;
                const qint64 id = employee.id.value_or(0);
                row.key = QStringLiteral("employeeCard_") + QString::number(id);
                row.picture = staffVendorImage(employee.image);
                row.pictureSize = QSize(50, 50);
                row.title = employeeTitle(employee);
                if (employee.role) row.subtitle = employee.role->name.value_or(QString());
                EntityCardCommands card;
                // Built now, so the tap handler holds just a string and opens the employee as it
                // was at this rebuild, whatever happens to the list later.
                const QString route = RouteHelper::getAddEmployeeRoute(employee);
                card.onTap = [route] { Navigation::toNamed(route); };
                card.onEdit = card.onTap;
                card.onDelete = [this, id] { confirmDeleteEmployee(id); };
                rows.append(std::move(row));
                commands.append(std::move(card));
            }
            column->addWidget(cardsOf(body, std::move(rows), std::move(commands)));
            // Takes up the spare height, so a few cards stay at the top instead of spreading down
            // the page.
            column->addStretch(1);
        }
    }
    // The scroll area takes ownership of the new body and deletes the old one with its chips and
    // cards. Keep no pointer to a widget inside a body across a rebuild.
    _employeesScroll->setWidget(body);
}

// Follows the same three states as the employees tab: null shows the loader, empty shows the icon
// with its text, and otherwise there is one card per role.
void EmployeeScreen::rebuildRoles() {
    auto* body = new QWidget;
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 90);
    column->setSpacing(10);
    const auto& roles = _controller.roleList();
    if (!roles) {
        column->addWidget(staffSpinner(body, "rolesLoader"), 1);
    } else if (roles->isEmpty()) {
        auto* empty = new QWidget(body);
        empty->setObjectName(QStringLiteral("rolesEmpty"));
        auto* centre = new QVBoxLayout(empty);
        centre->addStretch(1);
        auto* icon = new QLabel(MaterialIcons::badge, empty);
        icon->setFont(AppFonts::iconFont(72));
        icon->setProperty("themeRole", QStringLiteral("disabledText"));
        icon->setAlignment(Qt::AlignCenter);
        centre->addWidget(icon);
        centre->addWidget(
            staffCentredText(QStringLiteral("Nenhum cargo cadastrado"), empty, "rolesEmptyText"));
        centre->addStretch(1);
        column->addWidget(empty, 1);
    } else {
        QList<EntityCardRow> rows;
        QList<EntityCardCommands> commands;
        for (const EmployeeRoleModel& role : *roles) {
            EntityCardRow row;
            const qint64 id = role.id.value_or(0);
            row.key = QStringLiteral("roleCard_") + QString::number(id);
            row.icon = MaterialIcons::badge;
            row.title = role.name.value_or(QString());
            row.subtitle = modulesSubtitle(static_cast<int>(role.moduleList().size()));
            EntityCardCommands card;
            // The role is captured by value, so the address passed on is that of the handler's own
            // copy and stays valid after the controller replaces its list.
            card.onTap = [this, role] { openRoleEditor(&role); };
            card.onEdit = card.onTap;
            const QString name = role.name.value_or(QString());
            card.onDelete = [this, id, name] { confirmDeleteRole(id, name); };
            rows.append(std::move(row));
            commands.append(std::move(card));
        }
        column->addWidget(cardsOf(body, std::move(rows), std::move(commands)));
        column->addStretch(1);
    }
    _rolesScroll->setWidget(body);
}

// The handler captures the controller and the id, not the screen, so confirming does not rely on
// this screen still existing. Nothing is deleted until the dialog's yes.
void EmployeeScreen::confirmDeleteEmployee(qint64 id) {
    ConfirmationDialogWidget::Options o;
    o.icon = QStringLiteral("assets/image/warning.png");
    o.description = Messages::text(QStringLiteral("are_you_sure_want_to_delete_this_employee"));
    EmployeeController* controller = &_controller;
    o.onYes = [controller, id] {
        runDetached(controller->deleteEmployee(id), QStringLiteral("employee delete"));
    };
    ConfirmationDialogWidget::open(std::move(o), QStringLiteral("employee delete dialog"));
}

// The name serves the question alone; the deletion goes by id. A role named Caixa is asked about
// as "Caixa", in quotes.
void EmployeeScreen::confirmDeleteRole(qint64 id, const QString& name) {
    ConfirmationDialogWidget::Options o;
    o.icon = QStringLiteral("assets/image/warning.png");
    o.description =
        QStringLiteral("Tem certeza que quer excluir o cargo \"") + name + QStringLiteral("\"?");
    EmployeeController* controller = &_controller;
    o.onYes = [controller, id] {
        runDetached(controller->deleteRole(id), QStringLiteral("role delete"));
    };
    ConfirmationDialogWidget::open(std::move(o), QStringLiteral("role delete dialog"));
}

// Puts the button 24 pixels from the right and bottom edges. On a 1000 by 700 screen its corner
// lands at 1000 - 56 - 24 = 920 and 700 - 56 - 24 = 620. Raising it keeps it above the pages.
void EmployeeScreen::placeAddButton() {
    _add->move(width() - _add->width() - 24, height() - _add->height() - 24);
    _add->raise();
}

// Qt delivers a resize event before a widget is first shown, so this places the button the first
// time as well as after each change of size.
void EmployeeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddButton();
}
