/*
 * Drives the delivery payment model through the order and card-terminal controllers against a
 * scripted backend, while the PIX sheet, the receipt printing, the fiscal guard, the cash register
 * gate and the prompts are doubles that record or answer. A case scripts the backend, opens a
 * model over one order, edits its entries and then reads what was sent, shown, printed or closed.
 * The order JSON is shared between open() and the backend's single-order route, so changing it
 * during a case changes the server's copy. init() has to wire the services before open() is
 * called, and asynchronous work is awaited before its results are compared.
 */
#include <QtTest>

#include <deque>
#include <memory>

#include "features/caixa/caixa_backend_double.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/order_registration.h"
#include "features/order/order_test_paths.h"
#include "features/payment/controllers/pinpdv_controller.h"
#include "features/payment/helpers/delivery_payment_model.h"
#include "features/payment/payment_registration.h"
#include "helper/get_di.h"
#include "interface/card_terminal_charge.h"
#include "interface/pix_payment_sheet.h"
#include "interface/sale_finishing.h"
#include "support/event_loop.h"
#include "support/fake_cash_register_gate.h"
#include "support/order_test_data.h"
#include "support/splash_config_fixture.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace DeliveryPaymentModelTest {

using namespace OrderTestData;

namespace {

const QString presalePath = QStringLiteral("/api/v1/vendor/pinpdv/presale");
// The 77 has to match the id that deliveredOrder() gives its orders, or the scripted answers and
// the request counts would look at a path the model does not post to.
const QString finalizePath = QStringLiteral("/api/v1/vendor/orders/77/finalize");

// The terminal as the sheet reaches it: charges answered by the case, pre-sales and the flag
// through the real card-terminal controller against the double.
class ScriptedTerminal final : public CardTerminalCharge {
public:
    explicit ScriptedTerminal(PinpdvController& controller) : _controller(controller) {}
    bool pinpdvAtivo() const override { return _controller.pinpdvAtivo(); }
    // Records the charge before answering, so a declined one is counted too. Answers are used up
    // from the front, one per charge, and an empty queue gives nullopt, the same as a scripted
    // refusal: a case that wants an approval must push it first.
    QCoro::Task<std::optional<PinpdvChargeResult>> showPinpdvCharge(QString descricao, int tipo,
                                                                    double valor) override {
        charges.append({descricao, tipo, valor});
        std::optional<PinpdvChargeResult> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer;
    }
    QCoro::Task<bool> enviarPreVenda(double valor, int tipo, QString descricao,
                                     std::optional<qint64> orderId) override {
        // The controller takes the id as optional JSON. A present id is wrapped, and a missing one
        // stays an empty optional instead of turning into a JSON null.
        std::optional<Json> id;
        if (orderId) id = Json(*orderId);
        co_return co_await _controller.enviarPreVenda(valor, tipo, std::move(descricao),
                                                      std::move(id));
    }
    // The callback is dropped, so a change of the flag notifies nobody through this double; the
    // flag has to be read again through pinpdvAtivo().
    void watch(QObject*, std::function<void()>) override {}

    struct Charge {
        QString descricao;
        int tipo = 0;
        double valor = 0;
    };
    QList<Charge> charges;
    std::deque<std::optional<PinpdvChargeResult>> answers;

private:
    // A reference to the controller found through Get, so this object must be dropped before
    // Get::reset(), as cleanup() does.
    PinpdvController& _controller;
};

class RecordingPix final : public PixPaymentSheet {
public:
    void showPixQrSheet(double amount) override { amounts.append(amount); }
    QList<double> amounts;
};

// Keeps the ids of the orders whose receipt was asked for, in call order. A list and not a flag,
// so that a second print of the same order would show as a second element.
class RecordingSaleFinishing final : public SaleFinishing {
public:
    QCoro::Task<> finalizeSaleWithFeedback(qint64 orderId, bool) override {
        printed.append(orderId);
        co_return;
    }
    QCoro::Task<> shareOrderReceipt(qint64) override { co_return; }
    QCoro::Task<bool> sendRawText(QString) override { co_return false; }
    QList<qint64> printed;
};

// Stands in for the fiscal guard asked before a receipt goes out: it notes how many item lines it
// was shown and answers with allow. printOrder() prints nothing and answers false, so a receipt
// can be seen only through the sale finishing double.
class GuardOnlyPrinting final : public OrderPrinting {
public:
    bool comandaRetirada() const override { return false; }
    bool comandaDelivery() const override { return false; }
    bool canPrintOrderDetails(const QList<OrderDetailsModel>& lines) override {
        guarded.append(int(lines.size()));
        return allow;
    }
    QCoro::Task<bool> printOrder(OrderModel, QList<OrderDetailsModel>, OrderPrintOptions) override {
        co_return false;
    }
    bool allow = true;
    QList<int> guarded;
};

// An order in the state the cases finalise from. The payment method decides how the sheet starts:
// the default prefills one cash entry for the whole amount, while "wallet" prefills none and
// leaves a case to add its own entries from index 0.
Json deliveredOrder(double amount, const char* method = "cash_on_delivery") {
    Json o = order(77, "delivered", "delivery");
    o["order_amount"] = amount;
    o["payment_method"] = method;
    return o;
}

// The amount, the brand and the NSU all reappear in the approval message, so changing them here
// changes the text that aDeclinedChargeLeavesTheEntryUnpaid() expects.
PinpdvChargeResult approved(double valor) {
    PinpdvChargeResult result;
    result.valor = valor;
    result.bandeira = QStringLiteral("VISA");
    result.nsu = QStringLiteral("000123");
    return result;
}

}  // namespace

// The delivery payment sheet's state against the double: the entries it starts with and adds,
// the card charges and pre-sales, the refusals and what the finalisation sends and books.
class TestDeliveryPaymentModel final : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Borrowed from _wiring, which owns the double; valid only between init() and cleanup().
    BackendDouble* _backend = nullptr;
    std::shared_ptr<FakeCashRegisterGate> _caixa;
    std::unique_ptr<ScriptedTerminal> _terminal;
    RecordingPix _pix;
    RecordingSaleFinishing _sales;
    GuardOnlyPrinting _printing;
    // The server's copy of the order. The single-order route reads it at each request, so a write
    // after open() is what the model's next read returns.
    Json _order;
    QList<QString> _asked;
    bool _answer = true;
    // One element per call of closeSheet, holding the finalized flag it was given. An empty list
    // means the sheet stayed open.
    QList<bool> _closed;

    OrderController& orders() { return Get::find<OrderController>(); }
    RecordingSnackbarSink& snackbars() { return _wiring->snackbars(); }
    // Gives a null string when nothing has been shown, so a comparison with an expected title
    // fails cleanly instead of calling last() on an empty list.
    QString lastTitle() {
        return snackbars().app.isEmpty() ? QString() : snackbars().app.last().title;
    }

    // Builds a model over the order, starts it and returns once the backend is idle. The
    // dependencies are plain pointers to members of this class and to services in Get, so the
    // model must not be used after cleanup().
    std::shared_ptr<DeliveryPaymentModel> open(const Json& order) {
        _order = order;
        DeliveryPaymentDeps deps;
        deps.orders = &orders();
        deps.terminal = _terminal.get();
        deps.pix = &_pix;
        deps.saleFinishing = &_sales;
        deps.printing = &_printing;
        // The gate is captured as a shared pointer and its state is read at each call, which lets
        // refusalsSendNothing() shut the register after the model has been opened.
        deps.cashRegisterOpen = [gate = _caixa] { return gate->open; };
        DeliveryPaymentPrompts prompts;
        // The text is recorded before the answer is given, so _asked counts the prompts even when
        // the cashier says no. The answer is read when the prompt runs, not when the model is
        // opened.
        prompts.confirmFinalize = [this](QString text) -> QCoro::Task<bool> {
            _asked.append(text);
            co_return _answer;
        };
        prompts.closeSheet = [this](bool finalized) { _closed.append(finalized); };
        DeliveryPaymentOptions options;
        // A one-millisecond delay keeps the repeated item request from slowing the cases down.
        options.reloadDelayMs = 1;
        auto model = std::make_shared<DeliveryPaymentModel>(OrderModel::fromJson(order), deps,
                                                            prompts, options);
        model->start();
        quiet();
        return model;
    }
    // A QVERIFY that fails here leaves this helper only: the case is marked as failed, but its own
    // code runs on after the call.
    void quiet() {
        QVERIFY(EventLoop::waitUntil([this] { return _wiring->idle(); }));
        // An idle backend can still leave continuations in the event queue. Running them lets the
        // model take in its answers before a case reads it.
        EventLoop::runQueued();
    }
    // Returns when the whole coroutine has ended, prompt and request included, so the checks after
    // it need no further waiting.
    void finalize(const std::shared_ptr<DeliveryPaymentModel>& model) {
        QVERIFY(awaitTask(ended(model->finalize())));
    }
    // The index follows the order in which entries were added and must exist, since at() does not
    // accept one out of range. The text is handed over as written, so a case gives it with a
    // decimal comma.
    void type(const std::shared_ptr<DeliveryPaymentModel>& model, int index, const char* text) {
        model->setEntryText(model->entries().at(index), QString::fromUtf8(text));
    }

private Q_SLOTS:
    // Qt runs this before each case and before each data row, so nothing recorded by one carries
    // over to the next. The terminal is built after both registrations because it looks its
    // controller up through Get.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token"));
        _backend = &_wiring->backend();
        // The money style of the configuration, beside the wiring (the fixture's reset would
        // take the wiring away).
        Get::putNew<SplashController>(nullptr).setConfigModel(
            moneyConfig(QStringLiteral("R$"), std::nullopt, 2));
        Get::alias<ServerConfig, SplashController>();
        _caixa = std::make_shared<FakeCashRegisterGate>();
        _caixa->open = true;
        // The registered gate and _caixa are the same object, so a case that shuts the member
        // shuts it for whoever finds it through Get as well.
        Get::put<CashRegisterGate>(_caixa);
        registerOrder();
        registerPayment();
        _terminal = std::make_unique<ScriptedTerminal>(Get::find<PinpdvController>());
        _pix.amounts.clear();
        _sales.printed.clear();
        // Assigning a fresh double empties the guarded list and also puts allow back to true,
        // which aSingleEntrySendsNoSplit() turns off.
        _printing = {};
        _asked.clear();
        _answer = true;
        _closed.clear();
        // Answers from _order at the time of the request instead of from a copy taken now; the
        // lost-answer case depends on this to show the order as finalised.
        _backend->on("GET", singleOrder, [this](const RecordedRequest&) {
            return ScriptedResponse::json(200, _order);
        });
        // One item line for order 77, which is why the finalisation body is expected to hold one
        // item and the guard to see a size of 1.
        _backend->respond("GET", orderDetails,
                          ScriptedResponse::json(200, Json::array({line(1, 77, "Pizza", 40, 2)})));
        // The finalisation succeeds by default. A case that needs a refusal or a dropped
        // connection scripts this route again before it opens the model.
        _backend->respond("POST", finalizePath,
                          ScriptedResponse::json(200, {{"message", "Pedido finalizado"}}));
    }
    // Outstanding work is settled while everything it may touch still exists. The terminal goes
    // before Get::reset() because it refers to a controller found there.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _terminal.reset();
        _backend = nullptr;
        _wiring.reset();
        Get::reset();
    }

    void theOrderPrefillsItsEntry_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("label");
        QTest::newRow("cash") << "cash_on_delivery"
                              << "Dinheiro";
        QTest::newRow("pix") << "pix"
                             << "Pix";
        QTest::newRow("credit card") << "credit_card"
                                     << "Cartão Crédito";
        QTest::newRow("debit card") << "debit_card"
                                    << "Cartão Débito";
        QTest::newRow("house account") << "crediario"
                                       << "Crediário";
        // The null label marks a method that prefills nothing. It has to be QString() and not "",
        // because the case tells the two apart with isNull().
        QTest::newRow("anything else") << "wallet" << QString();
    }
    void theOrderPrefillsItsEntry() {
        QFETCH(QString, method);
        QFETCH(QString, label);
        auto model = open(deliveredOrder(1234.5, method.toUtf8().constData()));
        if (label.isNull()) {
            QVERIFY(model->entries().isEmpty());
            QVERIFY(!model->canFinalize());
            return;
        }
        QCOMPARE(model->entries().size(), 1);
        QCOMPARE(model->entries().first()->kind.label, label);
        // The prefilled text carries a decimal comma but no thousands mark, unlike text that has
        // gone through the currency mask, which would read 1.234,50.
        QCOMPARE(model->entries().first()->amountText, QStringLiteral("1234,50"));
        // A prefilled entry opens neither the PIX code nor the terminal.
        QVERIFY(_pix.amounts.isEmpty());
        QVERIFY(_terminal->charges.isEmpty());
        QVERIFY(model->canFinalize());
    }

    void newEntriesStartAtWhatIsMissing() {
        auto model = open(deliveredOrder(80, "pix"));
        QCOMPARE(model->entries().size(), 1);
        // Lowering the prefilled 80,00 to 30,00 leaves 50 of the total of 80 missing, and that is
        // the amount the next entry starts at.
        type(model, 0, "30,00");
        model->addEntry(DeliveryPaymentRules::pix());
        QCOMPARE(model->entries().last()->amountText, QStringLiteral("50,00"));
        // The PIX code of the new entry's amount, once the sheet has been drawn.
        QVERIFY(_pix.amounts.isEmpty());
        QTRY_COMPARE(_pix.amounts, QList<double>{50});
        QCOMPARE(model->remaining(), 0.0);
        QVERIFY(model->canFinalize());
        // Nothing missing: a new entry starts at the whole total.
        model->addEntry(DeliveryPaymentRules::dinheiro());
        QCOMPARE(model->entries().last()->amountText, QStringLiteral("80,00"));
        // Paid are 30 + 50 + 80 = 160 against a total of 80, so 80 is change.
        QCOMPARE(model->change(), 80.0);
        // An emptied field counts 0; removing every entry leaves nothing paid.
        type(model, 2, "");
        // Index 2 is the cash entry just emptied, which leaves 30 + 50.
        QCOMPARE(model->totalPaid(), 80.0);
        while (!model->entries().isEmpty()) model->removeEntry(model->entries().first());
        QCOMPARE(model->totalPaid(), 0.0);
        QVERIFY(!model->canFinalize());
    }

    void theItemLinesAreAskedOnceMore() {
        // An empty list, though answered with 200, makes the model ask again. The second answer
        // brings the line, hence two requests and one item.
        _backend->respondSequence(
            "GET", orderDetails,
            {ScriptedResponse::json(200, Json::array()),
             ScriptedResponse::json(200, Json::array({line(1, 77, "Pizza", 40, 2)}))});
        auto model = open(deliveredOrder(80));
        QTRY_VERIFY(!model->loading());
        QCOMPARE(_backend->requestCount(orderDetails), 2);
        QCOMPARE(model->items().size(), 1);

        // Two failures leave no items and stop loading; nothing is reported.
        _backend->respond("GET", orderDetails, ScriptedResponse::json(500, Json::object()));
        auto failed = open(deliveredOrder(80));
        QTRY_VERIFY(!failed->loading());
        QVERIFY(failed->items().isEmpty());
    }

    void aDeclinedChargeLeavesTheEntryUnpaid() {
        auto model = open(deliveredOrder(80, "wallet"));
        // With the terminal's flag off, a card only waits on the sheet.
        model->chooseCard(DeliveryPaymentRules::credito());
        EventLoop::runQueued();
        QVERIFY(_terminal->charges.isEmpty());
        // A handle on the model's own entry: the cleared amount, the approval and the retyped text
        // below all show through it.
        const auto entry = model->entries().first();
        QCOMPARE(entry->amountText, QStringLiteral("80,00"));

        // A null answer is a charge that was not approved. It wipes the entry's amount, so the
        // cashier cannot take the old figure for money received.
        _terminal->answers.push_back(std::nullopt);
        QVERIFY(awaitTask(ended(model->passarNaMaquininha(entry))));
        QCOMPARE(_terminal->charges.size(), 1);
        QCOMPARE(_terminal->charges[0].descricao, QStringLiteral("Pedido #77 — Crédito"));
        // 2 is the type sent for credit; the pre-sale case shows 3 for debit.
        QCOMPARE(_terminal->charges[0].tipo, 2);
        QCOMPARE(_terminal->charges[0].valor, 80.0);
        QCOMPARE(entry->amountText, QString());
        // Typed back in, the amount is still not paid: the order cannot close on it.
        type(model, 0, "80,00");
        QVERIFY(!model->canFinalize());
        // Called although canFinalize() is false, to show that the method itself refuses and does
        // not rely on a disabled button. The refusal comes before any request.
        finalize(model);
        QCOMPARE(lastTitle(), QStringLiteral("Cartão não aprovado"));
        QCOMPARE(_backend->requestCount(finalizePath), 0);

        _terminal->answers.push_back(approved(80));
        QVERIFY(awaitTask(ended(model->passarNaMaquininha(entry))));
        QCOMPARE(lastTitle(), QStringLiteral("Cartão aprovado"));
        QCOMPARE(snackbars().app.last().message, QStringLiteral("R$ 80.00  •  VISA · NSU 000123"));
        QVERIFY(model->canFinalize());
        // An approved charge is never charged again.
        QVERIFY(awaitTask(ended(model->passarNaMaquininha(entry))));
        // Two charges in all, the declined one and the approved one. The third call ended without
        // reaching the terminal.
        QCOMPARE(_terminal->charges.size(), 2);

        // An empty card amount asks for one before any charge.
        model->addEntry(DeliveryPaymentRules::debito());
        type(model, 1, "");
        QVERIFY(awaitTask(ended(model->passarNaMaquininha(model->entries().last()))));
        QCOMPARE(lastTitle(), QStringLiteral("Atenção"));
        QCOMPARE(snackbars().app.last().message,
                 QStringLiteral("Preencha o valor do cartão antes."));
        QCOMPARE(_terminal->charges.size(), 2);
    }

    void aPreSaleIsQueuedOnceAndSetsTheFlag() {
        auto model = open(deliveredOrder(80, "wallet"));
        model->chooseCard(DeliveryPaymentRules::debito());
        type(model, 0, "30,00");
        const auto entry = model->entries().first();
        // The answer is held back, so the first request stays in flight until releaseHeld() and
        // the second press falls inside that window.
        _backend->respond("POST", presalePath, ScriptedResponse::json(201, {{"id", 9}}).held());
        // One press, one pre-sale: the button is held while its request runs.
        auto first = startTask(model->enviarParaFila(entry));
        // Without this wait the second press could run before the first request had reached the
        // backend, and the check would prove nothing about two presses.
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(entry->queueing);
        // This call has to end while the first answer is still held, which it can do because
        // queueing turns it away without a request of its own.
        QVERIFY(awaitTask(ended(model->enviarParaFila(entry))));
        _backend->releaseHeld();
        QVERIFY(first.wait());
        QCOMPARE(_backend->requestCount(presalePath), 1);
        QCOMPARE(_backend->requestsTo(presalePath).first().json(),
                 (Json{{"valor", 30.0},
                       {"tipo_pagamento", 3},
                       {"descricao", "Pedido #77 — Débito"},
                       {"order_id", 77}}));
        QVERIFY(entry->queued);
        QVERIFY(!entry->queueing);
        // The case never sets the flag itself: the accepted pre-sale is what turns it on.
        QVERIFY(Get::find<PinpdvController>().pinpdvAtivo());
        QCOMPARE(lastTitle(), QStringLiteral("Enviado pra fila"));

        // With the flag on, a card chosen is charged at once, for its pre-filled amount.
        model->chooseCard(DeliveryPaymentRules::credito());
        // No answer is queued, so the double refuses this charge, yet it is recorded first. The
        // model starts it after chooseCard() has returned, hence the polling.
        QTRY_COMPARE(_terminal->charges.size(), 1);
        // The debit entry holds 30 of the 80, so the credit entry starts at the missing 50.
        QCOMPARE(_terminal->charges[0].valor, 50.0);
        QCOMPARE(_terminal->charges[0].tipo, 2);

        // "pinpdv_off" turns the flag off; the entry stays as it was.
        _backend->respond(
            "POST", presalePath,
            ScriptedResponse::json(
                422, {{"errors", Json::array({{{"code", "pinpdv_off"}, {"message", "off"}}})}}));
        // The charge was not approved: its amount went, and is typed again to be queued.
        const auto other = model->entries().last();
        QVERIFY(other->unpaid());
        type(model, 1, "50,00");
        QVERIFY(awaitTask(ended(model->enviarParaFila(other))));
        QVERIFY(!other->queued);
        QVERIFY(!Get::find<PinpdvController>().pinpdvAtivo());
        QCOMPARE(lastTitle(), QStringLiteral("Erro"));
        QCOMPARE(snackbars().app.last().message,
                 QStringLiteral("Não foi possível enviar pra fila da maquininha."));

        // An emptied card amount sends nothing.
        type(model, 1, "");
        QVERIFY(awaitTask(ended(model->enviarParaFila(other))));
        QCOMPARE(lastTitle(), QStringLiteral("Atenção"));
        // The accepted pre-sale and the refused one make two; the emptied amount was stopped
        // before a request.
        QCOMPARE(_backend->requestCount(presalePath), 2);
    }

    // Cash of 10 and a card of 75 make 85 against 80. The 5 of change comes out of the cash, so 5
    // is booked as cash and the card keeps its full 75.
    void theFinalisationBodyBooksEachShareUnderItsKind() {
        auto model = open(deliveredOrder(80, "wallet"));
        model->addEntry(DeliveryPaymentRules::dinheiro());
        type(model, 0, "10,00");
        model->chooseCard(DeliveryPaymentRules::credito());
        type(model, 1, "75,00");
        model->setNote(QStringLiteral("  troco em moedas  "));
        finalize(model);
        QCOMPARE(_asked.size(), 1);
        QCOMPARE(_asked.first(), QStringLiteral("Total do pedido: R$ 80.00\nRecebido: R$ 85.00\n"
                                                "Troco: R$ 5.00\nO pedido será marcado como "
                                                "Finalizado e sairá da lista de ativos."));
        QCOMPARE(_backend->requestCount(finalizePath), 1);
        const Json body = _backend->requestsTo(finalizePath).first().json();
        // The order of the keys is checked as well as their names. It is not alphabetical, so the
        // check relies on Json keeping the order in which keys were inserted.
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, (QStringList{"payment_method", "caixa_split", "troco",
                                    "payment_method_label", "payment_split", "note", "itens"}));
        QCOMPARE(body["payment_method"], Json("mixed"));
        // The register's split names each kind on its own and already has the change taken off:
        // the shares add up to 80, not to the 85 received.
        QCOMPARE(body["caixa_split"], Json::array({{{"method", "dinheiro"}, {"amount", 5.0}},
                                                   {{"method", "credito"}, {"amount", 75.0}}}));
        QCOMPARE(body["troco"], Json(5.0));
        // A mixed payment still carries one label, that of the first entry.
        QCOMPARE(body["payment_method_label"], Json("dinheiro"));
        // The same shares under the order's coarser method names, where a card counts as
        // digital_payment.
        QCOMPARE(body["payment_split"],
                 Json::array({{{"method", "cash_on_delivery"}, {"amount", 5.0}},
                              {{"method", "digital_payment"}, {"amount", 75.0}}}));
        // The note is trimmed before it is sent.
        QCOMPARE(body["note"], Json("troco em moedas"));
        QCOMPARE(body["itens"].size(), size_t(1));
        QCOMPARE(_closed, QList<bool>{true});
        QCOMPARE(_printing.guarded, QList<int>{1});
        QCOMPARE(_sales.printed, QList<qint64>{77});
        QCOMPARE(lastTitle(), QStringLiteral("Pedido finalizado"));
        QCOMPARE(snackbars().app.last().message,
                 QStringLiteral("O pedido #77 foi finalizado com sucesso."));
    }

    void aSingleEntrySendsNoSplit() {
        // The guard's answer matters only for the receipt, so refusing here must not stop the
        // finalisation.
        _printing.allow = false;
        auto model = open(deliveredOrder(80, "wallet"));
        model->chooseCard(DeliveryPaymentRules::vale());
        model->setNote(QStringLiteral("   "));
        finalize(model);
        const Json body = _backend->requestsTo(finalizePath).first().json();
        QCOMPARE(body["payment_method"], Json("digital_payment"));
        // The register's split is sent even for one entry, since it is what tells a voucher from
        // other digital payments.
        QCOMPARE(body["caixa_split"], Json::array({{{"method", "vale"}, {"amount", 80.0}}}));
        // A voucher has no label key, one share needs no payment_split, an exact payment leaves no
        // troco, and a note of spaces trims to nothing. Each of these keys is left out instead of
        // being sent empty.
        QVERIFY(!body.contains("payment_method_label"));
        QVERIFY(!body.contains("payment_split"));
        QVERIFY(!body.contains("troco"));
        QVERIFY(!body.contains("note"));
        // The fiscal guard held the print back; the order is finalised all the same.
        QVERIFY(_sales.printed.isEmpty());
        QCOMPARE(_closed, QList<bool>{true});
    }

    // Walks through the refusals on one model, putting right the previous cause before each next
    // step, so each title can come only from the condition just set up.
    void refusalsSendNothing() {
        auto model = open(deliveredOrder(80, "wallet"));
        model->addEntry(DeliveryPaymentRules::pix());
        // One cent short: 7999 cents paid against 8000.
        type(model, 0, "79,99");
        finalize(model);
        QCOMPARE(lastTitle(), QStringLiteral("Falta pagar"));
        QCOMPARE(snackbars().app.last().message,
                 QStringLiteral("Adicione mais formas até completar o total do pedido."));
        // PIX can give no change, so the 20 above the total has no cash to come out of and the
        // finalisation is refused.
        type(model, 0, "100,00");
        finalize(model);
        QCOMPARE(lastTitle(), QStringLiteral("Valor acima do total"));
        type(model, 0, "80,00");
        _caixa->open = false;
        finalize(model);
        QCOMPARE(lastTitle(), QStringLiteral("Caixa fechado"));
        QCOMPARE(snackbars().app.last().message,
                 QStringLiteral("Abra o caixa antes de finalizar pedidos."));
        QVERIFY(snackbars().app.last().colorText);
        QCOMPARE(*snackbars().app.last().colorText, QColor(Qt::white));
        _caixa->open = true;
        _answer = false;
        finalize(model);
        // One prompt in four attempts: the three earlier refusals ended before the cashier was
        // asked.
        QCOMPARE(_asked.size(), 1);
        // An exact payment leaves out the lines for the amount received and the change.
        QCOMPARE(_asked.first(), QStringLiteral("Total do pedido: R$ 80.00\nO pedido será "
                                                "marcado como Finalizado e sairá da lista de "
                                                "ativos."));
        QCOMPARE(_backend->requestCount(finalizePath), 0);
        QVERIFY(!model->submitting());
        QVERIFY(_closed.isEmpty());
    }

    void aRefusedFinalisationKeepsTheSheet() {
        // The server's own message is not what the cashier sees; the snackbar shows a fixed text
        // instead.
        _backend->respond("POST", finalizePath,
                          ScriptedResponse::json(422, {{"message", "Pedido já finalizado"}}));
        auto model = open(deliveredOrder(80));
        model->setNote(QStringLiteral("sem troco"));
        finalize(model);
        QCOMPARE(lastTitle(), QStringLiteral("Erro"));
        QCOMPARE(snackbars().app.last().message,
                 QStringLiteral("Não foi possível finalizar. Tente novamente."));
        QVERIFY(_closed.isEmpty());
        QVERIFY(!model->submitting());
        QCOMPARE(model->entries().size(), 1);
        QCOMPARE(model->note(), QStringLiteral("sem troco"));
        QVERIFY(_sales.printed.isEmpty());
        // An answer is no doubt: the next press sends again, without reading the order first.
        const int reads = _backend->requestCount(singleOrder);
        finalize(model);
        QCOMPARE(_backend->requestCount(finalizePath), 2);
        QCOMPARE(_backend->requestCount(singleOrder), reads);
    }

    // The whole road: the sheet's finalisation reaches the cash register once, even when the
    // first answer is lost on its way back and the cashier presses again.
    void aLostAnswerBooksTheOrderOnce() {
        auto caixa = CaixaBackendDouble::install(*_backend);
        // The movements booked below go to session 5, so an open session with that id has to exist
        // first.
        caixa->sessions.push_back(Json{{"id", 5},
                                       {"status", "open"},
                                       {"fundo_inicial", "100.00"},
                                       {"opened_at", "2024-05-10 08:00:00"}});
        int answered = 0;
        // Books the shares and marks the order as finalised before it answers, so a dropped answer
        // leaves the server's work done while the model sees a failure. A second request would
        // book the shares again.
        _backend->on("POST", finalizePath, [this, caixa, &answered](const RecordedRequest& r) {
            const Json body = r.json();
            for (const Json& share : body["caixa_split"])
                CaixaBackendDouble::addMovement(
                    *caixa, 5, QStringLiteral("venda"),
                    QString::fromStdString(share["method"].get<std::string>()),
                    share["amount"].get<double>(), QStringLiteral("Delivery #77"));
            _order["order_status"] = "finalized";
            return answered++ == 0 ? ScriptedResponse::dropped()
                                   : ScriptedResponse::json(200, Json::object());
        });
        auto model = open(deliveredOrder(80));
        model->addEntry(DeliveryPaymentRules::pix());
        type(model, 0, "30,00");
        type(model, 1, "50,00");
        finalize(model);
        QCOMPARE(lastTitle(), QStringLiteral("Erro"));
        QVERIFY(_closed.isEmpty());
        // Two entries, two movements: the first attempt reached the register although the sheet
        // reports an error.
        QCOMPARE(caixa->movements.size(), size_t(2));

        // The second press finds the order already finalised on the server, so it closes the
        // sheet, reports success and prints without posting again. Both counts below must stay
        // where they were.
        finalize(model);
        QCOMPARE(_backend->requestCount(finalizePath), 1);
        QCOMPARE(caixa->movements.size(), size_t(2));
        QCOMPARE(caixa->movements[0]["metodo_pagamento"], Json("dinheiro"));
        QCOMPARE(caixa->movements[1]["metodo_pagamento"], Json("pix"));
        QCOMPARE(_closed, QList<bool>{true});
        QCOMPARE(lastTitle(), QStringLiteral("Pedido finalizado"));
        QCOMPARE(_sales.printed, QList<qint64>{77});
    }

    void aLostAnswerOnAnOrderStillOpenIsSentAgain() {
        // Here the dropped request leaves _order untouched, so the server's copy still reads as
        // delivered when the cashier presses again.
        _backend->respondSequence(
            "POST", finalizePath,
            {ScriptedResponse::dropped(), ScriptedResponse::json(200, Json::object())});
        auto model = open(deliveredOrder(80));
        finalize(model);
        QCOMPARE(lastTitle(), QStringLiteral("Erro"));
        const int reads = _backend->requestCount(singleOrder);
        finalize(model);
        // The server's copy was read first and still open: the finalisation went again.
        QCOMPARE(_backend->requestCount(singleOrder), reads + 1);
        QCOMPARE(_backend->requestCount(finalizePath), 2);
        QCOMPARE(_closed, QList<bool>{true});
    }
};

}  // namespace DeliveryPaymentModelTest

// Runs under a core application without a GUI, so nothing added to these cases may need a window.
// The .moc include has to follow because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(DeliveryPaymentModelTest::TestDeliveryPaymentModel)
#include "tst_delivery_payment_model.moc"
