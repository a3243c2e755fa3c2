/*
 * Rings up counter sales through the cash register's controller with the POS order taking behind
 * it, and checks that a sale ends with one order however its first answer was lost. Road wires
 * both sides to one double. A test fills the cart, cuts or refuses the next order or the money
 * movements, calls registrarVenda and then compares the stored orders with the ids on the
 * movements. The last tests call PosOrderLookup directly, to fix which stored order may be taken
 * for the one that was sent.
 */
#include <QtTest>

#include "features/caixa/caixa_test_support.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/domain/services/pos_service.h"
#include "features/pos/helpers/caixa_order_taking_adapter.h"
#include "features/pos/helpers/pos_order_lookup.h"
#include "features/pos/helpers/table_cart_placement.h"
#include "features/pos/pos_backend_double.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

// Lets the enum be used as a column type in addColumn and QFETCH. The macro has to stand outside
// any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(PosBackendDouble::State::Cut)

namespace CaixaOrderTakingAdapterTest {

using namespace CaixaTestSupport;
using Cut = PosBackendDouble::State::Cut;

namespace {

// The counter sale with the real order taking, both against one double: the cash register's and
// the POS endpoints with the orders they keep.
struct Road {
    // The harness comes first because the repository takes its client and store, and the adapter
    // last because it is built from the controller and the placement. Reordering the members would
    // hand out objects that do not exist yet.
    CaixaHarness h;
    std::shared_ptr<PosBackendDouble::State> pos;
    PosRepository repository{h.api.client(), h.api.store()};
    PosService service{repository};
    PosController controller{service, PosControllerDeps{}};
    TableCartPlacement placement{TableCartPlacementDeps{&controller, nullptr, nullptr, {}, {}}};
    CaixaOrderTakingAdapter adapter{controller, placement};

    // install() returns the state that serveOrderReads needs, so it goes first; both then work on
    // the same orders, and an order placed can be read back. The harness keeps a pointer to this
    // Road's adapter, so a Road must not be moved.
    Road() {
        pos = PosBackendDouble::install(h.backend());
        PosBackendDouble::serveOrderReads(h.backend(), pos);
        h.orderTaking = &adapter;
    }
    CaixaController& caixa() { return *h.controller; }
    // The lines come to 6 + 9.5 = 15.5, the amount the traces further down use for items 3 and 8,
    // while the two payments add up to 20.
    void ringUp() {
        caixa().adicionarAoCarrinho("Suco", 3, 6);
        caixa().adicionarAoCarrinho("Pastel", 8, 9.5);
        caixa().setValorPagamento("pix", 10);
        caixa().setValorPagamento("dinheiro", 10);
    }
    // Gives each movement as method and order id, in the order recorded, so one list comparison
    // covers the split, its sequence and the link to the order. A movement without an order_id
    // goes through as null.
    QStringList movements() const {
        QStringList out;
        for (const Json& m : h.state->movements)
            out << QStringLiteral("%1:%2").arg(json::toQString(m["metodo_pagamento"]),
                                               json::scalarText(m.value("order_id", Json())));
        return out;
    }
};

// The time is local, like the zoneless times in the rows that are compared with it. Order 77 is
// listed as belonging to another sale and must be ruled out whatever its content.
PosOrderTrace traceOf(double amount, QList<QPair<qint64, qint64>> items) {
    PosOrderTrace trace;
    trace.amount = amount;
    trace.items = std::move(items);
    trace.sentAt = QDateTime(QDate(2026, 3, 17), QTime(20, 0));
    trace.otherSalesOrders = {77};
    return trace;
}

}  // namespace

// A counter sale's POS order whose answer never came: the retry finds it on the back end and
// places no second one.
class TestCaixaOrderTakingAdapter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The three rows leave the back end in different states: order stored but unanswered, nothing
    // stored and no answer, nothing stored and a refusal. The retry must end with one order in
    // each.
    void aRetryFindsTheOrderOfTheFirstTry_data() {
        QTest::addColumn<Cut>("cut");
        QTest::addColumn<int>("refusedStatus");  // 0: the first try's order is not refused
        QTest::newRow("answer lost after the order was stored") << Cut::afterStored << 0;
        QTest::newRow("connection lost before the order was stored") << Cut::beforeStored << 0;
        QTest::newRow("order refused with an answer") << Cut::none << 422;
    }
    void aRetryFindsTheOrderOfTheFirstTry() {
        QFETCH(Cut, cut);
        QFETCH(int, refusedStatus);
        Road road;
        QVERIFY(road.h.api.ready());
        QVERIFY(awaitTask(road.caixa().abrirCaixa(50)));
        road.ringUp();
        road.pos->cutNextPlaceOrder = cut;
        if (refusedStatus) road.pos->refusePlaceOrder = refusedStatus;
        // The register refuses both methods, so the first try fails with no movement booked
        // whatever became of the order. That leaves the sale open for the retry.
        road.h.state->refusedMethods = {"pix", "dinheiro"};
        QVERIFY(!awaitTask(road.caixa().registrarVenda()));
        QVERIFY(road.h.state->movements.empty());

        // Both refusals are lifted, but the cut needs no reset: it applies to one order, and the
        // first try has used it up.
        road.pos->refusePlaceOrder.reset();
        road.h.state->refusedMethods.clear();
        QVERIFY(awaitTask(road.caixa().registrarVenda()));
        // One order in every row, whether it was stored by the first try and found again or placed
        // by the retry.
        QCOMPARE(road.pos->placedOrders.size(), 1);
        const qint64 id = road.pos->placedOrders.first()["id"].get<qint64>();
        QCOMPARE(road.movements(), (QStringList{QStringLiteral("pix:%1").arg(id),
                                                QStringLiteral("dinheiro:%1").arg(id)}));
        QCOMPARE(road.caixa().ultimaVendaOrderId(), std::optional<qint64>(id));
        QVERIFY(road.caixa().carrinho().isEmpty());
    }

    // The order's answer is lost while the register takes the money at once: the order is looked
    // for before the movements go out, and they name it; none is placed twice.
    void theMovementsNameTheOrderWhoseAnswerWasLost_data() {
        QTest::addColumn<Cut>("cut");
        QTest::newRow("answer lost after the order was stored") << Cut::afterStored;
        QTest::newRow("connection lost before the order was stored") << Cut::beforeStored;
    }
    void theMovementsNameTheOrderWhoseAnswerWasLost() {
        QFETCH(Cut, cut);
        Road road;
        QVERIFY(road.h.api.ready());
        QVERIFY(awaitTask(road.caixa().abrirCaixa(50)));
        road.ringUp();
        road.pos->cutNextPlaceOrder = cut;
        // No retry here: this single call must succeed. When the connection was cut before
        // storing, the look-up finds nothing and the order is sent again within the same call,
        // which is why one order is stored afterwards.
        QVERIFY(awaitTask(road.caixa().registrarVenda()));
        QCOMPARE(road.pos->placedOrders.size(), 1);
        const qint64 id = road.pos->placedOrders.first()["id"].get<qint64>();
        QCOMPARE(road.movements(), (QStringList{QStringLiteral("pix:%1").arg(id),
                                                QStringLiteral("dinheiro:%1").arg(id)}));
        QCOMPARE(road.caixa().ultimaVendaOrderId(), std::optional<qint64>(id));
    }

    // The same sale rung up again by the next customer is a sale of its own: the order of the
    // first is never taken for the second's lost one.
    void anEarlierSalesOrderIsNotTakenForTheLostOne() {
        // Both sales have the same lines, payments and amount, so content cannot tell their orders
        // apart; the first sale's order has to be excluded by its id.
        Road road;
        QVERIFY(road.h.api.ready());
        QVERIFY(awaitTask(road.caixa().abrirCaixa(50)));
        road.ringUp();
        QVERIFY(awaitTask(road.caixa().registrarVenda()));
        road.ringUp();
        // The second sale's order is not stored on the first try, so the one matching order on the
        // back end belongs to the first sale.
        road.pos->cutNextPlaceOrder = Cut::beforeStored;
        road.h.state->refusedMethods = {"pix", "dinheiro"};
        QVERIFY(!awaitTask(road.caixa().registrarVenda()));
        road.h.state->refusedMethods.clear();
        QVERIFY(awaitTask(road.caixa().registrarVenda()));
        QCOMPARE(road.pos->placedOrders.size(), 2);
        const qint64 second = road.pos->placedOrders.last()["id"].get<qint64>();
        QCOMPARE(road.caixa().ultimaVendaOrderId(), std::optional<qint64>(second));
        // Skips the two movements of the first sale; the remaining two must name the second order.
        QCOMPARE(road.movements().mid(2), (QStringList{QStringLiteral("pix:%1").arg(second),
                                                       QStringLiteral("dinheiro:%1").arg(second)}));
    }

    // Without the back end's reads the order stays unknown: none is placed on a guess.
    void anUnreadableBackEndPlacesNoSecondOrder() {
        Road road;
        QVERIFY(road.h.api.ready());
        QVERIFY(awaitTask(road.caixa().abrirCaixa(50)));
        road.ringUp();
        road.pos->cutNextPlaceOrder = Cut::afterStored;
        road.h.state->refusedMethods = {"pix", "dinheiro"};
        QVERIFY(!awaitTask(road.caixa().registrarVenda()));
        // Replaces the list of current orders with an error once the first try is over, so the
        // retry cannot read it.
        road.h.backend().respond("GET", AppConstants::currentOrdersUri,
                                 ScriptedResponse::json(500, Json::object()));
        QVERIFY(!awaitTask(road.caixa().registrarVenda()));
        // The one order is that of the first try, stored although its answer was lost; the failed
        // retry must not have added another.
        QCOMPARE(road.pos->placedOrders.size(), 1);
    }

    // The trace is for 15.5 sent at 20:00. Each refused row departs from a matching order in a
    // single respect, so it shows which condition turned it away.
    void whichOrderIsTheTracedOne_data() {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<bool>("mayBe");
        QTest::newRow("the traced one")
            << QByteArray(R"({"id":9,"order_type":"pos","order_amount":15.5,
                              "created_at":"2026-03-17 20:00:03"})")
            << true;
        // Id and amount may come as text, and "15.50" equals 15.5. A stamp one minute before
        // sending still passes, because the server's clock may run behind.
        QTest::newRow("amount as text, stamped a minute early by the server's clock")
            << QByteArray(R"({"id":"9","order_type":"pos","order_amount":"15.50",
                              "created_at":"2026-03-17 19:59:00"})")
            << true;
        QTest::newRow("ISO time") << QByteArray(R"({"id":9,"order_type":"pos","order_amount":15.5,
                              "created_at":"2026-03-17T20:00:01"})")
                                  << true;
        // One cent of difference is enough to rule an order out.
        QTest::newRow("another amount") << QByteArray(R"({"id":9,"order_type":"pos",
            "order_amount":15.51,"created_at":"2026-03-17 20:00:03"})")
                                        << false;
        // Ten minutes early is too much, so the allowance for clock differences lies between one
        // minute and ten.
        QTest::newRow("made well before the first try") << QByteArray(R"({"id":9,
            "order_type":"pos","order_amount":15.5,"created_at":"2026-03-17 19:50:00"})")
                                                        << false;
        QTest::newRow("a table's order") << QByteArray(R"({"id":9,"order_type":"dine_in",
            "order_amount":15.5,"created_at":"2026-03-17 20:00:03"})")
                                         << false;
        QTest::newRow("another sale's") << QByteArray(R"({"id":77,"order_type":"pos",
            "order_amount":15.5,"created_at":"2026-03-17 20:00:03"})")
                                        << false;
        // Without a creation time the order cannot be placed after the first try, so it is turned
        // down and not given the benefit of the doubt.
        QTest::newRow("no time") << QByteArray(R"({"id":9,"order_type":"pos","order_amount":15.5})")
                                 << false;
    }
    void whichOrderIsTheTracedOne() {
        QFETCH(QByteArray, order);
        QFETCH(bool, mayBe);
        // The items have no influence on these rows, as the orders carry no lines; comparing lines
        // is the job of sameLines.
        const PosOrderTrace trace = traceOf(15.5, {{3, 1}, {8, 1}});
        QCOMPARE(PosOrderLookup::mayBe(*json::parse(order.toStdString()), trace), mayBe);
    }

    void theLinesAreComparedAsASet() {
        const PosOrderTrace trace = traceOf(15.5, {{3, 2}, {8, 1}});
        const auto lines = [](const char* text) { return *json::parse(text); };
        // The lines arrive in the opposite order and one quantity is text; both must still match.
        QVERIFY(PosOrderLookup::sameLines(
            lines(R"([{"food_id":8,"quantity":1},{"food_id":3,"quantity":"2"}])"), trace));
        // A missing line rules the order out, even though the line that is there agrees.
        QVERIFY(!PosOrderLookup::sameLines(lines(R"([{"food_id":3,"quantity":2}])"), trace));
        // Both foods are there, but food 3 has a quantity of 1 instead of 2.
        QVERIFY(!PosOrderLookup::sameLines(
            lines(R"([{"food_id":3,"quantity":1},{"food_id":8,"quantity":1}])"), trace));
        // An object in place of the list must give false, not an exception.
        QVERIFY(!PosOrderLookup::sameLines(lines(R"({"food_id":3})"), trace));
    }
};

}  // namespace CaixaOrderTakingAdapterTest

QTEST_GUILESS_MAIN(CaixaOrderTakingAdapterTest::TestCaixaOrderTakingAdapter)
#include "tst_caixa_order_taking_adapter.moc"
