/*
 * Builds a bottom sheet for configuring dine-in tables and keeps it in step with the floor
 * controller. The constructor lays out the fixed frame once, text inputs included, and rebuild()
 * then refills the parts that depend on controller state, first at the end of construction and
 * later through the follower. User commands go to the controller as detached tasks, some of which
 * ask for confirmation first. Such a task can outlast the sheet, so it holds the sheet through a
 * QPointer and tests it after waiting, before touching any widget.
 */
#include "features/table/screens/table_settings_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/switch_button_widget.h"
#include "common/widgets/themed_label.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/helpers/table_order_rules.h"
#include "features/table/helpers/table_settings_rules.h"
#include "features/table/widgets/captioned_primary_button.h"
#include "features/table/widgets/digits_input.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

const QString activeOrdersTitle = QStringLiteral("Mesas com pedidos ativos");
const QString warningPicture = QStringLiteral("assets/image/warning.png");

// Both ends of the range count, and a table awaiting payment is treated like an occupied one
// because its order is still open. With table 3 occupied, 4 awaiting payment and 5 in another
// state, the range 3 to 5 gives 2. A range that matches no such table gives 0, which lets
// onRemoveRange skip its question.
int occupiedIn(const TableController& floor, qint64 first, qint64 last) {
    int n = 0;
    for (const auto& table : floor.tables())
        if (table->number >= first && table->number <= last &&
            (table->status == TableStatus::occupied ||
             table->status == TableStatus::awaitingPayment))
            ++n;
    return n;
}

// Asks the question of a change that leaves tables with open orders out of reach; true for the
// button that goes on.
QCoro::Task<bool> confirmActiveOrders(QString message, QString goOn) {
    ConfirmationDialogWidget::Options question;
    question.icon = warningPicture;
    question.title = activeOrdersTitle;
    question.description = message;
    question.leftButtonText = QStringLiteral("Cancelar");
    question.rightButtonText = goOn;
    // Going back with a true value is what marks consent; the check after the await looks for
    // exactly this value.
    question.onYes = [] { Navigation::back(QVariant(true)); };
    // Started before the await: GCC 12 destroys an aggregate argument of an awaited call twice.
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
    const QVariant answer = co_await std::move(shown);
    // The type is tested first because toBool() alone would also accept other values, such as a
    // non-zero number. An empty QVariant, meaning no answer was given, therefore reads as a
    // refusal.
    co_return answer.typeId() == QMetaType::Bool&& answer.toBool();
}

}  // namespace

TableSettingsScreen::TableSettingsScreen(TableSettingsDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("tableSettingsScreen"));
    setAttribute(Qt::WA_TranslucentBackground, true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free height above the panel, which keeps the panel at the bottom edge
    // while the rest of the sheet stays transparent.
    outer->addStretch(1);
    auto* panel = new QFrame(this);
    _panel = panel;
    panel->setObjectName(QStringLiteral("tableSettingsPanel"));
    panel->setProperty("themeRole", QStringLiteral("bottomSheet"));
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);

    QToolButton* handle = glyphToolButton(MaterialIcons::keyboardArrowDown, "iconButton", 22, panel,
                                          "tableSettingsClose");
    connect(handle, &QToolButton::clicked, this, [this] { Navigation::closeView(this); });
    column->addWidget(handle, 0, Qt::AlignHCenter);

    _scroll = new QScrollArea(panel);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(_scroll);
    body->setObjectName(QStringLiteral("tableSettingsBody"));
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(20, 4, 20, 24);
    content->setSpacing(14);
    QLabel* title = themedLabel(Messages::text(QStringLiteral("table_settings")),
                                {"bodyText", 18, QFont::Bold, TextWrap::words}, body);
    title->setObjectName(QStringLiteral("tableSettingsTitle"));
    content->addWidget(title);

    _readOnly = new QWidget(body);
    _readOnly->setObjectName(QStringLiteral("tableSettingsReadOnly"));
    auto* readOnlyRow = new QHBoxLayout(_readOnly);
    readOnlyRow->setContentsMargins(0, 0, 0, 0);
    readOnlyRow->setSpacing(6);
    readOnlyRow->addWidget(glyphLabel(MaterialIcons::lock, "secondaryText", 16, _readOnly,
                                      Qt::AlignLeft | Qt::AlignVCenter));
    readOnlyRow->addWidget(
        themedLabel(QStringLiteral("Somente visualização — requer acesso a "
                                   "Configuração de Mesa e Taxas"),
                    {"secondaryText", 13, QFont::Normal, TextWrap::words}, _readOnly),
        1);
    content->addWidget(_readOnly);

    // _sectionCard hands back the card and also sets its last argument to the layout inside it.
    // For this card that layout is kept in _generalContent, because rebuildGeneral empties and
    // refills it at each redraw.
    content->addWidget(_sectionCard(MaterialIcons::settings, QStringLiteral("Geral"),
                                    QStringLiteral("tableSettingsGeneral"), _generalContent));
    QVBoxLayout* rangesContent = nullptr;
    _rangesCard = _sectionCard(MaterialIcons::tableRestaurant, QStringLiteral("Adicionar Mesas"),
                               QStringLiteral("tableSettingsRanges"), rangesContent);
    // The inputs sit outside _rangesList on purpose: rebuildRanges clears only that inner layout,
    // so a redraw does not wipe numbers that are half typed.
    rangesContent->addWidget(buildRangeInputs());
    _rangesList = new QVBoxLayout;
    _rangesList->setSpacing(6);
    rangesContent->addLayout(_rangesList);
    content->addWidget(_rangesCard);
    content->addWidget(_buildFeesSection());
    content->addStretch(1);
    _scroll->setWidget(body);
    column->addWidget(_scroll, 1);

    auto* follower = new ControllerFollower(this, {_deps.tables}, [this] { rebuild(); });
    Q_UNUSED(follower);
    // The first fill has to come after all the sections exist, since rebuild() dereferences
    // _readOnly, _rangesCard, _feesCard and the content layouts without testing them.
    rebuild();
}

TableSettingsScreen::~TableSettingsScreen() = default;

QCoro::Task<> TableSettingsScreen::open(TableSettingsDeps deps) {
    // The factory copies the two controller pointers, not the controllers, so both objects must
    // outlive the sheet.
    ViewFactory factory = [deps] { return new TableSettingsScreen(deps); };
    co_await Navigation::showView(ViewKind::bottomSheet, std::move(factory));
}

// Decides whether the controls are enabled. With no auth controller, or with a user who is not an
// employee, the answer is true; an employee needs access to "table_config". rebuild() asks again
// each time, so a changed permission shows at the next redraw.
bool TableSettingsScreen::canEdit() const {
    if (!_deps.auth || !_deps.auth->isEmployee()) return true;
    return _deps.auth->canAccess(QStringLiteral("table_config"));
}

void TableSettingsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeight();
}

// The height is fitted again here because window() gives the hosting window only once the sheet
// has been placed in it, which is not yet so during construction.
void TableSettingsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitHeight();
}

void TableSettingsScreen::fitHeight() {
    // As tall as its content, at most nine tenths of the window; beyond that the content
    // scrolls inside.
    const QWidget* host = window();
    // When the sheet is itself the top-level widget there is no host to measure, so its own height
    // is used.
    const int windowHeight = host && host != this ? host->height() : height();
    // The floor of 200 keeps the panel usable in a very low window: at a height of 800 the limit
    // is 720, while at 200 it would be 180 and is raised to 200.
    const int most = qMax(200, int(windowHeight * 0.9));
    _panel->setMaximumHeight(most);
    const int content = _scroll->widget() ? _scroll->widget()->sizeHint().height() : 0;
    // The scroll area asks for its full content height so that short content shows without
    // scrolling, and 48 pixels of the limit are held back for the close handle and margins around
    // it. With a limit of 720, content of 300 gives a minimum of 300, and content of 900 gives 672
    // and scrolls.
    _scroll->setMinimumHeight(qMax(0, qMin(content, most - 48)));
}

// Builds a titled card and returns it without a parent; the caller must add it to a layout, which
// then takes it over. The content argument is an output: whatever pointer it held is replaced by
// the new inner layout. The name also serves the heading, so "tableSettingsRanges" gives a label
// called "tableSettingsRangesTitle".
QWidget* TableSettingsScreen::_sectionCard(const QString& icon, const QString& title,
                                           const QString& name, QVBoxLayout*& content) {
    auto* card = new QFrame;
    card->setObjectName(name);
    card->setProperty("themeRole", QStringLiteral("card"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(glyphLabel(icon, "accentIcon", 20, card, Qt::AlignLeft | Qt::AlignVCenter));
    QLabel* heading = themedLabel(title, {"bodyText", 15, QFont::Bold, TextWrap::words}, card);
    heading->setObjectName(name + QStringLiteral("Title"));
    head->addWidget(heading, 1);
    column->addLayout(head);
    content = new QVBoxLayout;
    content->setSpacing(10);
    column->addLayout(content);
    return card;
}

// Runs once, from the constructor, and stores the two inputs and the button in members so that
// onAddRange can read them and rebuild() can enable or disable them.
QWidget* TableSettingsScreen::buildRangeInputs() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* row = new QHBoxLayout;
    _rangeFrom = digitsInput(Messages::text(QStringLiteral("range_from")), "rangeFrom", box);
    _rangeTo = digitsInput(Messages::text(QStringLiteral("range_to")), "rangeTo", box);
    row->addWidget(_rangeFrom, 1);
    row->addWidget(themedLabel(Messages::text(QStringLiteral("range_to_label")),
                               {"secondaryText", 14, QFont::Normal, TextWrap::words}, box));
    row->addWidget(_rangeTo, 1);
    column->addLayout(row);
    _addRange = captionedPrimaryButton(
        MaterialIcons::add, Messages::text(QStringLiteral("add_range")), "addRange", box);
    connect(_addRange, &QPushButton::clicked, this, [this] { onAddRange(); });
    column->addWidget(_addRange);
    return box;
}

void TableSettingsScreen::rebuild() {
    // Without a controller there is nothing to read, and the helpers below dereference it freely,
    // so this test has to stay ahead of them.
    if (!_deps.tables) return;
    // The fit is queued for the next turn of the event loop, when the refilled layouts can report
    // their new size. The guard runs on leaving the function, and passing this as the timer's
    // context drops the call if the sheet is destroyed first.
    const auto fitLater =
        qScopeGuard([this] { QTimer::singleShot(0, this, [this] { fitHeight(); }); });
    const bool editable = canEdit();
    _readOnly->setVisible(!editable);
    rebuildGeneral(editable);
    const bool enabled = _deps.tables->tablesEnabled();
    // Hiding the two cards leaves the general one in view, so the tables can be switched on again
    // from here. The hidden cards are still refilled below and are up to date when they reappear.
    _rangesCard->setVisible(enabled);
    _feesCard->setVisible(enabled);
    rebuildRanges(editable);
    rebuildFees(editable);
    for (QWidget* w :
         std::initializer_list<QWidget*>{_rangeFrom, _rangeTo, _addRange, _feeName, _feeAmount,
                                         _typeValue, _typePercent, _requiredSwitch, _addFee})
        if (w) w->setEnabled(editable);
}

// Throws away the switches and creates new ones from the controller's values, so a switch's
// position is never stored in the sheet.
void TableSettingsScreen::rebuildGeneral(bool editable) {
    clearLayout(_generalContent);
    TableController& floor = *_deps.tables;
    auto* tablesSwitch = new SwitchButtonWidget(
        MaterialIcons::tableRestaurant, Messages::text(QStringLiteral("enable_tables")),
        [this] { onTablesSwitch(); }, floor.tablesEnabled());
    tablesSwitch->setObjectName(QStringLiteral("tablesEnabledSwitch"));
    tablesSwitch->setEnabled(editable);
    _generalContent->addWidget(tablesSwitch);
    // The choice about grouped members is offered only while tables are enabled and at least one
    // group exists; the calculator switch further down does not depend on either.
    if (floor.tablesEnabled() && floor.groupedTablesCount() > 0) {
        auto* hide = new SwitchButtonWidget(
            MaterialIcons::layers, Messages::text(QStringLiteral("hide_grouped_members")),
            [this] {
                // The new value is the opposite of what the controller holds at the moment of the
                // click, not of what it held when the switch was drawn.
                runDetached(
                    _deps.tables->toggleHideGroupedMembers(!_deps.tables->hideGroupedMembers()),
                    QStringLiteral("ocultar mesas agrupadas"));
            },
            floor.hideGroupedMembers());
        hide->setObjectName(QStringLiteral("hideGroupedSwitch"));
        hide->setEnabled(editable);
        _generalContent->addWidget(hide);
        _generalContent->addWidget(
            themedLabel(Messages::text(QStringLiteral("hide_grouped_members_desc")),
                        {"secondaryText", 12, QFont::Normal, TextWrap::words}, nullptr));
    }
    auto* calc = new SwitchButtonWidget(
        MaterialIcons::calculate, QStringLiteral("Calculadora flutuante"),
        [this] {
            runDetached(_deps.tables->toggleFloatingCalc(!_deps.tables->showFloatingCalc()),
                        QStringLiteral("calculadora flutuante"));
        },
        floor.showFloatingCalc());
    calc->setObjectName(QStringLiteral("floatingCalcSwitch"));
    calc->setEnabled(editable);
    _generalContent->addWidget(calc);
    _generalContent->addWidget(
        themedLabel(QStringLiteral("Ícone arrastável que abre uma calculadora"),
                    {"secondaryText", 12, QFont::Normal, TextWrap::words}, nullptr));
}

void TableSettingsScreen::rebuildRanges(bool editable) {
    clearLayout(_rangesList);
    const TableController& floor = *_deps.tables;
    const auto ranges = floor.tableRanges();
    // With no ranges the layout stays empty, without even a heading.
    if (ranges.isEmpty()) return;
    QLabel* heading = themedLabel(TableSettingsRules::rangesHeading(floor.tableCount()),
                                  {"bodyText", 14, QFont::Bold, TextWrap::words}, nullptr);
    heading->setObjectName(QStringLiteral("configuredRangesHeading"));
    _rangesList->addWidget(heading);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("configuredRanges"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(180);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    for (const auto& [first, last] : ranges) {
        auto* row = new QFrame(list);
        row->setObjectName(QStringLiteral("rangeRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 2, 4, 2);
        line->addWidget(glyphLabel(MaterialIcons::tableBar, "accentIcon", 18, row,
                                   Qt::AlignLeft | Qt::AlignVCenter));
        QLabel* label = themedLabel(TableSettingsRules::rangeLabel(first, last),
                                    {"bodyText", 14, QFont::Normal, TextWrap::words}, row);
        label->setObjectName(QStringLiteral("rangeLabel"));
        line->addWidget(label, 1);
        QToolButton* remove =
            glyphToolButton(MaterialIcons::deleteOutline, "iconButton", 22, row, "removeRange");
        remove->setEnabled(editable);
        // Plain copies let the button's handler keep its own numbers after the local list of
        // ranges is gone. Identifying the range by its numbers rather than by row also keeps the
        // handler independent of the list's order.
        const qint64 from = first;
        const qint64 to = last;
        connect(remove, &QToolButton::clicked, this, [this, from, to] { onRemoveRange(from, to); });
        line->addWidget(remove);
        rows->addWidget(row);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    // The list takes the height of its rows up to 180 and scrolls beyond that: rows adding up to
    // 90 give a minimum of 90, rows adding up to 400 give 180.
    scroll->setMinimumHeight(qMin(180, list->sizeHint().height()));
    _rangesList->addWidget(scroll);
}

// ---- commands ----------------------------------------------------------------------------------

void TableSettingsScreen::onTablesSwitch() {
    TableController* floor = _deps.tables;
    if (!floor->tablesEnabled()) {
        runDetached(floor->toggleTablesEnabled(true), QStringLiteral("ativar mesas"));
        return;
    }
    const int occupied = floor->occupiedTables();
    if (occupied == 0) {
        runDetached(floor->toggleTablesEnabled(false), QStringLiteral("desativar mesas"));
        return;
    }
    QPointer<TableSettingsScreen> self(this);
    runDetached(
        [](QPointer<TableSettingsScreen> sheet, TableController* tables,
           int count) -> QCoro::Task<> {
            const bool goOn = co_await confirmActiveOrders(
                TableSettingsRules::disableQuestion(count), QStringLiteral("Desativar"));
            if (goOn) co_await tables->toggleTablesEnabled(false);
            // "Cancelar" leaves the switch as the floor holds it.
            if (sheet) sheet->rebuild();
        }(self, floor, occupied),
        QStringLiteral("desativar mesas"));
}

void TableSettingsScreen::onAddRange() {
    const std::optional<TableSettingsRules::Range> range =
        TableSettingsRules::readRange(_rangeFrom->text(), _rangeTo->text());
    // Input that readRange cannot turn into a range ends here with an error message, and the typed
    // text stays for correction.
    if (!range) {
        _showSnackbar(Messages::text(QStringLiteral("enter_valid_range")), true);
        return;
    }
    QPointer<TableSettingsScreen> self(this);
    runDetached(
        [](QPointer<TableSettingsScreen> sheet, TableController* tables,
           TableSettingsRules::Range r) -> QCoro::Task<> {
            const int added = co_await tables->addTableRange(r.first, r.last);
            // If the sheet was closed during the wait, the tables have been handled by the
            // controller already and only the clearing and the message are dropped.
            if (!sheet) co_return;
            sheet->_rangeFrom->clear();
            sheet->_rangeTo->clear();
            // The message is chosen from the requested range together with the number of tables
            // reported as added, since the two can differ.
            const TableSettingsRules::Notice notice =
                TableSettingsRules::rangeAddedNotice(r, added);
            sheet->_showSnackbar(notice.message, notice.isError);
        }(self, _deps.tables, *range),
        QStringLiteral("adicionar mesas"));
}

void TableSettingsScreen::onRemoveRange(qint64 first, qint64 last) {
    QPointer<TableSettingsScreen> self(this);
    // Counted before the task starts; a count above zero is what makes the task ask first.
    const int inUse = occupiedIn(*_deps.tables, first, last);
    runDetached(
        [](QPointer<TableSettingsScreen> sheet, TableController* tables, qint64 from, qint64 to,
           int count) -> QCoro::Task<> {
            if (count > 0) {
                const bool goOn = co_await confirmActiveOrders(
                    TableSettingsRules::removeRangeQuestion(count), QStringLiteral("Excluir"));
                // A refusal leaves before the controller is called, so there is nothing to redraw
                // or announce.
                if (!goOn) co_return;
            }
            co_await tables->removeTableRange(from, to);
            // Only the message depends on the sheet: once confirmed, the removal goes ahead even
            // if the sheet has been closed.
            if (sheet) sheet->_showSnackbar(TableSettingsRules::rangeRemovedNotice({from, to}));
        }(self, _deps.tables, first, last, inUse),
        QStringLiteral("remover mesas"));
}

void TableSettingsScreen::_showSnackbar(const QString& message, bool isError) {
    AppSnackbarRequest request;
    request.message = message;
    // The icon and the background both follow isError and must be changed together, so that the
    // message does not show an error icon on the success colour.
    request.icon = isError ? MaterialIcons::error : MaterialIcons::checkCircle;
    request.backgroundColor = isError ? AppTheme().errorSnackbar : AppTheme().successSnackbar;
    request.colorText = QColor(Qt::white);
    request.durationMs = 2000;
    request.snackPosition = SnackPosition::top;
    showAppSnackbar(request);
}
