/*
 * Drives the order controller against a scripted HTTP double and checks both what was sent and
 * what the controller shows afterwards. Qt Test calls init() before each case to build fresh
 * wiring, then the case usually loads a board through boardWith(), which also scripts the answer
 * to the status change. It runs a controller task to its end, or holds the answer to look at the
 * state in between, and then reads the recorded requests, snackbars, navigation calls and lists.
 * The cash-register gate and the table of single orders are shared with the running code, so a
 * case steers it by changing them. cleanup() lets open requests end before the wiring is
 * destroyed.
 */
#include <QtTest>

#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "features/order/order_test_paths.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/fake_cash_register_gate.h"
#include "support/order_test_data.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace OrderStatusChangeTest {

using namespace OrderTestData;

namespace {

// Used both to script the answer and to count the writes, so a count of 0 means that no change was
// sent rather than that two spellings differ.
const QString updateStatus = QStringLiteral("/api/v1/vendor/update-order-status");
// init() signs in with this value; the cases that check the token expect it back unchanged in the
// body.
const QString token = QStringLiteral("token-da-loja");

// Keeps the order in which the parts were sent and skips files, so comparisons with a list also
// pin the order, and proof photos do not show up among the names.
QStringList fieldNames(const RecordedRequest& request) {
    QStringList names;
    for (const RecordedPart& p : request.parts)
        if (!p.isFile) names.append(p.name);
    return names;
}

}  // namespace

// The commands that change an order on the server, read from what reaches the double: the form
// of the status change, the cash-register split and items, the proof of delivery, and the
// finalisation, edit, transfer and table cancellation.
class TestOrderStatusChange : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Not owned: it points into _wiring, so it must be taken again whenever the fixture is
    // replaced and is void once the fixture goes.
    BackendDouble* _backend = nullptr;
    // The same object is registered in the container, so setting `open` in a case takes effect
    // without registering anything again.
    std::shared_ptr<FakeCashRegisterGate> _caixa;
    // Answers for single-order fetches, keyed by order id. The handler set in init() looks here
    // when a request arrives, so entries may be added at any point of a case.
    QHash<qint64, Json> _orders;

    // Looked up on each call instead of being kept, because missingCashRegisterCountsAsClosed()
    // empties the container and registers the order feature a second time.
    OrderController& controller() { return Get::find<OrderController>(); }

    // The board holds `orders`; the status path answers `answer`.
    void boardWith(const Json& orders,
                   ScriptedResponse answer = ScriptedResponse::json(200, {{"message",
                                                                           "Status atualizado"}})) {
        _backend->respond("GET", currentOrders, ScriptedResponse::json(200, orders));
        // This is only the starting answer: a case may script the same path again later, as
        // proofAndCodeGoOnlyWithTheirOrder() does for its refusal.
        _backend->respond("POST", updateStatus, std::move(answer));
        awaitTask(ended(controller().getCurrentOrders()));
        // Checks that a list was loaded, not that it holds anything: an empty array from the
        // server passes too, which unknownCounterOrderIsNotChecked() relies on.
        QVERIFY(controller().currentOrderList());
    }
    // Needs at least one recorded status change, as last() must not be called on an empty list.
    // Cases that expect no write use requestCount() instead.
    RecordedRequest lastUpdate() const { return _backend->requestsTo(updateStatus).last(); }

private Q_SLOTS:
    // Runs before every test function and every data row, so boards, scripts and snackbars do not
    // carry over from one row to the next.
    void init() {
        ApiClientOptions options = ApiFixture::fastOptions();
        // Cases count the reads that arrive at the double, so a repeated read must not be served
        // from an earlier answer.
        options.pollingCacheAgeMs = 0;
        // The case of the try's own time-out gives it a short one.
        if (QByteArray(QTest::currentTestFunction()) == "noWriteSentTwiceAfterATimeOut")
            options.tryTimeoutMs = 300;
        // The options go in through the constructor, which is why a special time-out has to be
        // chosen above, by test name, and not in the body of the case.
        _wiring = std::make_unique<WiringFixture>(options);
        QVERIFY(_wiring->ready());
        _wiring->signIn(token);
        _backend = &_wiring->backend();
        _caixa = std::make_shared<FakeCashRegisterGate>();
        // Open by default, so that a take-away sale goes through unless the case closes the
        // register.
        _caixa->open = true;
        Get::put<CashRegisterGate>(_caixa);
        Get::putNew<BusySourceRegistry>();
        _orders.clear();
        // With no entry in _orders, as in most cases, a single-order fetch gets 404; an order's
        // state on the board then comes from the list answer or from the controller's own update.
        _backend->on("GET", singleOrder, [this](const RecordedRequest& r) {
            const qint64 id = orderIdOf(r);
            if (!_orders.contains(id)) return ScriptedResponse::json(404, Json::object());
            return ScriptedResponse::json(200, _orders.value(id));
        });
        registerOrder();
        _wiring->navigator().stack = {QStringLiteral("/"), QStringLiteral("/order-details?id=1")};
    }
    void cleanup() {
        // Fetches the controller started by itself end before the client goes.
        // A take-away address lookup the refresh started may still be on its way in the client.
        if (_wiring) QVERIFY(_wiring->settle());
        // Cleared before the fixture goes, so that it never points to a destroyed double.
        _backend = nullptr;
        _wiring.reset();
    }

    // Fixes the six base fields and their order. They go even when there is nothing to put in
    // them, while an empty reason is left out altogether. Other cases build on this count: mid(6)
    // and a size of 6 refer to these fields.
    void formFieldsOfAPlainChange() {
        // init() has already signed in, so the token is taken away again here; the field must
        // still be sent, with an empty value.
        _wiring->secrets().values.remove(AppConstants::tokenKey);
        boardWith(Json::array({order(1, "pending", "delivery")}));
        QVERIFY(awaitTask(
            controller().updateOrderStatus(1, OrderStatus::canceled, {.reason = QString()})));
        const RecordedRequest r = lastUpdate();
        QCOMPARE(fieldNames(r),
                 (QStringList{"token", "order_id", "status", "otp", "processing_time", "_method"}));
        QCOMPARE(r.formField("token"), QString());
        QCOMPARE(r.formField("order_id"), QStringLiteral("1"));
        QCOMPARE(r.formField("status"), QStringLiteral("canceled"));
        // The request itself is a POST; this field asks the server to handle it as a PUT.
        QCOMPARE(r.formField("_method"), QStringLiteral("put"));
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Pedido cancelado com sucesso"));
        QVERIFY(!_wiring->snackbars().custom.last().isError);
    }

    // A refresh that began before a move answers with the order where it was: one asked after
    // the move (the board's own, or the staff's poll) waits for it and asks again, and the board
    // ends showing the move, not the old step the staff would move the order from twice.
    void aRefreshAfterAMoveIsNotTheOneBefore() {
        boardWith(Json::array({order(1, "pending", "delivery")}));
        // The held answer keeps a list with the old step in flight during the whole move.
        _backend->respond(
            "GET", currentOrders,
            ScriptedResponse::json(200, Json::array({order(1, "pending", "delivery")})).held());
        const auto before = startTask(controller().getCurrentOrders());
        // Only once the request has reached the double is it certain that this fetch began before
        // the move.
        QVERIFY(_backend->waitForHeld(1));
        // The move must end while the old fetch is still held: if it waited for that fetch, this
        // line would not get past, since the release comes later.
        QVERIFY(awaitTask(controller().updateOrderStatus(1, OrderStatus::confirmed)));
        // Changes the answer for later requests only. The held one still carries `pending`, so the
        // two lists can be told apart on the board.
        _backend->respond(
            "GET", currentOrders,
            ScriptedResponse::json(200, Json::array({order(1, "confirmed", "delivery")})));
        const auto after = startTask(controller().getCurrentOrders());
        // Still open because the old fetch is: ending now would mean it had taken over the list
        // from before the move.
        QVERIFY(!after.done());
        _backend->releaseHeld();
        QVERIFY(before.wait());
        QVERIFY(after.wait());
        // The move starts a refresh of its own, so the count below is final only when nothing is
        // under way any more.
        QVERIFY(_wiring->settle());
        // The board's first, the one held, and one more for the move's refresh and the poll.
        QCOMPARE(_backend->requestCount(currentOrders), 3);
        const std::optional<QList<OrderModel>>& board = controller().currentOrderList();
        QVERIFY(board && board->size() == 1 && board->first().orderStatus);
        QCOMPARE(board->first().orderStatus->known(), std::optional(OrderStatus::confirmed));
    }

    // A reason adds a seventh field after `_method`. It goes along with `processing` here, so the
    // text decides whether it is sent, not a cancelling status.
    void reasonAndProcessingTime() {
        boardWith(Json::array({order(1, "pending", "delivery")}));
        QVERIFY(awaitTask(
            controller().updateOrderStatus(1, OrderStatus::processing,
                                           {.processingTime = QStringLiteral("25"),
                                            .reason = QStringLiteral("Cliente desistiu")})));
        const RecordedRequest r = lastUpdate();
        QCOMPARE(fieldNames(r), (QStringList{"token", "order_id", "status", "otp",
                                             "processing_time", "_method", "reason"}));
        QCOMPARE(r.formField("token"), token);
        QCOMPARE(r.formField("processing_time"), QStringLiteral("25"));
        QCOMPARE(r.formField("reason"), QStringLiteral("Cliente desistiu"));
        QCOMPARE(r.formField("otp"), QString());
    }

    // Cash and partial payment are both booked as `dinheiro`. A digital payment is booked under
    // its label, for example `debito`, and falls back to `pix` when the label is missing.
    void cashRegisterSplitByPaymentKind_data() {
        QTest::addColumn<Json>("payment");  // merged into a take-away order
        QTest::addColumn<QString>("method");
        QTest::newRow("cash") << Json{{"payment_method", "cash_on_delivery"}} << "dinheiro";
        QTest::newRow("digital, credit label")
            << Json{{"payment_method", "digital_payment"}, {"payment_method_label", "credito"}}
            << "credito";
        QTest::newRow("digital, debit label")
            << Json{{"payment_method", "digital_payment"}, {"payment_method_label", "debito"}}
            << "debito";
        QTest::newRow("digital, customer credit")
            << Json{{"payment_method", "digital_payment"}, {"payment_method_label", "crediario"}}
            << "crediario";
        QTest::newRow("digital, pix")
            << Json{{"payment_method", "digital_payment"}, {"payment_method_label", "pix"}}
            << "pix";
        QTest::newRow("digital, nothing more")
            << Json{{"payment_method", "digital_payment"}} << "pix";
        QTest::newRow("partial payment")
            << Json{{"payment_method", "partial_payment"}} << "dinheiro";
    }
    // Delivering a take-away order books a sale, so the controller fetches the item lines and adds
    // two fields, each holding JSON as text, to the status form.
    void cashRegisterSplitByPaymentKind() {
        QFETCH(Json, payment);
        QFETCH(QString, method);
        Json o = order(2, "handover", "take_away");
        o.update(payment);
        boardWith(Json::array({o}));
        _backend->respond("GET", orderDetails,
                          ScriptedResponse::json(200, Json::array({line(1, 2, "Pizza", 30, 2),
                                                                   line(2, 2, "Suco", 8.5, 1)})));
        QVERIFY(awaitTask(controller().updateOrderStatus(2, OrderStatus::delivered)));
        const RecordedRequest r = lastUpdate();
        // mid(6) skips the base fields fixed by formFieldsOfAPlainChange(), leaving just what the
        // sale adds.
        QCOMPARE(fieldNames(r).mid(6), (QStringList{"caixa_split", "itens"}));
        const Json split = *json::parse(json::toStd(r.formField("caixa_split")));
        // The amount does not come from the item lines: those add up to 2 x 30 + 8.5 = 68.5, while
        // the split carries 45.9 as one entry.
        QCOMPARE(split, Json::array({{{"method", json::toStd(method)}, {"amount", 45.9}}}));
        const Json itens = *json::parse(json::toStd(r.formField("itens")));
        QCOMPARE(itens.size(), 2u);
        // The subtotal is worked out per line, 2 x 30 = 60, and add-ons and variations are reduced
        // to their names.
        QCOMPARE(itens[0], (Json{{"product_id", 101},
                                 {"nome", "Pizza"},
                                 {"quantidade", 2},
                                 {"preco_unitario", 30.0},
                                 {"subtotal", 60.0},
                                 {"add_on_names", Json::array({"Bacon"})},
                                 {"variation_names", Json::array({"Grande"})}}));
        QCOMPARE(itens[1]["subtotal"], Json(8.5));
    }

    // Both orders go to `delivered` with the base fields alone: a delivery, and a pos order that
    // carries a table number.
    void noSplitWhereNoSaleIsBooked_data() {
        QTest::addColumn<Json>("order");
        QTest::newRow("delivery order") << order(3, "picked_up", "delivery");
        Json table = order(3, "processing", "pos");
        table["table_number"] = "4";
        QTest::newRow("table order") << table;
    }
    void noSplitWhereNoSaleIsBooked() {
        // From here on `order` is the fetched row and hides the order() builder of the same name.
        QFETCH(Json, order);
        // A closed register would refuse a take-away sale, so the success below shows that the
        // gate plays no part for these orders.
        _caixa->open = false;  // not even asked
        boardWith(Json::array({order}));
        QVERIFY(awaitTask(controller().updateOrderStatus(3, OrderStatus::delivered)));
        QCOMPARE(fieldNames(lastUpdate()).size(), 6);
        // With no sale to book, the item lines are not fetched either.
        QCOMPARE(_backend->requestCount(orderDetails), 0);
    }

    // Order 99 is not on the empty board, so nothing marks it as a counter sale: the change is
    // sent without a split, although the register is closed.
    void unknownCounterOrderIsNotChecked() {
        _caixa->open = false;
        boardWith(Json::array());
        QVERIFY(awaitTask(controller().updateOrderStatus(99, OrderStatus::delivered)));
        QVERIFY(!fieldNames(lastUpdate()).contains("caixa_split"));
    }

    // The refusal comes before anything is sent. It must leave an error message, no navigation and
    // the loading flag down, so the screen stays usable for a new try once the register is open.
    void closedRegisterStopsTheSale() {
        _caixa->open = false;
        boardWith(Json::array({order(4, "handover", "take_away")}));
        // Drops what was recorded so far, so that the empty call list below speaks for this change
        // alone.
        _wiring->navigator().clear();
        QVERIFY(!awaitTask(controller().updateOrderStatus(4, OrderStatus::delivered)));
        QCOMPARE(_backend->requestCount(updateStatus), 0);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Abra o caixa antes de confirmar esta venda."));
        QVERIFY(_wiring->snackbars().custom.last().isError);
        QVERIFY(_wiring->navigator().calls.isEmpty());
        QVERIFY(!controller().isLoading());
    }

    // Wires everything again without a gate: the container is emptied, the fixture replaced and
    // only the order feature registered. The refusal must be the same as with a closed register,
    // for the status change as well as for the finalisation.
    void missingCashRegisterCountsAsClosed() {
        Get::reset();
        _wiring.reset();
        ApiClientOptions options = ApiFixture::fastOptions();
        options.pollingCacheAgeMs = 0;
        _wiring = std::make_unique<WiringFixture>(options);
        // The earlier pointer went with the old fixture; boardWith() would otherwise script a
        // destroyed double.
        _backend = &_wiring->backend();
        registerOrder();
        boardWith(Json::array({order(4, "handover", "take_away")}));
        QVERIFY(!awaitTask(controller().updateOrderStatus(4, OrderStatus::delivered)));
        QCOMPARE(_backend->requestCount(updateStatus), 0);
        QVERIFY(!awaitTask(
            controller().finalizeDeliveryOrder(4, "cash_on_delivery", {}, {}, std::nullopt, 0)));
    }

    // One bad line drops the whole item list, the readable Pizza line included, rather than
    // sending a sale with items missing. The split still goes, as it does not depend on the lines,
    // and the change succeeds.
    void unreadableItemLinesAreNotSent() {
        boardWith(Json::array({order(5, "handover", "take_away")}));
        Json broken = line(2, 5, "Suco", 8, 1);
        // A number sent as text is enough to make the line unreadable: "1" is not accepted for 1.
        broken["quantity"] = "1";
        _backend->respond(
            "GET", orderDetails,
            ScriptedResponse::json(200, Json::array({line(1, 5, "Pizza", 30, 1), broken})));
        QVERIFY(awaitTask(controller().updateOrderStatus(5, OrderStatus::delivered)));
        const QStringList names = fieldNames(lastUpdate());
        QVERIFY(names.contains("caixa_split"));
        QVERIFY(!names.contains("itens"));
        QVERIFY(!controller().orderDetailsList());
    }

    // Photo and code belong to the order being shown. They are dropped when another order is
    // selected and again when a change ends, even a failed one; otherwise they would be sent as
    // proof for the wrong order.
    void proofAndCodeGoOnlyWithTheirOrder() {
        // Must live until the upload is done, because the directory and the photo in it are
        // deleted when this object goes.
        QTemporaryDir dir;
        const QString photo = dir.filePath("prova.jpg");
        QFile f(photo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
        f.close();
        Json first = order(6, "picked_up", "delivery");
        first["delivery_man"] = {{"id", 1}};
        Json second = order(7, "picked_up", "delivery");
        second["delivery_man"] = {{"id", 1}};
        boardWith(Json::array({first, second}));
        awaitTask(ended(controller().setOrderDetails(OrderModel::fromJson(first))));
        // Stays in place for both picks below, so the second order gets the same file.
        _wiring->imagePicker().nextFile = photo;
        awaitTask(ended(controller().pickPrescriptionImage(true, false)));
        controller().setOtp("4821");
        QCOMPARE(controller().proofPhotos().size(), 1);

        // Another order is shown: what was taken for the first one goes.
        awaitTask(ended(controller().setOrderDetails(OrderModel::fromJson(second))));
        QVERIFY(controller().proofPhotos().isEmpty());
        QVERIFY(controller().otp().isEmpty());

        awaitTask(ended(controller().pickPrescriptionImage(false, false)));
        controller().setOtp("1234");
        // Takes the place of the 200 that boardWith() scripted; its first error message is the
        // text the snackbar must show.
        _backend->respond(
            "POST", updateStatus,
            ScriptedResponse::json(
                403,
                {{"errors", Json::array({{{"code", "otp"}, {"message", "Código inválido"}}})}}));
        QCOMPARE(controller().proofPhotos(), QStringList{photo});
        QVERIFY(!awaitTask(controller().updateOrderStatus(7, OrderStatus::delivered)));
        // The refused write was sent once and not repeated.
        QCOMPARE(_backend->requestCount(updateStatus), 1);
        RecordedRequest r = lastUpdate();
        QCOMPARE(r.formField("otp"), QStringLiteral("1234"));
        QCOMPARE(r.partsNamed("order_proof[]").size(), 1);
        QCOMPARE(r.partsNamed("order_proof[]").first().fileName, QStringLiteral("prova.jpg"));
        QCOMPARE(_wiring->snackbars().custom.last().message, QStringLiteral("Código inválido"));
        // The failed change ended: nothing of it goes with the next one.
        QVERIFY(controller().proofPhotos().isEmpty());
        QVERIFY(controller().otp().isEmpty());
        _backend->respond("POST", updateStatus, ScriptedResponse::json(200, Json::object()));
        // Order 6 was the first one shown. Its own photo and code were dropped when order 7 was
        // selected, so its form has an empty code and no file.
        QVERIFY(awaitTask(controller().updateOrderStatus(6, OrderStatus::delivered)));
        r = lastUpdate();
        QCOMPARE(r.formField("otp"), QString());
        QVERIFY(r.partsNamed("order_proof[]").isEmpty());
    }

    // The id is kept twice, as text in the store and as an order in the controller, and finalising
    // has to clear both. If one were missed, the two would disagree about which deliveries still
    // await it.
    void deliveredDeliveryIsRememberedUntilFinalised() {
        boardWith(Json::array({order(8, "picked_up", "delivery")}));
        QVERIFY(awaitTask(controller().updateOrderStatus(8, OrderStatus::delivered)));
        QCOMPARE(*_wiring->store().getStringList(AppConstants::recentlyDeliveredOrderIdsKey),
                 QStringList{"8"});
        QCOMPARE(controller().recentlyDeliveredOrders().size(), 1);
        // A 201 counts as success just like a 200.
        _backend->respond("POST", QStringLiteral("/api/v1/vendor/orders/8/finalize"),
                          ScriptedResponse::json(201, {{"message", "ok"}}));
        QVERIFY(awaitTask(
            controller().finalizeDeliveryOrder(8, "cash_on_delivery", "", "", std::nullopt, 0)));
        // The key remains, now with an empty list, instead of being removed.
        QCOMPARE(*_wiring->store().getStringList(AppConstants::recentlyDeliveredOrderIdsKey),
                 QStringList());
        QVERIFY(controller().recentlyDeliveredOrders().isEmpty());
        // The list still answers `picked_up` and the finalise answer holds only a message, so the
        // controller itself set this status on the board.
        QVERIFY(controller().currentOrderList()->at(0).orderStatus == OrderStatus::finalized);
        QCOMPARE(controller().currentOrderList()->at(0).paymentStatus, QStringLiteral("paid"));
    }

    // The change must find its order by id: 9 is cancelled while 10 is selected, so 10 stays
    // `confirmed` and just 9 enters the list of cancelled orders.
    void cancellingLeavesTheSelectedOrderAlone() {
        Json shown = order(10, "confirmed", "delivery");
        shown["delivery_man"] = {{"id", 1}};
        boardWith(Json::array({order(9, "pending", "delivery"), shown}));
        awaitTask(ended(controller().setOrderDetails(OrderModel::fromJson(shown))));
        QVERIFY(awaitTask(controller().updateOrderStatus(9, OrderStatus::canceled)));
        QVERIFY(controller().selectedOrder()->orderStatus == OrderStatus::confirmed);
        QCOMPARE(controller().locallyCanceledOrders().size(), 1);
        QCOMPARE(controller().locallyCanceledOrders()[0].id, 9);
        QVERIFY(controller().locallyCanceledOrders()[0].orderStatus == OrderStatus::canceled);
    }

    // popOnComplete closes one view whatever the result, while back closes one more only on
    // success. So success with both gives 1 + 1 = 2, failure with back alone gives 0, and failure
    // with pop gives 1.
    void viewsClosed_data() {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<bool>("popOnComplete");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("closed");
        QTest::newRow("success, pop") << true << true << false << 1;
        QTest::newRow("success, pop and back") << true << true << true << 2;
        QTest::newRow("success, back only") << true << false << true << 1;
        QTest::newRow("failure, back only") << false << false << true << 0;
        QTest::newRow("failure, pop") << false << true << false << 1;
    }
    void viewsClosed() {
        QFETCH(bool, succeeds);
        QFETCH(bool, popOnComplete);
        QFETCH(bool, back);
        QFETCH(int, closed);
        boardWith(Json::array({order(11, "pending", "delivery")}),
                  succeeds ? ScriptedResponse::json(200, Json::object())
                           : ScriptedResponse::json(500, Json::object()));
        // Navigation recorded while the board was loading must not count towards the closed views.
        _wiring->navigator().clear();
        QCOMPARE(awaitTask(controller().updateOrderStatus(
                     11, OrderStatus::confirmed, {.back = back, .popOnComplete = popOnComplete})),
                 succeeds);
        QCOMPARE(_wiring->navigator().routesOf("back").size(), closed);
        // The pop hands the result to whoever opened the view. It is the first call, so with both
        // options set the pop comes before the step back.
        if (popOnComplete)
            QCOMPARE(_wiring->navigator().calls.first().argument, QVariant(succeeds));
    }

    void busyWhileTheChangeRunsAndTheDialogsKnow() {
        // The held answer stops the change halfway, so the busy state can be looked at while the
        // request is open.
        boardWith(Json::array({order(12, "pending", "delivery")}),
                  ScriptedResponse::json(200, Json::object()).held());
        auto& busy = Get::find<BusySourceRegistry>();
        // Must exist before the change starts, or the first signal would be missed.
        QSignalSpy spy(&busy, &BusySourceRegistry::busyChanged);
        auto change = startTask(controller().updateOrderStatus(12, OrderStatus::confirmed));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(controller().isLoading());
        QVERIFY(busy.isAnyBusy());
        _backend->releaseHeld();
        QVERIFY(change.wait());
        QVERIFY(!busy.isAnyBusy());
        // One signal for becoming busy and one for becoming idle; more would mean the state
        // flickered during a single change.
        QCOMPARE(spy.size(), 2);
    }

    // init() recognises this case by its function name and sets a try time-out of 300 ms, so a
    // rename has to be made in both places.
    void noWriteSentTwiceAfterATimeOut() {
        // The answer would come only in an hour: the try's time-out ends the change.
        boardWith(Json::array({order(13, "pending", "delivery")}),
                  ScriptedResponse::json(200, Json::object()).delayed(3'600'000));
        QVERIFY(!awaitTask(controller().updateOrderStatus(13, OrderStatus::confirmed)));
        // Well past the retry wait: no second write may come.
        QTest::qWait(100);
        // A write that timed out may still have been carried out by the server, so repeating it
        // could apply the change twice.
        QCOMPARE(_backend->requestCount(updateStatus), 1);
        QVERIFY(_wiring->snackbars().custom.last().isError);
        QVERIFY(controller().locallyCanceledOrders().isEmpty());
    }

    // The first call fills every optional part of the body, the second leaves them empty; both use
    // the same scripted answer.
    void finalisationBody() {
        Json o = order(14, "delivered", "take_away");
        o["payment_method"] = "digital_payment";
        boardWith(Json::array({o}));
        _backend->respond("GET", orderDetails,
                          ScriptedResponse::json(200, Json::array({line(1, 14, "Pizza", 30, 1)})));
        const QString path = QStringLiteral("/api/v1/vendor/orders/14/finalize");
        _backend->respond("POST", path, ScriptedResponse::json(200, Json::object()));
        // One amount is a number and the other is text on purpose: caixa_split must turn "20.5"
        // into 20.5, while payment_split passes the entries on as they were given.
        const QList<Json> split{Json{{"method", "cash_on_delivery"}, {"amount", 30}},
                                Json{{"method", "digital_payment"}, {"amount", "20.5"}}};
        QVERIFY(awaitTask(
            controller().finalizeDeliveryOrder(14, "mixed", "  sem cebola ", "debito", split, 5)));
        const Json body = _backend->requestsTo(path).last().json();
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // The keys are read in the order the body holds them, so the comparison pins their order
        // as well as their presence.
        QCOMPARE(keys, (QStringList{"payment_method", "caixa_split", "troco",
                                    "payment_method_label", "payment_split", "note", "itens"}));
        // The methods are translated for the register: cash_on_delivery becomes `dinheiro`, and
        // digital_payment takes the label given in the call, `debito`.
        QCOMPARE(body["caixa_split"], Json::array({{{"method", "dinheiro"}, {"amount", 30}},
                                                   {{"method", "debito"}, {"amount", 20.5}}}));
        QCOMPARE(body["payment_split"], Json::array({split[0], split[1]}));
        // The spaces around the note are trimmed; a note that is empty is left out, as the second
        // call shows.
        QCOMPARE(body["note"], Json("sem cebola"));
        QCOMPARE(body["payment_method"], Json("mixed"));

        // Without change, label or split those keys stay out.
        QVERIFY(awaitTask(
            controller().finalizeDeliveryOrder(14, "cash_on_delivery", "", "", std::nullopt, 0)));
        const Json plain = _backend->requestsTo(path).last().json();
        QVERIFY(!plain.contains("troco"));
        QVERIFY(!plain.contains("payment_method_label"));
        QVERIFY(!plain.contains("payment_split"));
        QVERIFY(!plain.contains("note"));
        // With no split given, a single entry covers the whole order: 45.9, not the 30 of its one
        // item line.
        QCOMPARE(plain["caixa_split"], Json::array({{{"method", "dinheiro"}, {"amount", 45.9}}}));
    }

    void transferAndTableCancellation() {
        const QString transfer = QStringLiteral("/api/v1/vendor/pos/transfer-table");
        // The answers are used up one per call, so their order must match the four calls below: no
        // id in the answer, a numeric id, an id sent as text, and a refusal.
        _backend->respondSequence("POST", transfer,
                                  {ScriptedResponse::json(200, {{"message", "ok"}}),
                                   ScriptedResponse::json(201, {{"resulting_order_id", 77}}),
                                   ScriptedResponse::json(200, {{"resulting_order_id", "77"}}),
                                   ScriptedResponse::json(422, Json::object())});
        // A success that names no resulting order gives back the id that was asked for, 15.
        QCOMPARE(awaitTask(controller().transferOrderTable(15, 4, std::nullopt)),
                 std::optional<qint64>(15));
        // Without a choice of items the key is left out, rather than sent as null or as an empty
        // list.
        QVERIFY(!_backend->requestsTo(transfer).last().json().contains("items"));
        const QList<Json> items{Json{{"food_id", 101}, {"quantity", 1}}};
        QCOMPARE(awaitTask(controller().transferOrderTable(15, 4, items)),
                 std::optional<qint64>(77));
        QCOMPARE(
            _backend->requestsTo(transfer).last().json(),
            (Json{{"order_id", 15}, {"new_table_number", 4}, {"items", Json::array({items[0]})}}));
        // An id sent as text gives no result, even with status 200: it is neither read as 77 nor
        // replaced by 15.
        QCOMPARE(awaitTask(controller().transferOrderTable(15, 4, std::nullopt)), std::nullopt);
        QCOMPARE(awaitTask(controller().transferOrderTable(15, 4, std::nullopt)), std::nullopt);

        const QString cancel = QStringLiteral("/api/v1/vendor/pos/cancel-table");
        _backend->respondSequence("POST", cancel,
                                  {ScriptedResponse::json(201, Json::object()),
                                   ScriptedResponse::json(500, Json::object())});
        QVERIFY(awaitTask(controller().cancelTableOrderOnServer(15)));
        // The caller passes only the id; the reason is a fixed text that the controller adds.
        QCOMPARE(_backend->requestsTo(cancel).last().json(),
                 (Json{{"order_id", 15}, {"reason", "Cancelado pela mesa"}}));
        QVERIFY(!awaitTask(controller().cancelTableOrderOnServer(15)));
    }

    void editedOrderCountsAsMadeHere() {
        boardWith(Json::array({order(16, "confirmed", "delivery")}));
        // Lets a single-order fetch for 16 answer with the order instead of a 404.
        _orders.insert(16, order(16, "confirmed", "delivery"));
        const QString edit = QStringLiteral("/api/v1/vendor/orders/16/edit-delivery");
        _backend->respondSequence("POST", edit,
                                  {ScriptedResponse::json(200, Json::object()),
                                   ScriptedResponse::json(400, Json::object())});
        QVERIFY(awaitTask(controller().editDeliveryOrder(16, Json{{"order_note", "sem sal"}})));
        QCOMPARE(_backend->requestsTo(edit).last().json(), (Json{{"order_note", "sem sal"}}));
        // A successful edit marks the order as one created by the vendor, although it came from
        // the server's list.
        QVERIFY(controller().isVendorCreated(16));
        QVERIFY(!awaitTask(controller().editDeliveryOrder(16, Json{{"order_note", "x"}})));
    }

    // Unlike the status change, this request is a JSON body, yet it carries the token and
    // `_method` in the same way. The sending flag must be down again afterwards.
    void deliveryCodeRequest() {
        const QString otp = QStringLiteral("/api/v1/vendor/send-order-otp");
        _backend->respond("POST", otp, ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(controller().sendDeliveredNotification(17)));
        QCOMPARE(_backend->requestsTo(otp).last().json(),
                 (Json{{"_method", "put"}, {"token", json::toStd(token)}, {"order_id", 17}}));
        QVERIFY(!controller().otpSending());
    }

    // The second load fails, and the reasons from the first must stay available instead of being
    // cleared. In the good answer limit and offset are text, which must not stop the list from
    // being read.
    void cancellationReasons() {
        _backend->respondSequence(
            "GET", QStringLiteral("/api/v1/customer/order/cancellation-reasons"),
            {ScriptedResponse::json(
                 200, {{"total_size", 1},
                       {"limit", "30"},
                       {"offset", "1"},
                       {"reasons", Json::array({{{"id", 1}, {"reason", "Fechando"}}})}}),
             ScriptedResponse::json(500, Json::object())});
        awaitTask(ended(controller().getOrderCancelReasons()));
        QCOMPARE(controller().orderCancelReasons()->size(), 1);
        QCOMPARE(_backend->requests().last().query,
                 QStringLiteral("offset=1&limit=30&type=restaurant"));
        awaitTask(ended(controller().getOrderCancelReasons()));
        QCOMPARE(controller().orderCancelReasons()->at(0).reason, QStringLiteral("Fechando"));
    }
};

}  // namespace OrderStatusChangeTest

// Runs with a QCoreApplication, so no display is needed, while timers and queued calls still work.
// The moc file is included below because a class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(OrderStatusChangeTest::TestOrderStatusChange)
#include "tst_order_status_change.moc"
