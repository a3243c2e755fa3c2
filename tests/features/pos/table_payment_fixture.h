/*
 * Builds what a payment model needs for a test: real repositories, services and controllers on a
 * scripted API, with fakes for customer credit, the card terminal and the PIX sheet. A test sets
 * the world's fields, asks model() for a model wired by deps() and prompts(), and then reads what
 * was recorded in the fakes, the outcome counters or sent(). The world has to outlive its models,
 * which hold pointers into it. TablePaymentData makes tables in memory, without a request.
 */
#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "features/commission/controllers/commission_controller.h"
#include "features/commission/domain/repositories/commission_repository.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/domain/repositories/employee_repository.h"
#include "features/employee/domain/services/employee_service.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/domain/services/pos_service.h"
#include "features/pos/helpers/table_payment_model.h"
#include "features/pos/pos_backend_double.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/domain/repositories/table_repository.h"
#include "interface/card_terminal_charge.h"
#include "interface/credit_accounts.h"
#include "interface/pix_payment_sheet.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/table_floor_double.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

// Customer credit as the payment sheet reaches it: the customers given, the sales recorded.
class FakeCreditAccounts final : public CreditAccounts {
public:
    struct Sale {
        qint64 customerId;
        QString description;
        double amount;
    };
    // Has no value until a test sets the list: loadCustomers() counts the call but fills nothing,
    // and watch() drops its callback, so a later change is not announced.
    std::optional<QList<CreditAccountCustomer>> customers() const override { return list; }
    bool isLoading() const override { return false; }
    QCoro::Task<> loadCustomers(bool) override {
        ++loads;
        co_return;
    }
    QCoro::Task<bool> addSale(qint64 customerId, QString description, double amount,
                              std::optional<QList<CreditSaleLine>>) override {
        sales.append({customerId, description, amount});
        co_return true;
    }
    // Compares customer and description but not the amount, so a sale repeated with another amount
    // still counts as held. This fake never answers with an empty optional.
    QCoro::Task<std::optional<bool>> holdsSale(qint64 customerId, QString description) override {
        for (const Sale& sale : sales)
            if (sale.customerId == customerId && sale.description == description) co_return true;
        co_return false;
    }
    void watch(QObject*, std::function<void()>) override {}

    std::optional<QList<CreditAccountCustomer>> list;
    QList<Sale> sales;
    int loads = 0;
};

// The card terminal: each charge answers the next scripted result; pre-sales are recorded.
class FakeCardTerminal final : public CardTerminalCharge {
public:
    struct Call {
        QString descricao;
        int tipo;
        double valor;
    };
    bool pinpdvAtivo() const override { return active; }
    // Results are used front to back, and an empty list answers with an empty optional: given one
    // result, a second charge gets none. The call is recorded first, so unanswered charges show up
    // too.
    QCoro::Task<std::optional<PinpdvChargeResult>> showPinpdvCharge(QString descricao, int tipo,
                                                                    double valor) override {
        charges.append({descricao, tipo, valor});
        std::optional<PinpdvChargeResult> answer;
        if (!results.isEmpty()) answer = results.takeFirst();
        co_return answer;
    }
    // The call is recorded even when presaleAccepted is false; the last argument is dropped.
    QCoro::Task<bool> enviarPreVenda(double valor, int tipo, QString descricao,
                                     std::optional<qint64>) override {
        presales.append({descricao, tipo, valor});
        co_return presaleAccepted;
    }
    void watch(QObject*, std::function<void()>) override {}

    bool active = false;
    bool presaleAccepted = true;
    QList<std::optional<PinpdvChargeResult>> results;
    QList<Call> charges;
    QList<Call> presales;
};

class FakePixSheet final : public PixPaymentSheet {
public:
    void showPixQrSheet(double amount) override { shown.append(amount); }
    QList<double> shown;
};

// The payment sheet's world against the double: the POS endpoints, the floor with its fees, the
// staff, the fee and commission records, and fakes for credit, the terminal and the PIX sheet.
struct TablePaymentWorld {
    // Declared first, so it is built before and destroyed after the repositories that use its
    // client. Keep later members below what they refer to. Several lambdas capture this, so the
    // world must stay at one address.
    ApiFixture api;
    std::shared_ptr<PosBackendDouble::State> pos = PosBackendDouble::install(api.backend());
    PosRepository posRepository{api.client(), api.store()};
    PosService posService{posRepository};
    QList<Product> noProducts;
    PosController posController{posService, PosControllerDeps{[this] { return &noProducts; }}};
    TableRepository tableRepository{api.client(), api.store()};
    // What the floor prints through once a table is paid; none prints nothing.
    TablePrinting* printing = nullptr;
    // The last lambda reads the printing field when it is called, so a test may set the printer
    // after the world is built.
    TableController tables{
        tableRepository, TableControllerDeps{[] { return qint64(1); }, [] { return std::nullopt; },
                                             [] { return true; }, [this] { return printing; }}};
    EmployeeRepository employeeRepository{api.client()};
    EmployeeService employeeService{employeeRepository};
    EmployeeController employees{employeeService};
    ServiceFeeRepository serviceFeeRepository{api.client()};
    ServiceFeeController serviceFees{serviceFeeRepository};
    CommissionRepository commissionRepository{api.client()};
    CommissionController commissions{commissionRepository};
    FakeCreditAccounts credit;
    FakeCardTerminal terminal;
    FakePixSheet pix;
    RecordingSnackbarSink snackbars;

    bool cashier = true;
    bool registerOpen = true;
    // The prompts' answers.
    std::optional<QString> reverseReason = QString();
    bool confirmClose = true;
    // Used front to back, then true: with {false} the first check fails, the second passes, and
    // fiscalAsked ends at 2.
    QList<bool> fiscalAnswers;
    int fiscalAsked = 0;
    std::optional<CreditAccountCustomer> customerPicked;
    // What the outcome saw.
    QList<QList<TableFee>> paid;
    int errors = 0;
    int closes = 0;

    TablePaymentWorld() {
        TableFloorDouble::install(api.backend());
        api.backend().respond("GET", AppConstants::employeeRoleListUri,
                              ScriptedResponse::json(200, Json::array()));
        api.backend().respond("POST", AppConstants::serviceFeesUri,
                              ScriptedResponse::json(201, Json{{"message", "ok"}}));
        api.backend().respond("POST", AppConstants::commissionsUri,
                              ScriptedResponse::json(201, Json{{"message", "ok"}}));
        staff(Json::array());
    }
    // The body runs before the members are destroyed, so replies still on their way arrive while
    // the controllers exist.
    ~TablePaymentWorld() { api.settle(); }

    void staff(const Json& list) {
        api.backend().respond("GET", AppConstants::employeeListUri,
                              ScriptedResponse::json(200, list));
    }

    // An order on the server for the table, so its partial payments have a total.
    void placeOrder(qint64 orderId, double total) {
        pos->placedOrders.append(Json{{"id", orderId}, {"order_amount", total}});
    }

    TableFee addFee(const QString& name, TableFeeType type, double amount, bool makeDefault = false,
                    bool required = false) {
        awaitTask(tables.addTableFee(name, required, type, amount));
        // The new fee is expected at the end of the list. It is read again for the return value,
        // because this copy predates the change of default.
        const TableFee fee = tables.tableFees().last();
        if (makeDefault) awaitTask(tables.setDefaultFee(fee.id));
        return tables.tableFees().last();
    }

    // The pointers are not owned by the model. The register and role lambdas read their fields on
    // each call, so flipping registerOpen or cashier also reaches a model already made.
    TablePaymentDeps deps() {
        TablePaymentDeps d;
        d.pos = &posController;
        d.tables = &tables;
        d.employees = &employees;
        d.serviceFees = &serviceFees;
        d.commissions = &commissions;
        d.credit = &credit;
        d.terminal = &terminal;
        d.pix = &pix;
        d.cashRegisterOpen = [this] { return registerOpen; };
        d.isCashier = [this] { return cashier; };
        return d;
    }

    // Answers come from fields, without a dialog. QCoro starts a task at once and these bodies do
    // not suspend, so each finishes within the call. With a co_await ahead of a field read, the
    // lambda object holding this would have to outlive the coroutine.
    TablePaymentPrompts prompts() {
        TablePaymentPrompts p;
        p.confirmReverse = [this](PartialPayment) -> QCoro::Task<std::optional<QString>> {
            co_return reverseReason;
        };
        p.confirmClose = [this](QString, double) -> QCoro::Task<bool> { co_return confirmClose; };
        p.fiscalCheck = [this](QList<std::shared_ptr<TableOrderItem>>) -> QCoro::Task<bool> {
            ++fiscalAsked;
            co_return fiscalAnswers.isEmpty() ? true : fiscalAnswers.takeFirst();
        };
        p.pickCustomer = [this](QList<CreditAccountCustomer>)
            -> QCoro::Task<std::optional<CreditAccountCustomer>> { co_return customerPicked; };
        p.closeSheet = [this] { ++closes; };
        return p;
    }

    // The orderId is passed on without a check against the table's own. Models made from one world
    // add to the same paid, errors and closes.
    std::shared_ptr<TablePaymentModel> model(qint64 orderId,
                                             std::shared_ptr<RestaurantTableModel> table) {
        TablePaymentOutcome outcome;
        outcome.onPaid = [this](QList<TableFee> fees) { paid.append(fees); };
        outcome.onError = [this] { ++errors; };
        return std::make_shared<TablePaymentModel>(orderId, std::move(table), deps(), prompts(),
                                                   std::move(outcome));
    }

    // Keeps the recorded order. The suffix is plain text, so "orders" also matches a path ending
    // in "table-orders"; start it with a slash to match a whole segment.
    QList<RecordedRequest> sent(const QByteArray& method, const QString& suffix) {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : api.backend().requests())
            if (r.method == method && r.path.endsWith(suffix)) out.append(r);
        return out;
    }
};

namespace TablePaymentData {

// The product id comes from the quantity, 102 for two units, so lines of equal quantity share one.
// A negative discounted price means no discount and falls back to the price; 0 is kept as a price
// of zero.
inline std::shared_ptr<TableOrderItem> item(const char* name, qint64 quantity, double price,
                                            std::optional<qint64> employeeId = std::nullopt,
                                            double discounted = -1) {
    auto line = std::make_shared<TableOrderItem>();
    line->productId = 100 + quantity;
    line->productName = QString::fromUtf8(name);
    line->quantity = quantity;
    line->price = price;
    line->discountedPrice = discounted < 0 ? price : discounted;
    line->employeeId = employeeId;
    if (employeeId) line->employeeName = QStringLiteral("Garçom %1").arg(*employeeId);
    return line;
}

// Table `number` with an order of the given total as its one line.
inline std::shared_ptr<RestaurantTableModel> table(qint64 number, qint64 orderId, double total) {
    // One line of quantity 1 carries the whole total, so items, subtotal and total agree. A caller
    // that replaces the items has to set both sums again, as they are not derived.
    auto t = std::make_shared<RestaurantTableModel>();
    t->id = number;
    t->number = number;
    t->status = TableStatus::awaitingPayment;
    t->orderId = orderId;
    t->currentOrder = std::make_shared<TableOrderData>();
    t->currentOrder->tableNumber = number;
    t->currentOrder->items.append(item("Prato", 1, total));
    t->currentOrder->subtotal = total;
    t->currentOrder->total = total;
    return t;
}

inline TablePayMethod cash() {
    return TablePaymentRules::dinheiro();
}
inline TablePayMethod card() {
    return TablePaymentRules::credito();
}

}  // namespace TablePaymentData
