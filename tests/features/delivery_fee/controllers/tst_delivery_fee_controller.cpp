/*
 * Runs the delivery fee controller against a backend double whose shared state holds the fee table
 * and the failures to return. A test fills that state, awaits a controller task, then reads the
 * controller's lists and counts the requests that reached the double. Two lists matter: feeList is
 * what the screen shows and may be narrowed by a search, while allFees stands for the whole table
 * and is unset until an unsearched load succeeds. Address matching is also tested alone, through
 * matchAddress on lists built by hand.
 */
#include <QtTest>

#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_fee/delivery_fee_backend_double.h"
#include "features/delivery_fee/domain/repositories/delivery_fee_repository.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace DeliveryFeeControllerTest {

namespace {

// Members are built in the order declared and each uses an earlier one: the double is installed in
// the backend of api, the repository takes its client, and the controller takes the repository.
// Reordering them would pass on objects not yet built.
struct Fixture {
    ApiFixture api;
    std::shared_ptr<DeliveryFeeBackendDouble::State> state =
        DeliveryFeeBackendDouble::install(api.backend());
    DeliveryFeeRepository repository{api.client()};
    DeliveryFeeController controller{repository};
    // The destructor body runs before any member is destroyed, so api settles while the controller
    // and repository still exist.
    ~Fixture() { api.settle(); }

    // Only GET requests are counted, so a save sent to the same address does not pass for a load.
    qsizetype listRequests() {
        qsizetype reads = 0;
        for (const RecordedRequest& r : api.backend().requestsTo(AppConstants::deliveryFeesUri))
            reads += r.method == "GET";
        return reads;
    }
};

// No id is set, which the last part of aRefusedStatusSwitchIsUndone relies on.
DeliveryFeeController::FeePtr fee(const QString& neighborhood, bool active = true) {
    auto out = std::make_shared<DeliveryFeeModel>();
    out->neighborhood = neighborhood;
    out->status = active;
    return out;
}

}  // namespace

// The neighbourhood fees held for the order screens and the fee screen: the fee of an address,
// the one load of the whole table and what drops it, the search kept, and the status switch.
class TestDeliveryFeeController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsTheFeeOfAnAddress_data() {
        // This column and the next are read in parallel by index, so both lists in a row need the
        // same length.
        QTest::addColumn<QStringList>("neighborhoods");
        QTest::addColumn<QList<bool>>("active");
        QTest::addColumn<QString>("address");
        // The index of the fee found; -1 for none.
        QTest::addColumn<int>("found");
        // Without accents and case, both "jose" and "sao jose" occur in the address. The longer
        // one wins, though it comes second in the list.
        QTest::newRow("the longer accent-free match wins")
            << QStringList{"José", "São José"} << QList<bool>{true, true}
            << "Rua das Flores, 12 - Sao Jose" << 1;
        QTest::newRow("equal once normalised: the first in list order")
            << QStringList{"Centro", "  CENTRO "} << QList<bool>{true, true}
            << "Av. Brasil - centro" << 0;
        // The inactive fee is out before the tie is decided, so index 1 is found where the row
        // above gives 0.
        QTest::newRow("equal, the first inactive")
            << QStringList{"Centro", "  CENTRO "} << QList<bool>{false, true} << "Centro" << 1;
        QTest::newRow("an inactive longest match never matches")
            << QStringList{"Jardim", "Jardim Paulista"} << QList<bool>{true, false}
            << "Rua Augusta, Jardim Paulista" << 0;
        // An empty text is contained in any address, so without this rule a blank neighbourhood
        // would match everywhere.
        QTest::newRow("empty and blank neighbourhoods never match")
            << QStringList{"", "   "} << QList<bool>{true, true} << "Rua A, 1" << -1;
        QTest::newRow("containment ignores word boundaries")
            << QStringList{"Lapa"} << QList<bool>{true} << "Rua do Lapanema, 3" << 0;
        QTest::newRow("accents folded in the address too")
            << QStringList{"Sao Joao"} << QList<bool>{true} << "Praça São João" << 0;
        QTest::newRow("cedilla and tilde in the neighbourhood")
            << QStringList{"Conceição"} << QList<bool>{true} << "rua x, conceicao" << 0;
        QTest::newRow("an address of blanks")
            << QStringList{"Centro"} << QList<bool>{true} << "   " << -1;
        QTest::newRow("no match") << QStringList{"Centro"} << QList<bool>{true} << "Rua Pinheiros"
                                  << -1;
    }
    void findsTheFeeOfAnAddress() {
        QFETCH(QStringList, neighborhoods);
        QFETCH(QList<bool>, active);
        QFETCH(QString, address);
        QFETCH(int, found);
        DeliveryFeeController::FeeList fees;
        for (qsizetype i = 0; i < neighborhoods.size(); ++i)
            fees.append(fee(neighborhoods[i], active[i]));
        const DeliveryFeeController::FeePtr match =
            DeliveryFeeController::matchAddress(fees, address);
        // The search by shared pointer compares identity, not content, so it tells apart two fees
        // whose neighbourhoods are equal once normalised.
        QCOMPARE(match ? int(fees.indexOf(match)) : -1, found);
    }

    void loadsTheTableOnceUntilItChanges() {
        Fixture f;
        f.state->fees = Json::array({DeliveryFeeBackendDouble::fee(1, "Vila Mariana", 7),
                                     DeliveryFeeBackendDouble::fee(2, "Centro", 5)});
        // Before any load the lookup finds nothing, and it does not wait for the table; callers
        // must await ensureLoaded first.
        QVERIFY(!f.controller.findFeeForAddress(QStringLiteral("Rua A - Centro")));
        awaitTask(f.controller.ensureLoaded());
        QCOMPARE(f.listRequests(), 1);
        QVERIFY(f.controller.feeList());
        const DeliveryFeeController::FeePtr centro =
            f.controller.findFeeForAddress(QStringLiteral("Rua A - Centro"));
        QVERIFY(centro);
        QCOMPARE(centro->deliveryFee, 5.0);
        // The table is already held, so the count stays at 1.
        awaitTask(f.controller.ensureLoaded());
        QCOMPARE(f.listRequests(), 1);
        QVERIFY(awaitTask(f.controller.addFee(QStringLiteral("Lapa"), 4)).success);
        // The save reloads the shown list without a search, which stands for the table again.
        QCOMPARE(f.listRequests(), 2);
        QVERIFY(f.controller.findFeeForAddress(QStringLiteral("Rua B - Lapa")));
        QVERIFY(!f.controller.isLoading());
    }

    void aFailedFirstLoadIsAskedAgain() {
        Fixture f;
        f.state->fees = Json::array({DeliveryFeeBackendDouble::fee(1, "Centro", 5)});
        f.state->failList = 500;
        awaitTask(f.controller.ensureLoaded());
        QVERIFY(!f.controller.allFees());
        QVERIFY(!f.controller.findFeeForAddress(QStringLiteral("Centro")));
        f.state->failList.reset();
        awaitTask(f.controller.ensureLoaded());
        // The failed request counts as well: one that failed and one that succeeded. A failure
        // leaves allFees unset, which is why the second call asks again.
        QCOMPARE(f.listRequests(), 2);
        QVERIFY(f.controller.findFeeForAddress(QStringLiteral("Centro")));
    }

    void aSearchedListDoesNotStandForTheTable() {
        Fixture f;
        f.state->fees = Json::array({DeliveryFeeBackendDouble::fee(1, "Vila Mariana", 7),
                                     DeliveryFeeBackendDouble::fee(2, "Centro", 5)});
        awaitTask(f.controller.getFeeList(QStringLiteral("vila")));
        QCOMPARE(f.controller.searchText(), QStringLiteral("vila"));
        QCOMPARE(f.controller.feeList()->size(), 1);
        // The search shows one fee of two. Had it been kept as the table, an address in Centro
        // would wrongly find no fee.
        QVERIFY(!f.controller.allFees());
        // Without a search the last one is asked again.
        awaitTask(f.controller.getFeeList());
        QCOMPARE(f.api.backend().requestsTo(AppConstants::deliveryFeesUri).last().query,
                 QStringLiteral("search=vila"));
        // An empty text differs from no argument: it clears the kept search, so the full list is
        // loaded and both lists hold two fees.
        awaitTask(f.controller.getFeeList(QString()));
        QCOMPARE(f.controller.allFees()->size(), 2);
        // A failed load keeps both lists.
        f.state->failList = 500;
        awaitTask(f.controller.getFeeList(QStringLiteral("centro")));
        QCOMPARE(f.controller.feeList()->size(), 2);
        QCOMPARE(f.controller.allFees()->size(), 2);
    }

    void aRefusedStatusSwitchIsUndone() {
        Fixture f;
        f.state->fees = Json::array({DeliveryFeeBackendDouble::fee(1, "Centro", 5)});
        awaitTask(f.controller.getFeeList(QString()));
        const DeliveryFeeController::FeePtr centro = f.controller.feeList()->first();
        f.state->refuseSave = 500;
        // What the switch shows at every announcement: the new status at once, then the old one.
        QList<bool> shown;
        // The lambda holds the same shared fee that the controller changes, so each announcement
        // records the status at that moment.
        connect(&f.controller, &Controller::changed, &f.controller,
                [&shown, centro] { shown.append(centro->status); });
        awaitTask(f.controller.toggleStatus(centro));
        QVERIFY(centro->status);
        QVERIFY(shown.contains(false));
        QCOMPARE(shown.last(), true);
        // A refused switch changed nothing on the server, so the table is still valid and is kept.
        QVERIFY(f.controller.allFees());
        f.state->refuseSave.reset();
        awaitTask(f.controller.toggleStatus(centro));
        QVERIFY(!centro->status);
        // The double stores the status as 0, while the request body below carries the JSON value
        // false.
        QCOMPARE(f.state->fees[0]["status"].get<int>(), 0);
        QCOMPARE(f.api.backend().requestsTo(AppConstants::deliveryFeeUri(1)).last().body,
                 QByteArray(R"({"status":false})"));
        // The shown list stays; the table is read again at the next need.
        QCOMPARE(f.controller.feeList()->first(), centro);
        QVERIFY(!f.controller.allFees());
        // A fee without an id is left alone.
        const DeliveryFeeController::FeePtr unsaved = fee(QStringLiteral("Lapa"));
        awaitTask(f.controller.toggleStatus(unsaved));
        QVERIFY(unsaved->status);
    }

    void aFailedSaveKeepsTheLists() {
        Fixture f;
        f.state->fees = Json::array({DeliveryFeeBackendDouble::fee(1, "Centro", 5)});
        awaitTask(f.controller.ensureLoaded());
        f.state->refuseSave = 422;
        // The message shown to the user comes from the errors in this reply, here the one listed
        // under "neighborhood".
        f.state->refusalBody = Json{{"errors", {{"neighborhood", Json::array({"Já existe."})}}}};
        const DeliveryFeeSaveResult result =
            awaitTask(f.controller.updateFee(1, QStringLiteral("Centro"), 6));
        QVERIFY(!result.success);
        QCOMPARE(result.message.value_or(QString()), QStringLiteral("Já existe."));
        // Still the single request made by ensureLoaded: a refused save does not reload the list.
        QCOMPARE(f.listRequests(), 1);
        QVERIFY(f.controller.allFees());
        // Deleting an id the double does not hold reports failure and leaves the table in place.
        // Deleting fee 1 succeeds, and the shown list becomes empty rather than unset.
        QVERIFY(!awaitTask(f.controller.deleteFee(99)));
        QVERIFY(f.controller.allFees());
        QVERIFY(awaitTask(f.controller.deleteFee(1)));
        QVERIFY(f.controller.feeList()->isEmpty());
    }
};

}  // namespace DeliveryFeeControllerTest

QTEST_GUILESS_MAIN(DeliveryFeeControllerTest::TestDeliveryFeeController)
#include "tst_delivery_fee_controller.moc"
