/*
 * Draws a payment model as a bottom sheet, and opens that sheet from the floor with its services,
 * dialogs and closing steps wired in. Structural changes in the model rebuild the whole content,
 * while amount changes refill four small hosts, so the entry fields being typed into survive. User
 * actions go back to the model, which answers through its signals and a close callback. The
 * opening coroutine builds the model around the live table, shows the widget and then starts the
 * model; once the bill is paid, a detached coroutine frees the table, shows a toast and may print.
 */
#include "features/pos/screens/table_payment_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <qcoro/qcorotimer.h>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/commission/controllers/commission_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/fiscal/screens/fiscal_closing_gate.h"
#include "features/payment/controllers/payment_method_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/widgets/crediario_client_picker_sheet.h"
#include "features/pos/widgets/table_payment_dialogs.h"
#include "features/pos/widgets/table_payment_parts.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/controllers/table_printing.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "interface/card_terminal_charge.h"
#include "interface/cash_register_gate.h"
#include "interface/pix_payment_sheet.h"
#include "theme/material_icons.h"
#include "util/app_logger.h"

// Ties the model's two signals to two depths of redraw: changed runs rebuild, amountsChanged runs
// refreshFigures. _content must exist before the rebuild at the end, which fills it for the first
// time.
TablePaymentSheet::TablePaymentSheet(std::shared_ptr<TablePaymentModel> model,
                                     PaymentMethodController* methods, QWidget* parent)
    : QWidget(parent), _model(std::move(model)), _methods(methods) {
    setObjectName(QStringLiteral("tablePaymentSheet"));
    const BottomSheetPanel sheetPanel = setUpBottomSheet(this, QStringLiteral("tablePaymentPanel"));
    QVBoxLayout* column = sheetPanel.column;
    _panel = sheetPanel.panel;
    auto* holder = new QWidget(_panel);
    _content = new QVBoxLayout(holder);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(8);
    column->addWidget(holder, 1);
    // The callback holds a bare this, so it must not run once the widget is gone; the detach in
    // the destructor tells the model when that is.
    _model->setCloseSheet([this] { Navigation::closeView(this); });
    connect(_model.get(), &TablePaymentModel::changed, this, &TablePaymentSheet::rebuild);
    connect(_model.get(), &TablePaymentModel::amountsChanged, this,
            &TablePaymentSheet::refreshFigures);
    // A null methods controller is accepted: the sheet then redraws on the model's signals and on
    // width changes alone.
    if (_methods)
        connect(_methods.data(), &Controller::changed, this, &TablePaymentSheet::refreshFigures);
    rebuild();
}

// The coroutine that opened the sheet also holds the model, so the model can outlive this widget
// and has to be told that its view is going.
TablePaymentSheet::~TablePaymentSheet() {
    _model->detach();
}

// As tall as the window lets a sheet be: the navigator caps it.
QSize TablePaymentSheet::sizeHint() const {
    // Without a parent a height of 900 is assumed. A parent 1000 high gives a hint of 950, with
    // any fraction cut off.
    const int tall = parentWidget() ? parentWidget()->height() : 900;
    return {QWidget::sizeHint().width(), static_cast<int>(tall * sheetHeightShare)};
}

void TablePaymentSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _panel->setFixedHeight(height());
    // The inner width decides the layout, not the sheet's own: a panel 540 wide with margins of 16
    // on both sides leaves 508, which is narrow although 540 is above the limit of 520.
    const int body = _panel->width() - _panel->layout()->contentsMargins().left() -
                     _panel->layout()->contentsMargins().right();
    const bool wide = body >= wideBodyWidth;
    // Rebuilding just when the limit is crossed keeps ordinary resizing from recreating the entry
    // fields. _wide starts as true, so the constructor builds the wide layout and the first narrow
    // resize replaces it.
    if (wide != _wide) {
        _wide = wide;
        rebuild();
    }
}

void TablePaymentSheet::rebuild() {
    clearLayout(_content);
    // The hosts belong to the content just cleared, so the pointers are reset before the new panes
    // set them again. One that stays null is skipped by refreshFigures.
    _totalsHost = _paidHost = _tilesHost = _footHost = nullptr;
    auto* holder = _content->parentWidget();
    _content->addWidget(header(holder));
    _content->addWidget(horizontalDivider(holder));
    auto* body = new QWidget(holder);
    body->setObjectName(QStringLiteral("tablePaymentBody"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The stretches share what the 1 pixel line and the two gaps of 12 leave: a body 1025 wide has
    // 1000 left, about 450 for the items and 550 for the payment, unless a minimum width gets in
    // the way.
    if (_wide) {
        row->addWidget(itemsPane(body), 45);
        auto* split = new QFrame(body);
        split->setFixedWidth(1);
        split->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 0.35);"));
        row->addWidget(split);
    }
    row->addWidget(paymentPane(body), 55);
    _content->addWidget(body, 1);
    // The panes create their hosts empty, so without this call the totals, paid amounts, tiles and
    // buttons would stay blank until the next change of amounts.
    refreshFigures();
}

// Everything an amount typed changes, drawn again around the fields being typed into.
void TablePaymentSheet::refreshFigures() {
    const auto refill = [](QVBoxLayout* host, QWidget* part) {
        if (!host) return;
        clearLayout(host);
        host->addWidget(part);
    };
    // The null test has to stand here as well as in refill, because the new part is built from the
    // host's parent before refill is entered.
    if (_totalsHost) refill(_totalsHost, totalsBox(_totalsHost->parentWidget()));
    if (_paidHost) refill(_paidHost, paidBox(_paidHost->parentWidget()));
    if (_tilesHost) refill(_tilesHost, methodTiles(_tilesHost->parentWidget()));
    if (_footHost) refill(_footHost, footButtons(_footHost->parentWidget()));
}

QWidget* TablePaymentSheet::header(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(squareGlyphButton(MaterialIcons::arrowBack,
                                        QStringLiteral("tablePaymentBack"), row,
                                        [this] { Navigation::closeView(this); }));
    layout->addWidget(themedLabel(QStringLiteral("Pagamento"), {"bodyText", 20, QFont::Bold}, row));
    layout->addStretch(1);
    QLabel* caption =
        themedLabel(TablePaymentRules::tableCaption(_model->table()), {"secondaryText", 15}, row);
    caption->setObjectName(QStringLiteral("tablePaymentCaption"));
    layout->addWidget(caption);
    return row;
}

QWidget* TablePaymentSheet::paymentPane(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("tablePaymentPane"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Takes the member pointer by reference, so the empty holder placed in the column here is the
    // one refreshFigures later finds and fills.
    const auto host = [&](QVBoxLayout*& into) {
        auto* holder = new QWidget(pane);
        into = new QVBoxLayout(holder);
        into->setContentsMargins(0, 0, 0, 0);
        column->addWidget(holder);
    };
    // In the narrow layout there is no items pane, so the totals get their host at the top of this
    // pane instead.
    if (!_wide) {
        host(_totalsHost);
        column->addWidget(horizontalDivider(pane));
    }
    // While the booked payments load, a placeholder stands in their place. Afterwards
    // partialHistory may return null, and then no row is added at all.
    if (_model->loadingPartials()) {
        QLabel* loading = themedLabel(QStringLiteral("…"), {"secondaryText", 14}, pane);
        loading->setObjectName(QStringLiteral("partialHistoryLoading"));
        column->addWidget(loading);
    } else if (QWidget* history = partialHistory(pane)) {
        column->addWidget(history);
    }
    // The entries take the spare height, which pushes the paid amounts, tiles and buttons to the
    // bottom, whether the list or its empty hint is shown.
    column->addWidget(entriesList(pane), 1);
    host(_paidHost);
    host(_tilesHost);
    if (_model->showsWaiterBanner()) column->addWidget(waiterBanner(pane));
    host(_footHost);
    return pane;
}

QWidget* TablePaymentSheet::entriesList(QWidget* parent) {
    if (_model->entries().isEmpty()) {
        QLabel* hint = themedLabel(QStringLiteral("Selecione uma forma de pagamento"),
                                   {"secondaryText", 14}, parent);
        hint->setObjectName(QStringLiteral("tablePaymentNoEntries"));
        hint->setAlignment(Qt::AlignCenter);
        return hint;
    }
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("tablePaymentEntries"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const auto& entry : _model->entries()) rows->addWidget(entryCard(entry, list));
    // The trailing stretch keeps a few cards together at the top instead of spreading them over
    // the scroll area.
    rows->addStretch(1);
    scroll->setWidget(list);
    return scroll;
}

void TablePaymentSheet::openCardMenu() {
    // The tiles are replaced on every refresh, so the tile remembered may already be destroyed;
    // the QPointer then reads as null and there is nothing to anchor a menu to.
    if (!_cardTile || !_cardTile->isVisible()) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("tableCardMenu"));
    // Every opening builds a new menu owned by the sheet, so without this attribute closed menus
    // would pile up until the sheet itself is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TablePayMethod& method : TablePaymentRules::cardMenu()) {
        auto* item = new QWidgetAction(menu);
        auto* row = new QWidget(menu);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(14, 8, 18, 8);
        QLabel* icon = glyphLabel(method.icon, "accentIcon", 20, row);
        setLabelColour(icon, method.color);
        layout->addWidget(icon);
        QLabel* text = themedLabel(method.label, {"bodyText", 15, QFont::Bold}, row);
        setLabelColour(text, method.color);
        layout->addWidget(text, 1);
        item->setDefaultWidget(row);
        item->setObjectName(QStringLiteral("cardMenu_") + method.key);
        // The method is captured by copy because popup returns at once and the loop's list is gone
        // by the time an item is triggered.
        connect(item, &QAction::triggered, this, [this, method] { _model->addEntry(method); });
        menu->addAction(item);
    }
    // Places the menu's corner 4 pixels above the top left corner of the tile, in screen
    // coordinates.
    menu->popup(_cardTile->mapToGlobal(QPoint(0, -4)));
}

QCoro::Task<> TablePaymentSheet::editEntryNote(TablePaymentModel::EntryPtr entry) {
    QPointer<TablePaymentSheet> self(this);
    const std::optional<QString> note = co_await TablePaymentDialogs::editEntryNote(
        entry->method.icon, entry->method.color, entry->method.label, entry->note);
    // The sheet may be closed while the dialog is open, so self is tested before any member is
    // used. An absent note changes nothing, whereas an empty one is still passed on and can
    // replace the old text.
    if (!self || !note) co_return;
    _model->setEntryNote(entry, *note);
}

QCoro::Task<> TablePaymentSheet::showOtherMethods(QList<PaymentMethodModel> methods,
                                                  std::optional<double> amountHint) {
    QPointer<TablePaymentSheet> self(this);
    std::optional<QString> hint;
    if (amountHint) hint = PriceConverter::convertPrice(*amountHint);
    const std::optional<int> chosen = co_await TablePaymentDialogs::pickOtherMethod(methods, hint);
    // The answer is an index into the coroutine's own copy of the list: with three methods 0 to 2
    // are accepted, and -1 or 3 ends here without an entry.
    if (!self || !chosen || *chosen < 0 || *chosen >= methods.size()) co_return;
    _model->addEntry(TablePaymentRules::configured(methods[*chosen]));
}

// ---- the sheet as the floor opens it -------------------------------------------------------

namespace {

constexpr int closingPrintDelayMs = 350;

// Collects the services by lookup, and any of these pointers may be null. The two questions about
// the register and the cashier are lambdas, so they are answered when asked and not fixed at
// opening.
TablePaymentDeps sheetDeps() {
    TablePaymentDeps deps;
    deps.pos = Get::tryFind<PosController>();
    deps.tables = Get::tryFind<TableController>();
    deps.employees = Get::tryFind<EmployeeController>();
    deps.serviceFees = Get::tryFind<ServiceFeeController>();
    deps.commissions = Get::tryFind<CommissionController>();
    deps.credit = Get::tryFind<CreditAccounts>();
    deps.terminal = Get::tryFind<CardTerminalCharge>();
    deps.pix = Get::tryFind<PixPaymentSheet>();
    deps.cashRegisterOpen = [] {
        const CashRegisterGate* gate = Get::tryFind<CashRegisterGate>();
        // With no gate registered the register counts as closed.
        return gate && gate->hasOpenSession();
    };
    deps.isCashier = [] {
        const AuthController* auth = Get::tryFind<AuthController>();
        // With no auth controller registered the user counts as a cashier.
        return !auth || auth->canAccess(QStringLiteral("cashier"));
    };
    return deps;
}

QCoro::Task<> printClosing(std::shared_ptr<TableOrderData> order, qint64 orderId,
                           QList<TableFee> fees) {
    // The shared order and the fees are held by this coroutine, so they last through the wait. The
    // printing service is looked up after it, and without one nothing is printed.
    co_await QCoro::sleepFor(std::chrono::milliseconds(closingPrintDelayMs));
    if (TablePrinting* printing = Get::tryFind<TablePrinting>())
        co_await printing->finalizeTableSaleWithFeedback(*order, orderId, std::move(fees));
}

// The floor's steps once the server closed the table: what to print is taken before the table is
// freed, and the closing prints with the fees the bill charged.
QCoro::Task<> afterPaid(RestaurantTableModel table, std::shared_ptr<TableOrderData> order,
                        TablePaymentSheetHost host, QList<TableFee> charged) {
    // Stays false without an order or an order id, and also when the guard throws: the error is
    // logged, and the table is still freed and the toast still shown.
    bool print = false;
    if (order && table.orderId) {
        try {
            const FiscalPrintGuard* guard = Get::tryFind<FiscalPrintGuard>();
            print = !guard || guard->canPrintTableOrderItems(order->items);
        } catch (const std::exception& error) {
            AppLogger::instance().log(
                LogCategory::print,
                QStringLiteral("Falha ao preparar impressão do fechamento de mesa #%1")
                    .arg(*table.orderId),
                QString::fromUtf8(error.what()), LogLevel::error);
        }
    }
    // Awaited, so the back step and the toast come after the table has been freed.
    if (TableController* tables = Get::tryFind<TableController>())
        co_await tables->completeTableOrder(table.id);
    // Goes back only while more than one view is open, so the last one is left standing.
    if (Navigation::depth() > 1) Navigation::back();
    if (host.showToast) host.showToast(QStringLiteral("Pagamento recebido!"), true);
    // print can be true only when both order and orderId are set, which makes the two dereferences
    // valid. The job runs detached on its own copy of the order, so this coroutine need not wait
    // for the printer.
    if (print)
        runDetached(printClosing(order->deepCopy(), *table.orderId, std::move(charged)),
                    QStringLiteral("impressão do fechamento da mesa"));
}

// Adapts the sheet's dialogs to the prompts the model calls, turning amounts into price text on
// the way so that the confirmation dialogs receive ready strings.
TablePaymentPrompts sheetPrompts() {
    TablePaymentPrompts prompts;
    prompts.confirmReverse = [](PartialPayment payment) {
        return TablePaymentDialogs::confirmReverse(PriceConverter::convertPrice(payment.amount),
                                                   TablePaymentRules::summaryLine(payment));
    };
    prompts.confirmClose = [](QString title, double paid) {
        return TablePaymentDialogs::confirmClose(std::move(title),
                                                 PriceConverter::convertPrice(paid));
    };
    prompts.pickCustomer = [](QList<CreditAccountCustomer> customers) {
        return CrediarioClientPickerSheet::pick(std::move(customers));
    };
    prompts.fiscalCheck = [](QList<std::shared_ptr<TableOrderItem>> items) {
        return confirmFiscalDataBeforeClosing(std::move(items));
    };
    return prompts;
}

class SheetOpener final : public TablePaymentSheetOpener {
public:
    QCoro::Task<> showTablePaymentSheet(qint64 orderId, RestaurantTableModel table,
                                        TablePaymentSheetHost host) override {
        // The leading :: picks the free function; without it the name would resolve to this
        // method, which would call itself without end.
        co_await ::showTablePaymentSheet(orderId, std::move(table), std::move(host));
    }
};

}  // namespace

QCoro::Task<> showTablePaymentSheet(qint64 orderId, RestaurantTableModel table,
                                    TablePaymentSheetHost host) {
    TableController* tables = Get::tryFind<TableController>();
    // The floor's own table, so the change given lands on the order the floor keeps.
    std::shared_ptr<RestaurantTableModel> live = tables ? tables->getTable(table.id) : nullptr;
    // With no controller, or a table it does not know, the sheet works on a private deep copy, and
    // changes to that copy do not reach the floor.
    if (!live) live = std::make_shared<RestaurantTableModel>(table.deepCopy());
    TablePaymentOutcome outcome;
    outcome.onError = [host] {
        if (host.showToast) host.showToast(QStringLiteral("Erro ao registrar pagamento."), false);
    };
    // The model calls this as a plain function that cannot await, so the closing steps run
    // detached. They get a copy of the table as it stands at payment, with its order passed
    // alongside.
    outcome.onPaid = [live, host](QList<TableFee> charged) {
        runDetached(afterPaid(live->deepCopy(), live->currentOrder, host, std::move(charged)),
                    QStringLiteral("mesa paga"));
    };
    auto model = std::make_shared<TablePaymentModel>(orderId, live, sheetDeps(), sheetPrompts(),
                                                     std::move(outcome));
    // The task is kept rather than awaited at once: it finishes with the sheet, so awaiting it
    // here would hold back start until the sheet had closed.
    QCoro::Task<QVariant> sheet = Navigation::showView(ViewKind::bottomSheet, [model] {
        return new TablePaymentSheet(model, Get::tryFind<PaymentMethodController>());
    });
    model->start();
    co_await std::move(sheet);
}

// Publishes the opener under its interface, so it must run before anyone looks up
// TablePaymentSheetOpener.
void registerTablePaymentSheet() {
    Get::put<TablePaymentSheetOpener>(std::make_shared<SheetOpener>());
}
