/*
 * Draws the role editor on top of a RoleEditorModel, which holds the selection. A tap on a tile, a
 * category button or the select-all button changes the model and then calls refresh(), which
 * rewrites labels, counts and check boxes from it. The build methods file the widgets under module
 * key or category for that purpose and so must run before the first refresh(). Saving passes a
 * copy of the model and the typed name to a detached task.
 */
#include "features/employee/screens/add_role_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/save_bar_widget.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/domain/models/permission_module.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// A module's tile: a tap anywhere on it toggles the module.
class RoleModuleTile final : public QWidget {
public:
    RoleModuleTile(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release counts only inside the tile, so dragging off it before letting go cancels
        // the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            _onTap)
            _onTap();
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

// _model is set up before the body runs, since title, name and save label are read from it.
// controller is kept by reference and must outlive the screen.
AddRoleScreen::AddRoleScreen(EmployeeController& controller, std::optional<EmployeeRoleModel> role,
                             QWidget* parent)
    : QWidget(parent), _controller(controller), _model(role) {
    setObjectName(QStringLiteral("addRoleScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(_model.title(), true, {}, nullptr, this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("addRoleBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    buildNameSection(body, column);
    column->addLayout(buildModulesHeading(body));
    // refresh() walks this same list and uses the widgets it looks up without a null check, so a
    // category needs its card.
    for (const QString& category : permissionCategories())
        column->addWidget(buildCategoryCard(category, body));
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
    page->addWidget(buildBottomBar());

    // Covers the controller's own changes, such as the busy state; the model sends no signal, so
    // the tap handlers call refresh() themselves.
    connect(&_controller, &Controller::changed, this, [this] { refresh(); });
    refresh();
}

void AddRoleScreen::buildNameSection(QWidget* body, QVBoxLayout* column) {
    auto* nameLabel = new QLabel(QStringLiteral("Nome do cargo"), body);
    nameLabel->setProperty("themeRole", QStringLiteral("bodyText"));
    nameLabel->setFont(robotoMedium(14));
    column->addWidget(nameLabel);
    CustomTextFormFieldWidget::Options name;
    name.hintText = QStringLiteral("Ex: Gerente, Garçom, Caixa...");
    name.capitalization = TextCapitalization::words;
    name.inputAction = TextInputAction::done;
    name.maxLines = 1;
    _name = new CustomTextFormFieldWidget(std::move(name), body);
    _name->setObjectName(QStringLiteral("roleNameField"));
    // Set once here. refresh() leaves the field alone, so typed text survives it.
    _name->setText(_model.initialName());
    column->addWidget(_name);
}

QLayout* AddRoleScreen::buildModulesHeading(QWidget* body) {
    auto* heading = new QHBoxLayout;
    auto* headingText = new QLabel(QStringLiteral("Permissão do módulo"), body);
    headingText->setProperty("themeRole", QStringLiteral("bodyText"));
    headingText->setFont(robotoBold(16));
    heading->addWidget(headingText, 1);
    // Has no text until the constructor's refresh() sets it from the model.
    _selectAll = new QPushButton(body);
    _selectAll->setObjectName(QStringLiteral("roleSelectAll"));
    _selectAll->setProperty("themeRole", QStringLiteral("textButton"));
    _selectAll->setFont(robotoMedium(14));
    _selectAll->setCursor(Qt::PointingHandCursor);
    connect(_selectAll, &QPushButton::clicked, this, [this] {
        _model.toggleAll();
        refresh();
    });
    heading->addWidget(_selectAll);
    return heading;
}

QWidget* AddRoleScreen::buildCategoryCard(const QString& category, QWidget* body) {
    auto* card = new QWidget(body);
    card->setObjectName(QStringLiteral("roleCategoryCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(14, 10, 14, 12);
    cardColumn->setSpacing(6);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(category, card);
    title->setProperty("themeRole", QStringLiteral("primaryText"));
    title->setFont(robotoBold(15));
    title->setTextFormat(Qt::PlainText);
    header->addWidget(title);
    auto* count = new QLabel(card);
    count->setObjectName(QStringLiteral("roleCategoryCount"));
    count->setProperty("themeRole", QStringLiteral("secondaryText"));
    count->setFont(robotoMedium(13));
    header->addWidget(count);
    header->addStretch(1);
    auto* button = new QToolButton(card);
    button->setObjectName(QStringLiteral("roleCategoryButton"));
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    button->setFont(AppFonts::iconFont(22));
    button->setCursor(Qt::PointingHandCursor);
    // category is captured by value because the reference may end with the build call.
    connect(button, &QToolButton::clicked, this, [this, category] {
        _model.toggleCategory(category);
        refresh();
    });
    header->addWidget(button);
    cardColumn->addLayout(header);
    auto* divider = new QFrame(card);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    cardColumn->addWidget(divider);
    auto* tiles = new QGridLayout;
    tiles->setHorizontalSpacing(10);
    tiles->setVerticalSpacing(2);
    const QList<PermissionModule> modules = permissionModulesOf(category);
    // Fills two columns row by row: the sixth module, i = 5, goes to row 2, column 1.
    for (int i = 0; i < modules.size(); ++i)
        tiles->addWidget(buildModuleTile(modules.at(i), card), i / 2, i % 2);
    // Equal stretch shares the spare width evenly between the columns.
    tiles->setColumnStretch(0, 1);
    tiles->setColumnStretch(1, 1);
    cardColumn->addLayout(tiles);
    // Filed by category for refresh(), which sets the count, icon and tooltip.
    _counts.insert(category, count);
    _categoryButtons.insert(category, button);
    return card;
}

QWidget* AddRoleScreen::buildModuleTile(const PermissionModule& module, QWidget* card) {
    // A copy, because module belongs to a list that is gone when the handlers run.
    const QString key = module.key;
    auto* tile = new RoleModuleTile([this, key] { toggleModule(key); }, card);
    tile->setObjectName(QStringLiteral("roleModule_") + key);
    auto* line = new QHBoxLayout(tile);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(8);
    auto* check = new QCheckBox(tile);
    check->setProperty("themeRole", QStringLiteral("checkBox"));
    check->setFixedSize(24, 24);
    // The box takes its own click, so the tile under it does not toggle the module a second time.
    // clicked comes from the user, while setChecked() in refresh() does not emit it, so no loop
    // arises.
    connect(check, &QCheckBox::clicked, this, [this, key] { toggleModule(key); });
    line->addWidget(check);
    auto* label = new QLabel(module.label, tile);
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoRegular(13));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // Lets a tap on the text reach the tile.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    _checks.insert(key, check);
    return tile;
}

QWidget* AddRoleScreen::buildBottomBar() {
    _saveBar = new SaveBarWidget(
        _model.saveButtonLabel(), [this] { save(); }, QStringLiteral("role"), this);
    _saveButton = _saveBar->button();
    return _saveBar;
}

AddRoleScreen::~AddRoleScreen() = default;

// Shared by the tile and its check box. The box has already flipped itself when clicked; refresh()
// then sets it to the model's answer, which agrees.
void AddRoleScreen::toggleModule(const QString& key) {
    _model.toggle(key);
    refresh();
}

void AddRoleScreen::save() {
    // Ignores a tap while the controller is still busy with earlier work.
    if (_controller.isLoading()) return;
    // The lambda captures nothing, as its object is gone after this statement; its parameters live
    // in the coroutine's frame. save() is a member of the model copy held there, so the copy
    // outlasts the wait, and later toggles on the screen do not alter what is being saved.
    runDetached(
        [](RoleEditorModel model, EmployeeController* controller, QString name) -> QCoro::Task<> {
            co_await model.save(controller, name);
        }(_model, &_controller, _name->text()),
        QStringLiteral("role save"));
    // The task has already run up to its first wait, so a loading state set by then shows at once.
    refresh();
}

void AddRoleScreen::refresh() {
    const bool all = _model.allSelected();
    _selectAll->setText((all ? MaterialIcons::close : MaterialIcons::doneAll) +
                        QStringLiteral("  ") + _model.selectAllLabel());
    for (auto it = _checks.cbegin(); it != _checks.cend(); ++it) {
        // Keeps the box from announcing a change that came from the model.
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(_model.isSelected(it.key()));
    }
    for (const QString& category : permissionCategories()) {
        _counts.value(category)->setText(_model.countText(category));
        QToolButton* button = _categoryButtons.value(category);
        const bool full = _model.categoryAllSelected(category);
        button->setText(full ? MaterialIcons::close : MaterialIcons::doneAll);
        button->setToolTip(_model.categoryButtonTooltip(category));
    }
    const bool loading = _controller.isLoading();
    _saveBar->setBusy(loading);
}
