/*
 * Runs a PosController with its service and repository on top of a back-end double and checks both
 * ends of a call: what the controller returns, keeps or logs, and what the double recorded as
 * sent. Each test builds its own Fixture and, where requests are made, waits for api.ready()
 * first. Replies come from respond() for a single endpoint or from PosBackendDouble where one call
 * has to see what an earlier one stored. Controller tasks are run to their end with awaitTask, so
 * the checks after it see the finished state.
 */
#include <QtTest>

#include "features/pos/controllers/pos_controller.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/domain/services/pos_service.h"
#include "features/pos/pos_backend_double.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PosControllerTest {

namespace {

// Members are built in declaration order and destroyed in reverse, and each one uses those above
// it, so the order must stay: the repository needs the client and store of api, the service the
// repository, the controller the service and loaded. The controller's callback captures this, so a
// Fixture has to stay where it was built.
struct Fixture {
    ApiFixture api;
    PosRepository repository{api.client(), api.store()};
    PosService service{repository};
    QList<Product> loaded;
    // The callback hands out the address of loaded, so a test can fill the catalogue after
    // construction and the next search sees it.
    PosController controller{service, PosControllerDeps{[this] { return &loaded; }}};
    // A destructor's body runs before the members are destroyed, so settle() is called while the
    // controller, service and repository still exist.
    ~Fixture() { api.settle(); }
};

// Message and detail must both match exactly within one entry. The whole memory log is searched,
// so a match says that the entry was written, not when or how often.
bool logged(const QString& message, const QString& detail) {
    for (const LogEntry& e : AppLogger::instance().memoryLogs())
        if (e.message == message && e.detail == detail) return true;
    return false;
}

// Sets just the product's name; the cart test relies on the model's default quantity of 1 for such
// a line.
CartModel lineOf(const char* name) {
    CartModel line;
    line.product.name = QString::fromUtf8(name);
    return line;
}

}  // namespace

// The POS cart and the client of the back end's POS endpoints, against the double.
class TestPosController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Acceptance and id are separate columns because they vary independently: a 200 without any id
    // is still an accepted order.
    void theNewOrderIdIsFoundInTheReply_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("id");  // 0: the callback is not called
        QTest::newRow("201, only inside order")
            << 201 << R"({"order":{"id":31}})" << true << qint64(31);
        // The text "44" has to be read as the number 44, and the 9 under id is ignored although it
        // is already a number.
        QTest::newRow("order_id wins over id")
            << 200 << R"({"order_id":"44","id":9})" << true << qint64(44);
        QTest::newRow("no id at all") << 200 << R"({"message":"ok"})" << true << qint64(0);
        QTest::newRow("refused") << 422 << R"({"errors":[{"code":"x","message":"Não"}]})" << false
                                 << qint64(0);
    }
    void theNewOrderIdIsFoundInTheReply() {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(bool, accepted);
        QFETCH(qint64, id);
        Fixture f;
        QVERIFY(f.api.ready());
        // The parse result is dereferenced unchecked, so the reply of each row must be valid JSON.
        f.api.backend().respond("POST", AppConstants::placeOrderUri,
                                ScriptedResponse::json(status, *json::parse(reply.toStdString())));
        // Starts at the value the rows use for "not called", so a callback that reports an id is
        // what moves it.
        qint64 got = 0;
        const Json body{{"cart", Json::array({1, 2})}, {"table_number", 5}};
        QCOMPARE(awaitTask(f.controller.placeOrderForTable(body, [&](qint64 v) { got = v; })),
                 accepted);
        QCOMPARE(got, id);
        // The loading flag must be cleared on the refused row as well as on the accepted ones.
        QVERIFY(!f.controller.isLoading());
        QCOMPARE(f.api.backend().requestsTo(AppConstants::placeOrderUri).last().json(), body);
        // Both numbers are taken from the body: table_number gives 5 and the length of the cart
        // array gives 2.
        QVERIFY(logged("Enviando pedido PDV", "mesa: 5, itens: 2"));
        if (!accepted)
            QVERIFY(logged("Falha ao criar pedido PDV", QStringLiteral("status: %1").arg(status)));
    }

    // Follows one request counter through four searches to show which of them reach the back end.
    void searchRunsOverTheLoadedCatalogueFirst() {
        Fixture f;
        QVERIFY(f.api.ready());
        auto state = PosBackendDouble::install(f.api.backend());
        state->products = Json::array({{{"id", 5}, {"name", "Pastel"}}});
        // An empty text finds nothing even though the back end has a product. It sends nothing
        // either: the count of 1 checked after the next search covers this call too.
        QVERIFY(awaitTask(f.controller.searchProduct(QString())).isEmpty());
        // Nothing loaded: the back end searches.
        QList<Product> found = awaitTask(f.controller.searchProduct(QStringLiteral("past")));
        QCOMPARE(found.size(), 1);
        QCOMPARE(f.api.backend().requestCount(AppConstants::productSearchUri), 1);
        // The second product has no name, so the local search has to pass over it without matching
        // or failing.
        f.loaded = {Product::fromJson(Json{{"id", 1}, {"name", "Café com leite"}}),
                    Product::fromJson(Json{{"id", 2}})};
        // "CAFE" has to find "Café com leite", so the comparison ignores both case and accents.
        found = awaitTask(f.controller.searchProduct(QStringLiteral("CAFE")));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().id, std::optional<qint64>(1));
        // With a catalogue loaded a miss is final: "pizza" gives an empty list and the count stays
        // at 1, with no second attempt on the back end.
        QVERIFY(awaitTask(f.controller.searchProduct(QStringLiteral("pizza"))).isEmpty());
        QCOMPARE(f.api.backend().requestCount(AppConstants::productSearchUri), 1);
    }

    // Bodies are compared as text, so the test fixes the key order as well as which keys are
    // present.
    void closeTableSendsOnlyWhatWasGiven() {
        Fixture f;
        QVERIFY(f.api.ready());
        auto state = PosBackendDouble::install(f.api.backend());
        PosController::CloseTableArgs bare;
        // An empty split list is set here, not left unset, and must still produce no payment_split
        // key.
        bare.paymentSplit = QList<Json>{};
        QVERIFY(awaitTask(f.controller.closeTable(8, QStringLiteral("dinheiro"), bare)));
        QCOMPARE(json::toText(state->closeTableBodies.last()),
                 QStringLiteral(R"({"order_id":8,"payment_method":"dinheiro"})"));
        PosController::CloseTableArgs full;
        full.paymentSplit = QList<Json>{Json{{"method", "pix"}, {"amount", 10}}};
        // False is a given value and has to be sent; leaving the key out is reserved for a fee
        // choice that was not made.
        full.serviceFeeApplied = false;
        full.troco = 2.5;
        full.caixaSplit = QList<Json>{Json{{"method", "pix"}}};
        full.employeeName = QStringLiteral("Ana");
        full.itens = QList<Json>{Json{{"food_id", 1}}};
        QVERIFY(awaitTask(f.controller.closeTable(8, QStringLiteral("mixed"), full)));
        QCOMPARE(
            json::toText(state->closeTableBodies.last()),
            QStringLiteral(
                R"({"order_id":8,"payment_method":"mixed","payment_split":[{"method":"pix","amount":10}],"service_fee_applied":false,"caixa_split":[{"method":"pix"}],"employee_name":"Ana","itens":[{"food_id":1}],"troco":2.5})"));
        // The split count in the log is the number of entries in paymentSplit, here one.
        QVERIFY(logged("Fechando mesa",
                       "order_id: 8, pagamento: mixed, split: 1 métodos, taxa_servico: false"));
    }

    void partialPaymentsAndTheirReversal() {
        Fixture f;
        QVERIFY(f.api.ready());
        auto state = PosBackendDouble::install(f.api.backend());
        PosController::PartialPaymentArgs args;
        // The amount is held as a floating-point number and goes out as 20.0, while the 20 inside
        // the split is passed on as the integer it was built with.
        args.amount = 20;
        args.paymentMethod = QStringLiteral("cash_on_delivery");
        args.split = {Json{{"method", "cash_on_delivery"}, {"amount", 20}}};
        args.descricaoCaixa = QStringLiteral("Mesa 4");
        const auto after = awaitTask(f.controller.addPartialPayment(77, args));
        QVERIFY(after);
        QCOMPARE(after->total_paid, 20.0);
        QCOMPARE(after->payments.size(), 1);
        const RecordedRequest sent =
            f.api.backend().requestsTo(AppConstants::orderPartialPaymentsUri(77)).first();
        QCOMPARE(
            QString::fromUtf8(sent.body),
            QStringLiteral(
                R"({"amount":20.0,"payment_method":"cash_on_delivery","split":[{"method":"cash_on_delivery","amount":20}],"descricao_caixa":"Mesa 4"})"));
        // The reversal is addressed by the payment's id and not by the order alone, so the
        // double's reply must carry one; the optional is dereferenced here.
        const qint64 paymentId = *after->payments.first().id;
        const auto reversed = awaitTask(
            f.controller.reversePartialPayment(77, paymentId, QStringLiteral("valor errado")));
        QVERIFY(reversed);
        QCOMPARE(reversed->total_paid, 0.0);
        // A reversed payment stays in the list and is marked inactive; the total drops from 20
        // back to 0.
        QVERIFY(!reversed->payments.first().active);
        const QString path = AppConstants::partialPaymentDeleteUri(paymentId);
        // The reason travels in the query string, with its space encoded as a plus sign.
        QCOMPARE(f.api.backend().requestsTo(path).last().query,
                 QStringLiteral("reason=valor+errado"));
        // An empty reason leaves the query out altogether instead of sending an empty reason
        // parameter.
        QVERIFY(awaitTask(f.controller.reversePartialPayment(77, paymentId, QString())));
        QCOMPARE(f.api.backend().requestsTo(path).last().query, QString());
    }

    // A payment whose answer was lost is looked for among the order's payments before anyone
    // presses again: found (new, of its amount and method) it is booked; a refusal, or a booking
    // that cannot tell the new payment from the old ones, stays failed.
    void aPaymentWhoseAnswerWasLostIsLookedFor_data() {
        QTest::addColumn<bool>("lost");
        QTest::addColumn<bool>("listedBefore");
        QTest::addColumn<bool>("booked");
        QTest::addColumn<int>("lists");
        // With the earlier ids known, one read of the list is enough to pick out the third
        // payment.
        QTest::newRow("lost, listed before") << true << true << true << 1;
        // Without the earlier ids a list could not settle which payment is new, so it is not even
        // read.
        QTest::newRow("lost, never listed") << true << false << false << 0;
        // A refusal is an answer, so there is nothing to look for although the earlier ids are
        // known.
        QTest::newRow("refused") << false << true << false << 0;
    }
    void aPaymentWhoseAnswerWasLostIsLookedFor() {
        QFETCH(bool, lost);
        QFETCH(bool, listedBefore);
        QFETCH(bool, booked);
        QFETCH(int, lists);
        Fixture f;
        QVERIFY(f.api.ready());
        auto state = PosBackendDouble::install(f.api.backend());
        // Two earlier payments of the same amount and method: only a new one is this booking.
        PosController::PartialPaymentArgs args;
        args.amount = 25.5;
        args.paymentMethod = QStringLiteral("cash_on_delivery");
        args.descricaoCaixa = QStringLiteral("Mesa 9 (parcial)");
        // Booked before the double starts losing or refusing writes, so both payments arrive and
        // their ids can be read from the second summary.
        QVERIFY(awaitTask(f.controller.addPartialPayment(91, args)));
        const auto before = awaitTask(f.controller.addPartialPayment(91, args));
        QVERIFY(before && before->payments.size() == 2);
        if (listedBefore)
            args.knownPaymentIds =
                QList<qint64>{*before->payments.at(0).id, *before->payments.at(1).id};
        // Losing every write's answer still leaves the payment stored, as the three payments
        // checked below show. Reads are not affected, so the look-up can succeed.
        if (lost)
            f.api.backend().setLoseEveryNthWrite(1);
        else
            f.api.backend().respond("POST", AppConstants::orderPartialPaymentsUri(91),
                                    ScriptedResponse::json(422, Json{{"message", "Recusado"}}));
        // Marks where the requests of this booking begin, so the two payments of the setup are not
        // counted.
        const qsizetype listsBefore =
            f.api.backend().requestsTo(AppConstants::orderPartialPaymentsUri(91)).size();
        const PosController::PartialBooking booking =
            awaitTask(f.controller.bookPartialPayment(91, args));
        f.api.backend().setLoseEveryNthWrite(0);
        QCOMPARE(booking.accepted, booked);
        if (booked) {
            // Three payments of 25.5 each make 76.5, which shows that the lost one was stored
            // exactly once.
            QVERIFY(booking.summary);
            QCOMPARE(booking.summary->payments.size(), 3);
            QCOMPARE(booking.summary->total_paid, 76.5);
        }
        // Only the read of the list follows the lost answer; nothing is sent a second time.
        const QList<RecordedRequest> after =
            f.api.backend().requestsTo(AppConstants::orderPartialPaymentsUri(91));
        int reads = 0;
        int writes = 0;
        // The conditional yields one of the two counters itself, which is then raised; whatever is
        // not a GET counts as a write.
        for (qsizetype i = listsBefore; i < after.size(); ++i)
            (after.at(i).method == "GET" ? reads : writes) += 1;
        QCOMPARE(writes, 1);
        QCOMPARE(reads, lists);
    }

    void aFailedListIsNone() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", AppConstants::orderPartialPaymentsUri(3),
                                ScriptedResponse::json(500, Json::object()));
        QVERIFY(!awaitTask(f.controller.listPartialPayments(3)));
        QVERIFY(logged("Falha ao listar parciais", "status: 500"));
        // A reply of another shape is a failure too, not an exception that escapes.
        f.api.backend().respond("GET", AppConstants::orderPartialPaymentsUri(4),
                                ScriptedResponse::json(200, Json::array()));
        QVERIFY(!awaitTask(f.controller.listPartialPayments(4)));
    }

    // Follows the note of order 12 through its states: none at first, "requested" after the
    // request, "saved" after the split is stored.
    void waiterPayments() {
        Fixture f;
        QVERIFY(f.api.ready());
        PosBackendDouble::install(f.api.backend());
        QVERIFY(!awaitTask(f.controller.getLatestWaiterPaymentNote(12)));
        QVERIFY(awaitTask(f.controller.requestWaiterPayment(12)));
        // The request has no data to send but still carries an empty JSON object, not an empty
        // body.
        QCOMPARE(f.api.backend().requestsTo(AppConstants::waiterPaymentRequestUri(12)).last().body,
                 QByteArray("{}"));
        auto note = awaitTask(f.controller.getLatestWaiterPaymentNote(12));
        QVERIFY(note);
        QCOMPARE(note->status, QStringLiteral("requested"));
        QVERIFY(awaitTask(
            f.controller.saveWaiterPayment(12, {Json{{"method", "pix"}, {"amount", 30}}})));
        note = awaitTask(f.controller.getLatestWaiterPaymentNote(12));
        QCOMPARE(note->status, QStringLiteral("saved"));
        QCOMPARE(note->split.size(), 1);
        // A creation answered with 201 counts as done.
        f.api.backend().respond("POST", AppConstants::waiterPaymentSaveUri(13),
                                ScriptedResponse::json(201, Json::object()));
        QVERIFY(awaitTask(f.controller.saveWaiterPayment(13, {})));
    }

    // The cart lives in the controller, so no request is made and api.ready() is not awaited.
    void theCartKeepsItsLinesInPlace() {
        Fixture f;
        f.controller.addToCart(lineOf("A"));
        f.controller.addToCart(lineOf("B"));
        f.controller.addToCart(lineOf("C"));
        // Given an index, addToCart replaces the line there: D takes the place of C and the size
        // stays at 3.
        f.controller.addToCart(lineOf("D"), 2);
        QCOMPARE(f.controller.cartList().size(), 3);
        QCOMPARE(f.controller.cartList()[2]->product.name, std::optional<QString>("D"));
        QVERIFY(logged("Item adicionado ao carrinho", "D x1"));
        // The quantity changes on the line itself, found by identity and not by content.
        const auto first = f.controller.cartList()[0];
        // Same content under another pointer; setQuantity must leave the cart's own line at 1 when
        // given this copy.
        const auto equalCopy = std::make_shared<CartModel>(*first);
        f.controller.setQuantity(true, equalCopy);
        QCOMPARE(first->quantity, 1);
        // True raises the quantity by one. The change shows through first because it shares the
        // line with the cart.
        f.controller.setQuantity(true, first);
        QCOMPARE(first->quantity, 2);
        // Clearing the cart must not empty a list that a caller took earlier; its shared pointers
        // keep the three lines alive.
        const QList<PosController::LinePtr> handedOut = f.controller.cartList();
        f.controller.clearCartList();
        QVERIFY(f.controller.cartList().isEmpty());
        QCOMPARE(handedOut.size(), 3);
    }
};

}  // namespace PosControllerTest

// The guiless main creates a QCoreApplication, which gives the tasks an event loop without needing
// a display. The moc file is included below because a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(PosControllerTest::TestPosController)
#include "tst_pos_controller.moc"
