/*
 * Drives the coupon controller through its service and repository against a back end double that
 * holds coupons in memory. Tests put coupons or failure switches into the double's state, await a
 * controller call, then check the recorded requests, the navigation, the snackbars and the
 * controller's own state. Saving and deleting start a new reading of the list that can finish
 * after the awaited call, so its outcome is polled for. A fixture is built inside each test that
 * needs the back end, which keeps ids, requests and messages from leaking between tests.
 */
#include <QtTest>

#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/coupon_backend_double.h"
#include "features/coupon/domain/repositories/coupon_repository.h"
#include "features/coupon/domain/services/coupon_service.h"
#include "support/api_fixture.h"
#include "support/fake_navigator.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace CouponControllerTest {

namespace {

// The addresses are spelled out here, so a call sent elsewhere shows up as a request missing from
// the recorded ones.
const QString listPath = QStringLiteral("/api/v1/vendor/coupon-list");
const QString viewPath = QStringLiteral("/api/v1/vendor/coupon/view-without-translate");
const QString statusPath = QStringLiteral("/api/v1/vendor/coupon-status");
const QString deletePath = QStringLiteral("/api/v1/vendor/coupon-delete");
const QString storePath = QStringLiteral("/api/v1/vendor/coupon-store");
const QString updatePath = QStringLiteral("/api/v1/vendor/coupon-update");

// Members are built from top to bottom, each using those above it: client, repository, service,
// controller. Destruction runs the other way, so the navigator and the snackbar sink outlive the
// controller.
struct Fixture {
    ApiFixture api;
    FakeNavigator nav{QStringLiteral("/coupon")};
    RecordingSnackbarSink snackbars;
    // Shared with the installed double: changes made through this pointer after installation
    // affect its later answers.
    std::shared_ptr<CouponBackendDouble::State> state = CouponBackendDouble::install(api.backend());
    CouponRepository repository{api.client()};
    CouponService service{repository};
    CouponController controller{service};
    // Lets outstanding work, such as a list still being read again, finish before the members it
    // uses are destroyed.
    ~Fixture() { api.settle(); }

    // Ids come from the state's counter and codes from the ids, so in a new fixture the second
    // coupon has id 2 and code C2.
    void addCoupons(int count) {
        for (int i = 0; i < count; ++i) {
            const qint64 id = state->nextId++;
            state->coupons.push_back(CouponBackendDouble::coupon(id, QStringLiteral("C%1").arg(id),
                                                                 "default", "percent", 10));
        }
    }
    // One entry per list request, in the order sent; three pages give 1, 2, 3, as the offset is a
    // page number and not a count of coupons.
    QStringList listOffsets() {
        QStringList out;
        for (const RecordedRequest& r : api.backend().requestsTo(listPath))
            out.append(QUrlQuery(r.query).queryItemValue(QStringLiteral("offset")));
        return out;
    }
    QStringList keysOf(const Json& object) const {
        QStringList keys;
        for (const auto& [key, value] : object.items()) keys.append(QString::fromStdString(key));
        return keys;
    }
};

// Everything is text, numbers included, as in an edit form. The discount is the one field the
// tests vary through the parameter.
CouponSaveFields fields(const QString& discount = QStringLiteral("10")) {
    CouponSaveFields f;
    f.code = QStringLiteral("NATAL10");
    f.couponType = QStringLiteral("default");
    f.discount = discount;
    f.discountType = QStringLiteral("percent");
    f.expireDate = QStringLiteral("2026-12-31");
    f.limit = QStringLiteral("3");
    f.maxDiscount = QStringLiteral("25");
    f.minPurchase = QStringLiteral("40");
    f.startDate = QStringLiteral("2026-12-17");
    // Already serialised JSON, which travels as a string inside the body rather than as a nested
    // list.
    f.translations = QStringLiteral(R"([{"id":null,"locale":"en","key":"title","value":"Natal"}])");
    return f;
}

}  // namespace

// The coupons' records and controller against the back end: the record's keys kept, every page
// of the list read, the save bodies, the status switch and the deletion with their success and
// failure steps.
class TestCouponController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRecordWritesBackItsKeysInOrder() {
        const Json sent =
            CouponBackendDouble::coupon(7, QStringLiteral("X"), "default", "amount", 15);
        const CouponBodyModel coupon = CouponBodyModel::fromJson(sent);
        QCOMPARE(coupon.discount, 15);
        QCOMPARE(coupon.customerId, QStringList{QStringLiteral("all")});
        QCOMPARE(coupon.translations->size(), 2);
        const Json written = coupon.toJson();
        QStringList keys;
        for (const auto& [key, value] : written.items()) keys.append(QString::fromStdString(key));
        // The expected keys are taken from the record that was sent, so the comparison covers both
        // their set and their order.
        QStringList expected;
        for (const auto& [key, value] : sent.items()) expected.append(QString::fromStdString(key));
        QCOMPARE(keys, expected);
        // Figures written as texts or fractions read as the whole numbers they stand for, and a
        // record without translations writes none.
        const CouponBodyModel lenient = CouponBodyModel::fromJson(
            Json{{"id", "9"}, {"discount", 12.0}, {"min_purchase", "50"}, {"status", "1"}});
        QCOMPARE(lenient.id, 9);
        QCOMPARE(lenient.discount, 12);
        QCOMPARE(lenient.minPurchase, 50);
        // The text "1" counts as active, just like the other figures given as text.
        QVERIFY(lenient.isActive());
        QVERIFY(!lenient.toJson().contains("translations"));
    }

    void theSaveBodies_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("sentDiscount");
        // The order is part of the expectation, since the test compares it with the keys in the
        // order the body holds them.
        const QStringList keys{"code",         "translations", "start_date",    "expire_date",
                               "discount",     "coupon_type",  "discount_type", "limit",
                               "max_discount", "min_purchase"};
        QTest::newRow("add") << false << "10" << keys << "10";
        QTest::newRow("update: the id first")
            << true << "10" << (QStringList{"coupon_id"} + keys) << "10";
        QTest::newRow("an empty discount is sent as 0") << false << "" << keys << "0";
    }
    void theSaveBodies() {
        QFETCH(bool, update);
        QFETCH(QString, discount);
        QFETCH(QStringList, keys);
        QFETCH(QString, sentDiscount);
        Fixture f;
        // Gives the update row a coupon with id 1 to change; the add rows do not depend on it.
        f.addCoupons(1);
        if (update)
            awaitTask(f.controller.updateCoupon(QStringLiteral("1"), fields(discount)));
        else
            awaitTask(f.controller.addCoupon(fields(discount)));
        const QList<RecordedRequest> sent =
            f.api.backend().requestsTo(update ? updatePath : storePath);
        QCOMPARE(sent.size(), 1);
        const Json body = sent.first().json();
        QCOMPARE(f.keysOf(body), keys);
        // Limits and amounts must be strings too; on failure the message names the key at fault.
        for (const auto& [key, value] : body.items()) QVERIFY2(value.is_string(), key.c_str());
        QCOMPARE(json::toQString(body["discount"]), sentDiscount);
        if (update) QCOMPARE(json::toQString(body["coupon_id"]), QStringLiteral("1"));
        // Success: the page closed, the back end's message shown, the list read again.
        QCOMPARE(f.nav.routesOf(QStringLiteral("back")).size(), 1);
        QCOMPARE(f.snackbars.custom.size(), 1);
        QVERIFY(!f.snackbars.custom.first().isError);
        QVERIFY(f.snackbars.custom.first().message.startsWith(QStringLiteral("Cupom")));
        // This test never asked for the list, so a value appearing here proves that the save
        // started the reading. It is polled because the save does not wait for it.
        QTRY_VERIFY(f.controller.couponList().has_value());
        QVERIFY(!f.controller.isLoading());
    }

    void aRefusedSaveClosesNothing() {
        Fixture f;
        // Connected before the call so that both changes are counted: loading switched on, then
        // off again.
        QSignalSpy busy(&f.controller, &CouponController::isLoadingChanged);
        CouponSaveFields noCode = fields();
        noCode.code.clear();
        awaitTask(f.controller.addCoupon(noCode));
        // The request did go out: the refusal of the missing code comes from the back end, not
        // from a check before sending.
        QCOMPARE(f.api.backend().requestCount(storePath), 1);
        QVERIFY(f.nav.routesOf(QStringLiteral("back")).isEmpty());
        QVERIFY(!f.controller.isLoading());
        QCOMPARE(busy.size(), 2);
        // Without waiting for pending work, the zero below could merely mean that a list request
        // had not been sent yet.
        QVERIFY(f.api.settle());
        QCOMPARE(f.api.backend().requestCount(listPath), 0);
    }

    void theListReadsEveryPage_data() {
        QTest::addColumn<int>("coupons");
        QTest::addColumn<bool>("ignoreOffset");
        QTest::addColumn<int>("failFrom");
        QTest::addColumn<QStringList>("offsets");
        QTest::addColumn<int>("listed");
        // Pages hold 50, so 120 coupons arrive as 50, 50 and 20, and the short third page ends the
        // reading.
        QTest::newRow("120: three pages") << 120 << false << 0 << QStringList{"1", "2", "3"} << 120;
        // The second page is full, so nothing yet says it is the last; a third, empty page has to
        // be asked for.
        QTest::newRow("100: a last empty page")
            << 100 << false << 0 << QStringList{"1", "2", "3"} << 100;
        QTest::newRow("49: one page") << 49 << false << 0 << QStringList{"1"} << 49;
        // The second answer repeats the first page. Reading stops there and the repeated coupons
        // are not added, which leaves 50 instead of looping on.
        QTest::newRow("a back end that ignores the offset")
            << 120 << true << 0 << QStringList{"1", "2"} << 50;
        // Pages 1 and 2 are kept when page 3 fails, giving a list of 100 instead of an error or an
        // empty list.
        QTest::newRow("a failed later page keeps the pages read")
            << 120 << false << 3 << QStringList{"1", "2", "3"} << 100;
    }
    void theListReadsEveryPage() {
        QFETCH(int, coupons);
        QFETCH(bool, ignoreOffset);
        QFETCH(int, failFrom);
        QFETCH(QStringList, offsets);
        QFETCH(int, listed);
        Fixture f;
        f.addCoupons(coupons);
        f.state->ignoreOffset = ignoreOffset;
        // Zero in the row means no failure, so the switch is then left unset.
        if (failFrom) f.state->failFromOffset = failFrom;
        awaitTask(f.controller.getCouponList());
        QCOMPARE(f.listOffsets(), offsets);
        for (const RecordedRequest& r : f.api.backend().requestsTo(listPath))
            QCOMPARE(QUrlQuery(r.query).queryItemValue(QStringLiteral("limit")),
                     QStringLiteral("50"));
        QVERIFY(f.controller.couponList());
        QCOMPARE(f.controller.couponList()->size(), listed);
        QCOMPARE(f.controller.couponList()->first().id, 1);
    }

    void aFailedFirstPageKeepsTheList() {
        Fixture f;
        f.addCoupons(3);
        awaitTask(f.controller.getCouponList());
        QCOMPARE(f.controller.couponList()->size(), 3);
        // Now even page 1 fails, and the three coupons read before must stay in place rather than
        // give way to an empty list.
        f.state->failFromOffset = 1;
        awaitTask(f.controller.getCouponList());
        QCOMPARE(f.controller.couponList()->size(), 3);
    }

    void theDetailsAreAbsentWhileFetched() {
        Fixture f;
        f.addCoupons(2);
        std::optional<CouponBodyModel> first = awaitTask(f.controller.getCouponDetails(2));
        QVERIFY(first);
        QCOMPARE(f.controller.couponDetails()->code, QStringLiteral("C2"));
        QCOMPARE(f.api.backend().requestsTo(viewPath).first().query, QStringLiteral("coupon_id=2"));
        // A held answer keeps the request open, which makes the state during the fetch observable.
        ScriptedResponse held =
            ScriptedResponse::json(200, Json::array({CouponBackendDouble::coupon(
                                            1, QStringLiteral("C1"), "default", "percent", 5)}));
        held.held();
        f.api.backend().respond("GET", viewPath, held);
        // Started but not awaited yet; the task is kept in a variable so that it can be finished
        // further down.
        QCoro::Task<std::optional<CouponBodyModel>> fetching = f.controller.getCouponDetails(1);
        // Waits until the request has reached the back end. By then the details of C2 from the
        // earlier call must already be gone, so a screen cannot show the wrong coupon.
        QVERIFY(f.api.backend().waitForHeld(1));
        QVERIFY(!f.controller.couponDetails());
        // Has to come before the await below, which would otherwise wait for an answer that is
        // still held.
        f.api.backend().releaseHeld();
        const std::optional<CouponBodyModel> second = awaitTask(std::move(fetching));
        QCOMPARE(second->code, QStringLiteral("C1"));
        QCOMPARE(f.controller.couponDetails()->code, QStringLiteral("C1"));
        // A coupon the back end does not know: nothing to edit.
        f.state = CouponBackendDouble::install(f.api.backend());
        QVERIFY(!awaitTask(f.controller.getCouponDetails(99)));
        QVERIFY(!f.controller.couponDetails());
    }

    void theStatusSwitch() {
        Fixture f;
        f.addCoupons(1);
        QVERIFY(awaitTask(f.controller.changeStatus(1, false)));
        QVERIFY(awaitTask(f.controller.changeStatus(1, true)));
        const QList<RecordedRequest> sent = f.api.backend().requestsTo(statusPath);
        QCOMPARE(sent.size(), 2);
        // The boolean becomes 0 or 1, and the id is a number here, while the save bodies send it
        // as text. Comparing whole texts also fixes the key order.
        QCOMPARE(json::toText(sent[0].json()), QStringLiteral(R"({"coupon_id":1,"status":0})"));
        QCOMPARE(json::toText(sent[1].json()), QStringLiteral(R"({"coupon_id":1,"status":1})"));
        QCOMPARE(f.snackbars.custom.size(), 2);
        QCOMPARE(f.snackbars.custom.first().message,
                 QStringLiteral("Status do cupom atualizado com sucesso."));
        QVERIFY(!f.snackbars.custom.first().isError);
        QVERIFY(!f.controller.isLoading());
        // A coupon the back end refuses: false, and no success shown.
        f.snackbars.clear();
        // The state holds only coupon 1, so 42 is refused.
        QVERIFY(!awaitTask(f.controller.changeStatus(42, true)));
        // Also passes when nothing was shown: what is ruled out is a success message.
        for (const RecordingSnackbarSink::Custom& shown : f.snackbars.custom)
            QVERIFY(shown.isError);
    }

    void theDeletion() {
        Fixture f;
        f.addCoupons(2);
        awaitTask(f.controller.getCouponList());
        // With a refusal the page stays open and the list keeps both coupons.
        f.state->refuseDelete = 403;
        QVERIFY(!awaitTask(f.controller.deleteCoupon(1)));
        QVERIFY(f.nav.routesOf(QStringLiteral("back")).isEmpty());
        QVERIFY(!f.controller.isLoading());
        QCOMPARE(f.controller.couponList()->size(), 2);
        f.state->refuseDelete.reset();
        // Drops whatever the refused attempt showed, so the count below covers just the successful
        // one.
        f.snackbars.clear();
        QVERIFY(awaitTask(f.controller.deleteCoupon(1)));
        QCOMPARE(json::toText(f.api.backend().requestsTo(deletePath).last().json()),
                 QStringLiteral(R"({"coupon_id":1})"));
        QCOMPARE(f.nav.routesOf(QStringLiteral("back")).size(), 1);
        QCOMPARE(f.snackbars.custom.size(), 1);
        QCOMPARE(f.snackbars.custom.first().message, QStringLiteral("Cupom excluído com sucesso."));
        // Polled, since the list is read again after the deletion and may still hold two coupons
        // when the call returns.
        QTRY_COMPARE(f.controller.couponList()->size(), 1);
        QVERIFY(!f.controller.isLoading());
    }
};

}  // namespace CouponControllerTest

// No GUI application is created, as the navigator and the snackbars are test doubles.
QTEST_GUILESS_MAIN(CouponControllerTest::TestCouponController)
#include "tst_coupon_controller.moc"
