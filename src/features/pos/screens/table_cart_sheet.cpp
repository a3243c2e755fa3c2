/*
 * Shows a table order's cart in a bottom sheet and sends it. The cart stays in the shared
 * PosController: rebuild() redraws the whole sheet from it after each cartChanged, after a choice
 * of employee and once the employee list has loaded. What must outlive a redraw therefore sits in
 * members or in the caller's note field, not in the widgets. Sending starts at the button, passes
 * the availability check and, with nobody chosen, a question, and ends in the caller's placeOrder
 * callback. Work that waits on a dialog or a load holds the sheet by QPointer and tests it on
 * resuming, since the sheet can be closed meanwhile.
 */
#include "features/pos/screens/table_cart_sheet.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/dialog_frame.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/cart_amounts.h"
#include "features/pos/helpers/cart_sheet_rules.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/helpers/table_order_placement.h"
#include "features/pos/widgets/cart_sheet_parts.h"
#include "features/pos/widgets/pos_product_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

// Builds the frame once; rebuild() later refills only _content. The controller is looked up with
// tryFind and may be null, in which case the sheet shows the empty cart.
TableCartSheet::TableCartSheet(Inputs inputs, QWidget* parent)
    : QWidget(parent), _inputs(std::move(inputs)), _pos(Get::tryFind<PosController>()) {
    setObjectName(QStringLiteral("tableCartSheet"));
    const BottomSheetPanel sheetPanel = setUpBottomSheet(this, QStringLiteral("tableCartPanel"));
    QVBoxLayout* column = sheetPanel.column;
    _panel = sheetPanel.panel;
    auto* holder = new QWidget(_panel);
    _content = new QVBoxLayout(holder);
    _content->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder, 1);
    // The redraw waits for the next turn of the event loop because the change may come from a
    // control inside one of the line widgets that rebuild() clears away, and that control's
    // handler has to return first. With this as the timer's context, the redraw is dropped if the
    // sheet is destroyed before then.
    if (_pos)
        connect(_pos, &PosController::cartChanged, this,
                [this] { QTimer::singleShot(0, this, &TableCartSheet::rebuild); });
    // Draws the cart before the employees are known. It precedes the load because loadEmployees()
    // ends in a rebuild() of its own.
    rebuild();
    QPointer<TableCartSheet> self(this);
    // The sheet goes in as a parameter, not a capture: a coroutine's frame keeps copies of its
    // parameters, while the captures die with the temporary lambda at the end of this statement.
    runDetached(
        [](QPointer<TableCartSheet> sheet) -> QCoro::Task<> {
            if (sheet) co_await sheet->loadEmployees();
        }(self),
        QStringLiteral("atendentes"));
}

TableCartSheet::~TableCartSheet() = default;

// Returns without waiting for the sheet to close. The factory lambda holds its own copy of the
// inputs, and the view's result is awaited but not used.
void TableCartSheet::open(Inputs inputs) {
    runDetached(
        [](Inputs in) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(
                ViewKind::bottomSheet, [in] { return new TableCartSheet(in); });
            co_await std::move(shown);
        }(std::move(inputs)),
        QStringLiteral("carrinho da mesa"));
}

void TableCartSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the panel to four fifths of the sheet's height, rounded down: a height of 733 gives
    // 586.4, so 586.
    _panel->setMaximumHeight(static_cast<int>(height() * 0.8));
}

// Fills the employee list, the preselected employee and the stored wish to skip the warning.
// Results gather in locals and reach the members together at the end, after the check that the
// sheet still exists, so a redraw during the wait still sees the loading state.
QCoro::Task<> TableCartSheet::loadEmployees() {
    QPointer<TableCartSheet> self(this);
    QList<EmployeeModel> list;
    std::optional<EmployeeModel> chosen;
    bool skip = false;
    try {
        EmployeeController* employees = Get::tryFind<EmployeeController>();
        // Fetches only when the controller holds no list yet; an empty list that is present counts
        // as loaded.
        if (employees && !employees->employeeList()) {
            QCoro::Task<> loading = employees->getEmployeeList();
            co_await std::move(loading);
        }
        // Asked again after the fetch, since the list can still be absent then; the local list
        // stays empty in that case.
        if (employees && employees->employeeList()) list = *employees->employeeList();
        const AuthController* auth = Get::tryFind<AuthController>();
        const bool isEmployee = auth && auth->getUserType() == AccountType::employee;
        // The preselection depends on whether the signed-in user is an employee, on the e-mail
        // kept in the cart controller and on the list just read, so it has to follow the load.
        if (self && self->_pos) {
            chosen = CartSheetRules::initialEmployee(isEmployee, self->_pos->employeeEmail(), list);
            skip = self->_pos->skipNoEmployeeWarning();
        }
    } catch (const std::exception&) {
        // A failed load ends like an empty one: nobody to pick and nobody preselected. Execution
        // goes on below, so loading still ends and the employee row becomes usable.
        list.clear();
        chosen.reset();
    }
    if (!self) co_return;
    self->_employees = list;
    self->_chosen = chosen;
    self->_skipWarning = skip;
    self->_loading = false;
    self->rebuild();
}

// Passing nullopt means taking the order without an employee. The redraw is what brings the choice
// into the employee row.
void TableCartSheet::choose(std::optional<EmployeeModel> employee) {
    _chosen = std::move(employee);
    rebuild();
}

// Discards the sheet's content and builds it anew from the current cart. An empty or missing cart
// gets only the empty notice, without note field, employee row or place button.
void TableCartSheet::rebuild() {
    clearLayout(_content);
    _note = nullptr;
    // One branch of the conditional is a temporary, so the result is a list of its own, which the
    // reference keeps alive until the method ends.
    const auto& cart = _pos ? _pos->cartList() : QList<PosController::LinePtr>();
    if (cart.isEmpty()) {
        CartSheetParts::addEmptyCart(_content, this, QStringLiteral("cartSheetEmpty"));
        return;
    }
    _content->addWidget(_header(this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* middle = new QWidget(scroll);
    auto* lines = new QVBoxLayout(middle);
    lines->setContentsMargins(0, 0, 0, 0);
    // Kept in the order of the cart lines, one flag for each. place() reads these flags and does
    // not work availability out again.
    _available.clear();
    for (int i = 0; i < cart.size(); ++i) {
        const bool available = ProductPricing::isAvailableNow(cart[i]->product);
        _available.append(available);
        // The callback is copied into each line's handler along with the line's index. An index
        // holds only for the cart as drawn here; a changed cart brings a redraw with new ones.
        auto edit = _inputs.editLine;
        lines->addWidget(new PosProductWidget(
            *_pos, cart[i], i, available,
            [edit, i] {
                if (edit) edit(i);
            },
            middle));
    }
    lines->addWidget(themedLabel(QStringLiteral("Observação Geral"),
                                 {"bodyText", 14, QFont::Bold, TextWrap::words}, middle));
    // The text comes from the caller's field, so what was typed survives the replacement of this
    // editor on every redraw. It is passed to the constructor, before the connection below exists,
    // and so is not written back.
    _note = new QPlainTextEdit(_inputs.generalNote ? _inputs.generalNote->toPlainText() : QString(),
                               middle);
    _note->setObjectName(QStringLiteral("cartGeneralNote"));
    _note->setProperty("themeRole", QStringLiteral("fieldInput"));
    _note->setPlaceholderText(QStringLiteral(
        "Observação da mesa (vale para os próximos pedidos e aparece na impressão)"));
    _note->setFixedHeight(56);
    // Copies the full text to the caller's field at every edit. That field is a QPointer and is
    // null once its screen is gone, hence the check.
    connect(_note, &QPlainTextEdit::textChanged, this, [this] {
        if (_inputs.generalNote) _inputs.generalNote->setPlainText(_note->toPlainText());
    });
    lines->addWidget(_note);
    // _pos needs no check from here on: a cart with lines can only have come from it.
    lines->addWidget(CartSheetParts::amountsPanel(_pos->cartList(), middle));
    scroll->setWidget(middle);
    _content->addWidget(scroll, 1);
    // This row and the place button sit outside the scroll area, so they stay in view however long
    // the cart is.
    _content->addWidget(_employeeRow(this));
    auto* placeButton = new QPushButton(Messages::text(QStringLiteral("place_table_order")) +
                                            QStringLiteral(" - ") +
                                            TableOrderPlacement::tableOrderLabel(_inputs.table),
                                        this);
    placeButton->setObjectName(QStringLiteral("cartPlaceOrder"));
    placeButton->setProperty("themeRole", QStringLiteral("primaryButton"));
    placeButton->setMinimumHeight(44);
    connect(placeButton, &QPushButton::clicked, this,
            [this] { runDetached(place(), QStringLiteral("lançar pedido da mesa")); });
    _content->addWidget(placeButton);
}

QWidget* TableCartSheet::_header(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        glyphLabel(_inputs.table.isAvulso ? MaterialIcons::receipt : MaterialIcons::tableRestaurant,
                   "primaryText", 22, header, Qt::AlignLeft | Qt::AlignVCenter));
    QLabel* title =
        themedLabel(Messages::text(QStringLiteral("table_order_for")) + QLatin1Char(' ') +
                        TableOrderPlacement::tableOrderLabel(_inputs.table),
                    {"bodyText", 16, QFont::Bold, TextWrap::words}, header);
    title->setObjectName(QStringLiteral("cartSheetTitle"));
    row->addWidget(title, 1);
    row->addWidget(themedLabel(Messages::text(QStringLiteral("dine_in")),
                               {"chip", 11, QFont::Normal, TextWrap::words}, header));
    return header;
}

// Shows one of three states: loading, the chosen employee or none. The text gives loading
// precedence, while icon and role look only at _chosen. The row is disabled during loading, so the
// selector isn't opened from it before the list is there.
QWidget* TableCartSheet::_employeeRow(QWidget* parent) {
    const QString text = _loading  ? QStringLiteral("Carregando...")
                         : _chosen ? TableOrderPlacement::employeeFullName(*_chosen)
                                   : QStringLiteral("Sem atendente");
    const QString icon = _chosen ? MaterialIcons::person : MaterialIcons::personOff;
    auto* row = new QPushButton(icon + QStringLiteral("  ") + text + QStringLiteral("  ") +
                                    MaterialIcons::keyboardArrowDown,
                                parent);
    row->setObjectName(QStringLiteral("cartEmployeeRow"));
    row->setProperty("themeRole",
                     _chosen ? QStringLiteral("outlinedButton") : QStringLiteral("greyButton"));
    row->setFont(AppFonts::withIconMarks(robotoRegular(14)));
    row->setEnabled(!_loading);
    connect(row, &QPushButton::clicked, this, &TableCartSheet::_showEmployeeSelector);
    return row;
}

namespace {

// Makes a two-line button: mark and title above, the indented subtitle below. The mark may be an
// avatar letter or an icon glyph, which is why the font is one that carries the icon marks too.
QPushButton* employeeEntry(const QString& letter, const QString& title, const QString& subtitle,
                           bool highlighted, const QString& name, QWidget* parent) {
    auto* entry = new QPushButton(letter + QStringLiteral("   ") + title + QLatin1Char('\n') +
                                      QStringLiteral("      ") + subtitle,
                                  parent);
    entry->setObjectName(name);
    entry->setProperty("themeRole",
                       highlighted ? QStringLiteral("choiceButton") : QStringLiteral("sheetEntry"));
    entry->setFont(AppFonts::withIconMarks(robotoRegular(14)));
    entry->setMinimumHeight(52);
    return entry;
}

}  // namespace

// Lets the user pick an employee in a dialog that answers with a number: -1 for none, otherwise a
// position in the list. Cancelling gives no number and leaves the choice as it was.
void TableCartSheet::_showEmployeeSelector() {
    QPointer<TableCartSheet> self(this);
    // The dialog and the code that reads its answer share this snapshot. With employees A, B and
    // C, answer 1 means B even if _employees is replaced while the dialog is open.
    const QList<EmployeeModel> list = _employees;
    const std::optional<EmployeeModel> chosen = _chosen;
    runDetached(
        [](QPointer<TableCartSheet> sheet, QList<EmployeeModel> employees,
           std::optional<EmployeeModel> current) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::dialog, [employees,
                                                                                  current] {
                auto* dialog = new QWidget;
                QVBoxLayout* column = DialogFrame::setUp(dialog, "employeeSelector");
                QLabel* title = themedLabel(
                    MaterialIcons::personSearch + QStringLiteral("  Quem está lançando?"),
                    {"bodyText", 17, QFont::Bold, TextWrap::words}, dialog);
                title->setFont(AppFonts::withIconMarks(robotoBold(17)));
                column->addWidget(title);
                auto* scroll = new QScrollArea(dialog);
                scroll->setWidgetResizable(true);
                scroll->setFrameShape(QFrame::NoFrame);
                scroll->setFixedWidth(340);
                auto* body = new QWidget(scroll);
                auto* rows = new QVBoxLayout(body);
                QPushButton* none = employeeEntry(
                    MaterialIcons::personOff, QStringLiteral("Sem atendente"),
                    QStringLiteral("Sem comissão"), !current, QStringLiteral("employeeNone"), body);
                // The explicit qint64 matters: the answer is tested for QMetaType::LongLong, and a
                // plain int would arrive as another type and be ignored.
                QObject::connect(none, &QPushButton::clicked, dialog,
                                 [dialog] { Navigation::closeView(dialog, qint64(-1)); });
                rows->addWidget(none);
                rows->addWidget(horizontalDivider(body));
                for (int i = 0; i < employees.size(); ++i) {
                    const EmployeeModel& e = employees[i];
                    // The role and its name are both optional; if either is missing the text is
                    // empty and the subtitle holds just the separator and the commission.
                    const QString role = e.role ? e.role->name.value_or(QString()) : QString();
                    QPushButton* entry = employeeEntry(
                        CartSheetRules::avatarLetter(e), TableOrderPlacement::employeeFullName(e),
                        role + QStringLiteral("  •  ") + CartSheetRules::commissionText(e),
                        current && current->id == e.id, QStringLiteral("employee_%1").arg(i), body);
                    QObject::connect(entry, &QPushButton::clicked, dialog,
                                     [dialog, i] { Navigation::closeView(dialog, qint64(i)); });
                    rows->addWidget(entry);
                }
                rows->addStretch(1);
                scroll->setWidget(body);
                column->addWidget(scroll);
                auto* cancel = new QPushButton(QStringLiteral("Cancelar"), dialog);
                cancel->setProperty("themeRole", QStringLiteral("textButton"));
                QObject::connect(cancel, &QPushButton::clicked, dialog,
                                 [dialog] { Navigation::closeView(dialog); });
                column->addWidget(cancel, 0, Qt::AlignRight);
                return dialog;
            });
            const QVariant answer = co_await std::move(shown);
            // Stops when the sheet has gone or the dialog closed without a pick. This keeps "no
            // answer" apart from the deliberate choice of nobody, which arrives as -1.
            if (!sheet || answer.typeId() != QMetaType::LongLong) co_return;
            const qint64 index = answer.toLongLong();
            if (index < 0)
                sheet->choose(std::nullopt);
            else if (index < employees.size())
                sheet->choose(employees[index]);
        }(self, list, chosen),
        QStringLiteral("escolha do atendente"));
}

// Asks whether to go on without an employee and returns true only for an explicit confirmation; a
// dialog closed without a boolean answer counts as no.
QCoro::Task<bool> TableCartSheet::_showNoEmployeeDialog() {
    QPointer<TableCartSheet> self(this);
    // Shared between the dialog and this coroutine because the tick is read after the dialog has
    // closed, when its check box can no longer be relied on.
    auto ticked = std::make_shared<bool>(false);
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::dialog, [ticked] {
        auto* dialog = new QWidget;
        QVBoxLayout* column = DialogFrame::setUp(dialog, "noEmployeeDialog");
        QLabel* title = themedLabel(MaterialIcons::personOff + QStringLiteral("  Sem atendente"),
                                    {"bodyText", 17, QFont::Bold, TextWrap::words}, dialog);
        title->setFont(AppFonts::withIconMarks(robotoBold(17)));
        column->addWidget(title);
        column->addWidget(
            themedLabel(QStringLiteral("Nenhum atendente selecionado. Deseja continuar o "
                                       "pedido sem atribuir comissão?"),
                        {"bodyText", 14, QFont::Normal, TextWrap::words}, dialog));
        auto* box = new QCheckBox(QStringLiteral("Não mostrar mais"), dialog);
        box->setObjectName(QStringLiteral("noEmployeeDontAsk"));
        box->setProperty("themeRole", QStringLiteral("checkBox"));
        QObject::connect(box, &QCheckBox::toggled, dialog, [ticked](bool on) { *ticked = on; });
        column->addWidget(box);
        auto* row = new QHBoxLayout;
        auto* cancel = new QPushButton(QStringLiteral("Cancelar"), dialog);
        cancel->setObjectName(QStringLiteral("noEmployeeCancel"));
        cancel->setProperty("themeRole", QStringLiteral("textButton"));
        auto* confirm = new QPushButton(QStringLiteral("Confirmar"), dialog);
        confirm->setObjectName(QStringLiteral("noEmployeeConfirm"));
        confirm->setProperty("themeRole", QStringLiteral("primaryButton"));
        row->addStretch(1);
        row->addWidget(cancel);
        row->addWidget(confirm);
        column->addLayout(row);
        QObject::connect(cancel, &QPushButton::clicked, dialog,
                         [dialog] { Navigation::closeView(dialog, false); });
        QObject::connect(confirm, &QPushButton::clicked, dialog,
                         [dialog] { Navigation::closeView(dialog, true); });
        return dialog;
    });
    const QVariant answer = co_await std::move(shown);
    const bool yes = answer.typeId() == QMetaType::Bool && answer.toBool();
    // The tick counts only together with a confirmation: ticking the box and then cancelling
    // stores nothing. The sheet's own flag is set as well because it was read from the controller
    // just once, in loadEmployees().
    if (yes && *ticked && self && self->_pos) {
        self->_pos->setSkipNoEmployeeWarning();
        self->_skipWarning = true;
    }
    co_return yes;
}

// Sends the order in three steps: refuse if a line is unavailable, ask if nobody is chosen, then
// await the caller's callback. A call made while an earlier one is still under way returns at
// once.
QCoro::Task<> TableCartSheet::place() {
    if (_placing) co_return;
    if (_available.contains(false)) {
        showCustomSnackBar(Messages::text(QStringLiteral("one_or_more_product_unavailable")));
        co_return;
    }
    QPointer<TableCartSheet> self(this);
    // Set before the question and not just before sending, so that a second tap while the dialog
    // is open doesn't start another run.
    _placing = true;
    if (!_chosen && !_skipWarning) {
        QCoro::Task<bool> asked = _showNoEmployeeDialog();
        const bool goOn = co_await std::move(asked);
        // From here to the callback the code uses members, so it must stop if the sheet was closed
        // during the question.
        if (!self) co_return;
        if (!goOn) {
            // Frees the button again after a refusal; otherwise each later tap would end at the
            // first check.
            _placing = false;
            co_return;
        }
    }
    // The local copy keeps the function object alive through the await. A callback that is itself
    // a coroutine lambda reads its captures from that object, and the sheet with its _inputs may
    // be destroyed while the order is being placed.
    const auto placeOrder = _inputs.placeOrder;
    const std::optional<EmployeeModel> employee = _chosen;
    if (placeOrder) {
        QCoro::Task<> placing = placeOrder(employee);
        co_await std::move(placing);
    }
    if (self) self->_placing = false;
}
