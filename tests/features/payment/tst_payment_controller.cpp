/*
 * Checks the wallet controller end to end inside a Qt test: each test scripts answers in a backend
 * double, runs a controller call, then looks at the controller's state and at the requests, routes
 * and snackbars the fixture recorded. A fresh fixture is built and the features are registered
 * again before each test, so scripted answers and recorded calls start anew. Answers marked as
 * held stay back until released, which lets a test look at the state between a request and its
 * answer. Work awaited through the task runner is finished when the next line runs, while
 * follow-up reloads and change signals are polled for.
 */
#include <QtTest>

#include <QSignalSpy>

#include "features/auth/auth_registration.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/payment_registration.h"
#include "features/profile/profile_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace PaymentControllerTest {

namespace {

// Shared by the sign-in and by the expected request bodies, so a body holding this value shows
// that the controller took the token from the session and not from an argument.
const QString token = QStringLiteral("token-da-carteira");

// The amount follows the id, so request 7 carries 107; only the id and the status matter to the
// checks here.
Json request(qint64 id, const char* status) {
    return Json{{"id", id},         {"amount", 100 + id},  {"updated_at", "2024-05-02 10:00:00"},
                {"status", status}, {"bank_name", "Itaú"}, {"requested_at", "2024-05-02 10:00:00"}};
}

// The fields are passed through as given, since the tests feed three shapes: an array of objects,
// a flat array of strings, and null.
Json method(qint64 id, const char* name, Json fields) {
    return Json{{"id", id}, {"method_name", name}, {"method_fields", std::move(fields)}};
}

// An unset list and an empty one both come out as an empty id list, so a test that must tell them
// apart has to check the optional itself. An entry without an id shows up as -1 instead of
// vanishing.
QList<qint64> idsOf(const std::optional<QList<WithdrawModel>>& list) {
    QList<qint64> ids;
    for (const WithdrawModel& w : list.value_or(QList<WithdrawModel>()))
        ids.append(w.id.value_or(-1));
    return ids;
}

}  // namespace

// The wallet's controller over the real repository and client, against the double.
class TestPaymentController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // Looked up on each call, because the features are registered again for every test and a
    // reference kept from an earlier one would not belong to the current setup.
    PaymentController& wallet() { return Get::find<PaymentController>(); }
    BackendDouble& backend() { return _wiring->backend(); }
    void serveRequests(const Json& list) {
        backend().respond("GET", AppConstants::withdrawListUri, ScriptedResponse::json(200, list));
    }

private Q_SLOTS:
    // Runs once before all tests; the expected snackbar messages are later read by key through the
    // same texts.
    void initTestCase() { ProgramAssets::installTexts(); }
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(token);
        registerSplash();
        registerAuth();
        registerProfile();
        registerPayment();
        // A default profile answer for the flows that ask for the profile again after a success; a
        // test that needs other timing scripts its own answer over this one.
        backend().respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, {{"id", 1}, {"balance", 10.0}}));
    }
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        RouteHelper::clearRoutes();
    }

    // The filter compares the status exactly; index 0 brings back the whole list in its order.
    void theFilterKeepsTheExactStatus_data() {
        // Qt Test pairs this slot with the test of the same name without the suffix and runs that
        // test once per row, with init and cleanup around each run.
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<qint64>>("shown");
        QTest::newRow("All") << 0 << QList<qint64>{1, 2, 3, 4, 5};
        QTest::newRow("Pending") << 1 << QList<qint64>{1};
        // Request 4 has the status "approved" in lower case, so index 2 must give 2 and 5 and
        // leave 4 out.
        QTest::newRow("Approved, not approved") << 2 << QList<qint64>{2, 5};
        QTest::newRow("Denied") << 3 << QList<qint64>{3};
    }
    void theFilterKeepsTheExactStatus() {
        QFETCH(int, index);
        QFETCH(QList<qint64>, shown);
        serveRequests(
            Json::array({request(1, "Pending"), request(2, "Approved"), request(3, "Denied"),
                         request(4, "approved"), request(5, "Approved")}));
        // Nothing to filter before the first load.
        wallet().filterWithdrawList(2);
        QVERIFY(!wallet().withdrawList());
        awaitTask(wallet().getWithdrawList());
        wallet().filterWithdrawList(index);
        QCOMPARE(idsOf(wallet().withdrawList()), shown);
        // Going back to index 0 after a narrower filter shows that filtering works from the full
        // list and does not throw entries away.
        wallet().filterWithdrawList(0);
        QCOMPARE(idsOf(wallet().withdrawList()), (QList<qint64>{1, 2, 3, 4, 5}));
    }

    void aFailedLoadEmptiesBothListsAndDropsTheFilter() {
        serveRequests(Json::array({request(1, "Pending"), request(2, "Approved")}));
        awaitTask(wallet().getWithdrawList());
        wallet().filterWithdrawList(1);
        QCOMPARE(idsOf(wallet().withdrawList()), QList<qint64>{1});
        // Scripting the same method and address again replaces the earlier answer, so the second
        // load meets the 500.
        backend().respond("GET", AppConstants::withdrawListUri,
                          ScriptedResponse::json(500, {{"message", "Falhou"}}));
        awaitTask(wallet().getWithdrawList());
        // Both lists must be set and empty, which differs from the unset state before a first
        // load; the entry with id 1 that the filter was showing must be gone too.
        QVERIFY(wallet().withdrawList() && wallet().withdrawList()->isEmpty());
        QVERIFY(wallet().allWithdrawList() && wallet().allWithdrawList()->isEmpty());
    }

    // A failed reload keeps the methods held; a shorter list moves the choice to its first.
    void theMethodListAndTheChosenIndex() {
        // No answer is scripted for the methods yet and none are held from before, so the load has
        // nothing to return.
        QVERIFY(!awaitTask(wallet().getWithdrawMethodList()));
        backend().respond("GET", AppConstants::withdrawMethodListUri,
                          ScriptedResponse::json(
                              200, Json::array({
                                       method(1, "Banco",
                                              Json::array({{{"input_type", "number"},
                                                            {"input_name", "account_no"},
                                                            {"is_required", 1}}})),
                                       method(2, "PIX", Json::array({"phone", "Chave", "email"})),
                                       method(3, "Caixa", nullptr),
                                   })));
        QCOMPARE(awaitTask(wallet().getWithdrawMethodList())->size(), 3);
        // The index counts from zero, so 2 picks "Caixa", the method whose field list is null.
        wallet().setMethodIndex(2);
        QSignalSpy changed(&wallet(), &Controller::changed);
        // Change signals can still be waiting in the event loop, so they are delivered and cleared
        // first; otherwise the count below would include those from the load and the index change.
        QCoreApplication::processEvents();
        changed.clear();
        wallet().setMethod(false);
        QCOMPARE(wallet().methodList(), (QStringList{"Banco", "PIX", "Caixa"}));
        // A method without a field list asks for the amount alone.
        QVERIFY(wallet().methodFields().isEmpty());
        // The loop is run once more before counting, so that a signal queued by the silent call
        // would be seen and not missed.
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        wallet().setMethodIndex(1);
        wallet().setMethod();
        // The flat array of three strings makes one field, not three: its first string, "phone",
        // becomes the input type. The text list then holds one empty entry for that field.
        QCOMPARE(wallet().methodFields().size(), 1);
        QCOMPARE(wallet().methodFields().first().inputType, QStringLiteral("phone"));
        QCOMPARE(wallet().textFieldList(), QStringList{QString()});
        QTRY_COMPARE(changed.count(), 1);

        backend().respond("GET", AppConstants::withdrawMethodListUri,
                          ScriptedResponse::json(500, Json::object()));
        QCOMPARE(awaitTask(wallet().getWithdrawMethodList())->size(), 3);
        // The failed reload still returned the three methods, so the chosen index 1 remains valid
        // and must not move.
        QCOMPARE(wallet().methodIndex(), 1);
        backend().respond(
            "GET", AppConstants::withdrawMethodListUri,
            ScriptedResponse::json(200, Json::array({method(9, "Único", Json::array())})));
        awaitTask(wallet().getWithdrawMethodList());
        // Only one method is left, so index 1 would point past the end of the list; the choice
        // falls back to 0.
        QCOMPARE(wallet().methodIndex(), 0);
    }

    // The success steps in order: the sheet closes, the lists and the profile are asked for
    // again, and the message shows before either answer came.
    void aWithdrawalSentReloadsAfterItsMessage() {
        serveRequests(Json::array({request(1, "Pending")}));
        backend().respond("POST", AppConstants::withdrawRequestUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        // This takes the place of the list answer scripted above, so the ids seen at the end must
        // be 7 and not 1. Both this answer and the profile's are held to freeze the moment after
        // the success.
        backend().respond("GET", AppConstants::withdrawListUri,
                          ScriptedResponse::json(200, Json::array({request(7, "Pending")})).held());
        backend().respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, {{"id", 1}}).held());
        // Gives the navigator a page on top of the root, so there is something to go back from.
        _wiring->navigator().stack = {"/", "/wallet"};
        Json body = Json::object();
        body["id"] = "1";
        body["amount"] = "250";
        body["account_no"] = "123";
        QSignalSpy busy(&wallet(), &PaymentController::isLoadingChanged);
        QVERIFY(awaitTask(wallet().requestWithdraw(body)));
        // Two changes mean the flag went on and then off once, with no extra switching between the
        // steps.
        QCOMPARE(busy.count(), 2);
        QVERIFY(!wallet().isLoading());
        // Compared as raw bytes, which also fixes the key order: id, amount, account_no, as they
        // were inserted. Sorted keys would put account_no first and fail here.
        QCOMPARE(backend().requestsTo(AppConstants::withdrawRequestUri).first().body,
                 QByteArray(R"({"id":"1","amount":"250","account_no":"123"})"));
        QCOMPARE(_wiring->navigator().calls.last().method, QStringLiteral("back"));
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 Messages::text("request_sent_successfully"));
        QVERIFY(!_wiring->snackbars().custom.last().isError);
        // The two held requests are the list and the profile. With both unanswered the list is
        // still unset, so the message checked above cannot have waited for them.
        QVERIFY(backend().waitForHeld(2));
        QVERIFY(!wallet().withdrawList());
        backend().releaseHeld();
        QTRY_COMPARE(idsOf(wallet().withdrawList()), QList<qint64>{7});
    }

    void aRefusedWithdrawalClearsTheFlagAndClosesNothing() {
        backend().respond(
            "POST", AppConstants::withdrawRequestUri,
            ScriptedResponse::json(
                403, {{"errors",
                       Json::array({{{"code", "amount"}, {"message", "Saldo insuficiente"}}})}}));
        // The server's reason comes inside an errors array, and its message text is what the
        // snackbar must show.
        QVERIFY(!awaitTask(wallet().requestWithdraw(Json{{"id", "1"}, {"amount", "9999"}})));
        QVERIFY(!wallet().isLoading());
        QCOMPARE(_wiring->snackbars().custom.last().message, QStringLiteral("Saldo insuficiente"));
        QVERIFY(_wiring->snackbars().custom.last().isError);
        for (const auto& call : _wiring->navigator().calls) QVERIFY(call.method != "back");
        // A refusal must not trigger the reload that follows a success, so the list address is
        // never asked.
        QCOMPARE(backend().requestCount(AppConstants::withdrawListUri), 0);
    }

    // The token of the one accessor goes in the bodies; a 201 with its link opens the payment
    // page, one without a link opens nothing and leaves no flag set.
    void theCollectedCashPayment_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("withLink");
        QTest::addColumn<bool>("success");
        QTest::newRow("200 with a link") << 200 << true << true;
        QTest::newRow("201 with a link") << 201 << true << true;
        QTest::newRow("200 without a link") << 200 << false << false;
        // The refused answer carries a link too, so this row shows that a link alone is not
        // enough: the status has to be a success as well.
        QTest::newRow("refused") << 403 << true << false;
    }
    void theCollectedCashPayment() {
        QFETCH(int, status);
        QFETCH(bool, withLink);
        QFETCH(bool, success);
        // The link has a query with an ampersand and a space, characters that could cut or change
        // it if it were put into a route without care.
        const QString link = QStringLiteral("https://pay.example.com/checkout?id=5&x=a b");
        Json answer = withLink ? Json{{"redirect_link", json::toStd(link)}} : Json{{"ok", true}};
        backend().respond("POST", AppConstants::makeCollectedCashPaymentUri,
                          ScriptedResponse::json(status, answer));
        _wiring->navigator().stack = {"/", "/wallet"};
        const ResponseModel result =
            awaitTask(wallet().makeCollectCashPayment(QStringLiteral("mercadopago"), 120.5));
        QCOMPARE(result.isSuccess, success);
        QVERIFY(!wallet().isLoading());
        // The test passes only the gateway and the amount; the callback and the token are added on
        // the way. The raw comparison also fixes the key order and the amount as the number 120.5,
        // not a string.
        QCOMPARE(
            backend().requestsTo(AppConstants::makeCollectedCashPaymentUri).first().body,
            QByteArray(
                R"({"amount":120.5,"payment_gateway":"mercadopago","callback":"/success","token":")") +
                token.toUtf8() + "\"}");
        const QStringList opened = _wiring->navigator().routesOf("toNamed");
        if (success) {
            // The expected route is built by the same helper from the untouched link, so this
            // checks what is handed to the helper and that one page is opened, not how the helper
            // encodes it.
            QCOMPARE(opened, QStringList{RouteHelper::getPaymentRoute(std::nullopt, link)});
        } else {
            QVERIFY(opened.isEmpty());
        }
    }

    // One tap, one payment: a second ask while the first is on its way sends nothing.
    void aSecondPaymentWhileOneRunsSendsNothing() {
        backend().respond(
            "POST", AppConstants::makeCollectedCashPaymentUri,
            ScriptedResponse::json(200, {{"redirect_link", "https://pay.example.com/a"}}).held());
        // Started without waiting, unlike the awaited calls elsewhere, so that the second call can
        // be made while this one is still open.
        auto first = startTask(wallet().makeCollectCashPayment(QStringLiteral("mercadopago"), 10));
        // Waits until the first request has reached the double; only then is the second call sure
        // to overlap it.
        QVERIFY(backend().waitForHeld(1));
        const ResponseModel second =
            awaitTask(wallet().makeCollectCashPayment(QStringLiteral("mercadopago"), 10));
        // The second call has to finish by itself with a failed result, since nothing is released
        // until after it returns.
        QVERIFY(!second.isSuccess);
        backend().releaseHeld();
        QVERIFY(first.wait());
        QVERIFY(first.result().isSuccess);
        QCOMPARE(backend().requestCount(AppConstants::makeCollectedCashPaymentUri), 1);
    }

    void theAdjustmentAndTheBankData() {
        backend().respond("POST", AppConstants::makeWalletAdjustmentUri,
                          ScriptedResponse::json(201, {{"message", "ok"}}));
        backend().respond("PUT", AppConstants::updateBankInfoUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        // A 201 counts as a success here, and the body holds the token and nothing else.
        awaitTask(wallet().makeWalletAdjustment());
        QVERIFY(!wallet().adjustmentLoading());
        QCOMPARE(backend().requestsTo(AppConstants::makeWalletAdjustmentUri).first().json(),
                 Json({{"token", json::toStd(token)}}));
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 Messages::text("wallet_adjustment_successfully"));
        BankInfoBodyModel bank;
        bank.bankName = QStringLiteral("Itaú");
        bank.branch = QStringLiteral("0001");
        bank.holderName = QStringLiteral("Maria");
        bank.accountNo = QStringLiteral("12345-6");
        QVERIFY(awaitTask(wallet().updateBankInfo(bank)));
        // The raw bytes show that the accented letter travels as plain UTF-8 and not as an escape,
        // and that the keys keep this order.
        QCOMPARE(
            backend().requestsTo(AppConstants::updateBankInfoUri).first().body,
            QByteArray(
                R"({"bank_name":"Itaú","branch":"0001","holder_name":"Maria","account_no":"12345-6"})"));
        QCOMPARE(_wiring->snackbars().custom.last().message, Messages::text("bank_info_updated"));
        // Polled, because the profile requests may go out after the awaited calls have returned.
        QTRY_VERIFY(backend().requestCount(AppConstants::profileUri) >= 2);
    }

    // A failed load leaves the list unset and says so, so the screens can stop their spinner.
    void thePaymentListUnsetWhileItLoads() {
        backend().respond("GET", AppConstants::walletPaymentListUri,
                          ScriptedResponse::json(
                              200, {{"total_size", 1},
                                    {"transactions", Json::array({{{"id", 3}, {"amount", 5}}})}})
                              .held());
        auto loading = startTask(wallet().getWalletPaymentList());
        QVERIFY(backend().waitForHeld(1));
        // Unset list with the failure flag down means still loading; unset with the flag up means
        // failed. The two have to be read together.
        QVERIFY(!wallet().transactions());
        QVERIFY(!wallet().paymentListFailed());
        backend().releaseHeld();
        QVERIFY(loading.wait());
        QCOMPARE(wallet().transactions()->size(), 1);
        // The answer is a 200 but has no transactions key, and that counts as a failure even with
        // a total of 0. The list loaded before is dropped as well, unlike the withdraw methods,
        // which survive a failed reload.
        backend().respond("GET", AppConstants::walletPaymentListUri,
                          ScriptedResponse::json(200, {{"total_size", 0}}));
        awaitTask(wallet().getWalletPaymentList());
        QVERIFY(!wallet().transactions());
        QVERIFY(wallet().paymentListFailed());
    }
};

}  // namespace PaymentControllerTest

// Runs on a core application without a GUI, which still gives the event loop that the signals and
// polled checks need. The moc include has to follow because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(PaymentControllerTest::TestPaymentController)
#include "tst_payment_controller.moc"
