/*
 * Runs the payout controller and the default-method check against a scripted back end, then
 * compares the recorded requests, the snackbars and the route stack with what each case expects.
 * init() builds a fresh wiring per case, signs in and registers the features, so replies have to
 * be scripted after it and before the controller call that needs them. The helpers at the top
 * build the JSON that is served, and the class's accessors reach the controller and the double
 * through the wiring. Cases that end in a reload wait for the list request itself instead of
 * relying on the awaited command.
 */
#include <QtTest>

#include "features/auth/auth_registration.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "features/disbursement/disbursement_registration.h"
#include "features/disbursement/helpers/disbursement_helper.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/payment_registration.h"
#include "features/profile/profile_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace DisbursementControllerTest {

namespace {

// A server configuration reduced to the payout type, the one setting the check's cases vary.
// configModel() hands out a reference into this object, so it must outlive whoever reads it.
class PayoutConfig final : public ServerConfig {
public:
    explicit PayoutConfig(const char* payout) {
        // The optional starts without a model, so the field is set on a local one that is then
        // assigned as a whole.
        ConfigModel model;
        model.disbursementType = QString::fromLatin1(payout);
        _model = model;
    }
    const std::optional<ConfigModel>& configModel() const override { return _model; }
    const QString& appVersion() const override { return _version; }

private:
    std::optional<ConfigModel> _model;
    QString _version;
};

// The default flag goes out as the number 0 or 1. Json::array keeps the single field inside a
// list, where plain braces around string-keyed pairs would make an object.
Json savedMethod(qint64 id, int isDefault) {
    return {{"id", id},
            {"method_name", "Conta bancária"},
            {"method_fields", Json::array({{{"user_input", "bank_name"}, {"user_data", "Itaú"}}})},
            {"is_default", isDefault}};
}

// `count` saved methods, the default at position `defaultAt` (-1 for none), served 10 a page.
QList<Json> pages(int count, int defaultAt) {
    QList<Json> out;
    // The `first == 0` test yields one empty page even when count is 0, so a caller may take
    // first() safely. With count 25 the loop runs for 0, 10 and 20 and gives pages of 10, 10 and
    // 5; with count 10 it stops after one.
    for (int first = 0; first == 0 || first < count; first += 10) {
        Json methods = Json::array();
        // Ids start at 1 but positions at 0: defaultAt 22 marks the method with id 23, the third
        // entry of the third page.
        for (int i = first; i < count && i < first + 10; ++i)
            methods.push_back(savedMethod(i + 1, i == defaultAt ? 1 : 0));
        // The total is repeated on every page, while the offset is a page number counted from 1
        // and sent as text: first 20 gives "3".
        out.append(Json{{"total_size", count},
                        {"limit", "10"},
                        {"offset", std::to_string(first / 10 + 1)},
                        {"methods", methods}});
    }
    return out;
}

// The two kinds differ in their number of fields and in the input names, so a case can tell from
// the built inputs which kind was picked.
Json kinds() {
    return Json::parse(R"([
        {"id": 1, "method_name": "Conta bancária", "method_fields": [
            {"input_type": "string", "input_name": "bank_name", "placeholder": "Banco", "is_required": 1},
            {"input_type": "date", "input_name": "transfer_date", "placeholder": "Data", "is_required": 0}]},
        {"id": 2, "method_name": "PIX", "method_fields": [
            {"input_type": "phone", "input_name": "pix_key", "placeholder": "Chave", "is_required": 1}]}])");
}

}  // namespace

// The payout side's controller and the payout-method check over the real repository and client,
// against the double: every page of saved methods, the three commands with their bodies, their
// flags after a refusal, and when the check warns.
class TestDisbursementController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // One entry for each warning raised, holding the flag the helper passed to its callback.
    QList<bool> _dialogs;

    // Looked up on each call, because init() registers the features anew for every case.
    DisbursementController& payouts() { return Get::find<DisbursementController>(); }
    BackendDouble& backend() { return _wiring->backend(); }
    // Serves the pages by their offset; a page past the last comes empty.
    void servePages(const QList<Json>& list) {
        // The handler runs later, when the caller's list may be gone, so it captures its own copy.
        backend().on(
            "GET", AppConstants::disbursementMethodListUri, [list](const RecordedRequest& r) {
                // A missing or unreadable offset becomes 0 in toInt() and so falls through to the
                // empty answer. Offset 1 maps to index 0.
                const int offset =
                    QUrlQuery(r.query).queryItemValue(QStringLiteral("offset")).toInt();
                if (offset >= 1 && offset <= list.size())
                    return ScriptedResponse::json(200, list.at(offset - 1));
                return ScriptedResponse::json(200, {{"total_size", 0}, {"methods", Json::array()}});
            });
    }
    // Returns the full query strings in the order recorded, so a comparison covers the page size
    // and the sequence as well as the offsets.
    QStringList offsetsAsked() const {
        QStringList out;
        for (const RecordedRequest& r :
             _wiring->backend().requestsTo(AppConstants::disbursementMethodListUri))
            out.append(r.query);
        return out;
    }
    // Gives a null string when nothing was shown, so a comparison fails with a readable message
    // where last() on an empty list would not be allowed.
    QString lastSnackbar() const {
        return _wiring->snackbars().custom.isEmpty() ? QString()
                                                     : _wiring->snackbars().custom.last().message;
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::installTexts(); }
    // Qt Test calls this before each test function and also before each data row, so rows share no
    // requests, routes or controller state.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-do-repasse"));
        registerSplash();
        registerAuth();
        registerProfile();
        registerPayment();
        registerDisbursement();
        // The test object is the same for all cases, so this member would otherwise carry warnings
        // over from the row before.
        _dialogs.clear();
    }
    // settle() is a call on the wiring and has to come before its release. The routes are static
    // and outlive the wiring, so they are cleared separately.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        RouteHelper::clearRoutes();
    }

    // `asked` lists the exact queries expected and `warns` is both the expected answer and whether
    // a dialog is raised.
    void theCheck_data() {
        QTest::addColumn<QString>("payout");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("defaultAt");
        QTest::addColumn<bool>("failLaterPage");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("warns");
        // Three methods without a default would warn under "automated", so here only the payout
        // type can keep the check silent, and no request may go out.
        QTest::newRow("another payout type asks nothing")
            << "manual" << 3 << -1 << false << QStringList{} << false;
        QTest::newRow("none saved")
            << "automated" << 0 << -1 << false << QStringList{"limit=10&offset=1"} << true;
        QTest::newRow("none default")
            << "automated" << 4 << -1 << false << QStringList{"limit=10&offset=1"} << true;
        QTest::newRow("a default on the first page")
            << "automated" << 4 << 2 << false << QStringList{"limit=10&offset=1"} << false;
        // Positions 20 to 24 lie on the third page, so a check that read only the first page would
        // warn although a default exists.
        QTest::newRow("a default past the tenth is found on the third page")
            << "automated" << 25 << 22 << false
            << QStringList{"limit=10&offset=1", "limit=10&offset=2", "limit=10&offset=3"} << false;
        // The first page holds no default and announces 25 methods, then page 2 fails. Warning
        // here would judge by a partial list; the third page is not asked for either.
        QTest::newRow("a failed later page raises nothing")
            << "automated" << 25 << -1 << true
            << QStringList{"limit=10&offset=1", "limit=10&offset=2"} << false;
    }
    void theCheck() {
        QFETCH(QString, payout);
        QFETCH(int, count);
        QFETCH(int, defaultAt);
        QFETCH(bool, failLaterPage);
        QFETCH(QStringList, asked);
        QFETCH(bool, warns);
        QList<Json> list = pages(count, defaultAt);
        servePages(list);
        // Scripted after servePages(), since this handler must take over the same address: page 1
        // still answers and every other page fails.
        if (failLaterPage)
            backend().on("GET", AppConstants::disbursementMethodListUri,
                         [list](const RecordedRequest& r) {
                             if (r.query.endsWith(QLatin1String("offset=1")))
                                 return ScriptedResponse::json(200, list.first());
                             return ScriptedResponse::json(500, {{"message", "falhou"}});
                         });
        // The temporary byte array lives until the end of this declaration, which is enough
        // because the constructor copies the text into a QString.
        const PayoutConfig config(payout.toLatin1().constData());
        // The helper receives the address of config, so config is declared first and is destroyed
        // last.
        DisbursementHelper helper(payouts(), &config,
                                  [this](bool fromDashboard) { _dialogs.append(fromDashboard); });
        QCOMPARE(awaitTask(helper.enableDisbursementWarningMessage(true, true)), warns);
        QCOMPARE(offsetsAsked(), asked);
        QCOMPARE(_dialogs, warns ? QList<bool>{true} : QList<bool>{});
        // A failure midway leaves no list at all: the ten methods of page 1 are not kept as if
        // they were complete.
        if (failLaterPage) QVERIFY(!payouts().disbursementMethodBody());
        // Asked not to, the check still answers but raises nothing.
        if (warns) {
            // The size stays 1 from the first call. The requests were compared above, before this
            // second call could add to them.
            QVERIFY(awaitTask(helper.enableDisbursementWarningMessage(false, false)));
            QCOMPARE(_dialogs.size(), 1);
        }
    }

    // All pages are joined in order; a failed reload keeps what was held.
    void everyPageIsJoined() {
        // Three pages of 10, 10 and 5 must come out as one list of 25, with the default still at
        // position 22 and the last id 25, which shows that no page was lost, doubled or swapped.
        servePages(pages(25, 22));
        QVERIFY(awaitTask(payouts().getDisbursementMethodList()));
        const QList<Methods> methods = *payouts().disbursementMethodBody()->methods;
        QCOMPARE(methods.size(), 25);
        QCOMPARE(methods.first().id, 1);
        QCOMPARE(methods.at(22).isDefault, 1);
        QCOMPARE(methods.last().id, 25);
        QCOMPARE(payouts().disbursementMethodBody()->totalSize, 25);
        // From here on the list address refuses every page, so the reload fails at its first
        // request. The task reports false and the 25 methods read earlier must still be held.
        backend().respond(
            "GET", AppConstants::disbursementMethodListUri,
            ScriptedResponse::json(
                403, {{"errors", Json::array({{{"code", "x"}, {"message", "Negado"}}})}}));
        QVERIFY(!awaitTask(payouts().getDisbursementMethodList()));
        QCOMPARE(payouts().disbursementMethodBody()->methods->size(), 25);
    }

    // A back end that ignores the page asked for: its repeated page ends the reading.
    void aRepeatedPageEndsTheReading() {
        // Each request gets ids 1 to 10 with a total of 25. The second answer brings nothing new,
        // so reading stops after two requests with 10 methods; going by the total alone would ask
        // again and store duplicates.
        backend().respond("GET", AppConstants::disbursementMethodListUri,
                          ScriptedResponse::json(200, pages(25, -1).first()));
        QVERIFY(awaitTask(payouts().getDisbursementMethodList()));
        QCOMPARE(offsetsAsked().size(), 2);
        QCOMPARE(payouts().disbursementMethodBody()->methods->size(), 10);
    }

    // The reply is held back so that the state during the request can be seen: loading is on and
    // the row's index is 6. Once released, success resets the index to -1 and starts a reload.
    void makeDefaultSendsTextsAndReloads() {
        servePages(pages(12, 0));
        backend().respond("POST", AppConstants::makeDefaultDisbursementMethodUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}).held());
        // Started without waiting for its end, since awaiting it would block on the held reply.
        StartedTask<void> making(
            payouts().makeDefaultMethod(Json{{"id", "7"}, {"is_default", "1"}}, 6));
        // The flags are read only after the request has reached the double, which proves the
        // command is under way.
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(payouts().isLoading());
        QCOMPARE(payouts().defaultIndex(), 6);
        backend().releaseHeld();
        QVERIFY(making.wait());
        const RecordedRequest sent =
            backend().requestsTo(AppConstants::makeDefaultDisbursementMethodUri).first();
        QCOMPARE(sent.body, QByteArray(R"({"id":"7","is_default":"1"})"));
        QCOMPARE(lastSnackbar(), Messages::text("set_default_method_successful"));
        QVERIFY(!_wiring->snackbars().custom.last().isError);
        QVERIFY(!payouts().isLoading());
        QCOMPARE(payouts().defaultIndex(), -1);
        // Twelve methods at ten a page make two list requests, so waiting for two shows that the
        // reload went through both pages.
        QVERIFY(backend().waitForRequestsTo(AppConstants::disbursementMethodListUri, 2));
    }

    // A refusal clears the loading flag, so no spinner stays, but leaves the row's index.
    void aRefusedMakeDefaultClearsTheFlag() {
        // The text shown to the user is the message inside the errors array. No list request may
        // follow, since nothing changed on the back end.
        backend().respond(
            "POST", AppConstants::makeDefaultDisbursementMethodUri,
            ScriptedResponse::json(
                404, {{"errors", Json::array({{{"code", "id"}, {"message", "Não"}}})}}));
        awaitTask(payouts().makeDefaultMethod(Json{{"id", "7"}, {"is_default", "1"}}, 3));
        QVERIFY(!payouts().isLoading());
        QCOMPARE(payouts().defaultIndex(), 3);
        QCOMPARE(backend().requestCount(AppConstants::disbursementMethodListUri), 0);
        QCOMPARE(lastSnackbar(), QStringLiteral("Não"));
    }

    void deleteSendsTheIdAsANumber() {
        servePages(pages(3, 0));
        // The last entry is the top of the stack: the confirmation dialog lying over the list of
        // methods.
        _wiring->navigator().stack = {QStringLiteral("/withdraw-method?from_dashboard=false"),
                                      QStringLiteral("")};
        backend().respond("POST", AppConstants::deleteDisbursementMethodUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        awaitTask(payouts().deleteMethod(7));
        const RecordedRequest sent =
            backend().requestsTo(AppConstants::deleteDisbursementMethodUri).first();
        // The deletion travels as a POST that names its real verb in the body. Unlike the
        // make-default body, the id is a bare number here.
        QCOMPARE(sent.body, QByteArray(R"({"_method":"delete","id":7})"));
        QCOMPARE(lastSnackbar(), Messages::text("method_delete_successfully"));
        QVERIFY(!payouts().isDeleting());
        // The confirmation dialog on top was closed.
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 1);
        QVERIFY(backend().waitForRequestsTo(AppConstants::disbursementMethodListUri, 1));
    }

    // 200 and 201 both store: the add screen closes with the message and the list reloads.
    void aStoreAnswered201Succeeds_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("201") << 201;
    }
    void aStoreAnswered201Succeeds() {
        QFETCH(int, status);
        servePages(pages(1, 0));
        // The add screen lies on top, so closing it once must bring the list of methods back as
        // the current route.
        _wiring->navigator().stack = {QStringLiteral("/withdraw-method?from_dashboard=false"),
                                      QStringLiteral("/add-withdraw-method")};
        backend().respond("POST", AppConstants::addDisbursementMethodUri,
                          ScriptedResponse::json(status, {{"message", "criado"}}));
        awaitTask(payouts().addWithdrawMethod(Json{{"withdraw_method_id", "1"}}));
        QCOMPARE(_wiring->navigator().currentRoute(),
                 QStringLiteral("/withdraw-method?from_dashboard=false"));
        QCOMPARE(lastSnackbar(), Messages::text("add_successfully"));
        QVERIFY(!payouts().isLoading());
        QVERIFY(backend().waitForRequestsTo(AppConstants::disbursementMethodListUri, 1));
    }

    // A refused store keeps the screen open, without a message of the controller's own.
    void aRefusedStoreKeepsTheScreen() {
        // With a single entry on the stack, any closing of the screen would show at once in
        // currentRoute().
        _wiring->navigator().stack = {QStringLiteral("/add-withdraw-method")};
        backend().respond("POST", AppConstants::addDisbursementMethodUri,
                          ScriptedResponse::json(500, {{"message", "erro"}}));
        awaitTask(payouts().addWithdrawMethod(Json{{"withdraw_method_id", "1"}}));
        QCOMPARE(_wiring->navigator().currentRoute(), QStringLiteral("/add-withdraw-method"));
        QVERIFY(!payouts().isLoading());
        // Other snackbars are allowed here, so each one is checked for the success text instead of
        // demanding that none was shown.
        for (const auto& shown : _wiring->snackbars().custom)
            QVERIFY(shown.message != Messages::text("add_successfully"));
    }

    // The kinds come from the wallet, asked of it when it holds none; picking a kind rebuilds its
    // inputs empty.
    void theKindsComeFromTheWallet() {
        backend().respond("GET", AppConstants::withdrawMethodListUri,
                          ScriptedResponse::json(200, kinds()));
        // The first kind is selected at the start, hence the two inputs of the bank account.
        awaitTask(payouts().setMethod(true, false));
        QCOMPARE(payouts().methodList(), (QStringList{"Conta bancária", "PIX"}));
        QCOMPARE(payouts().methodFields().size(), 2);
        // Text is typed in before the switch so that the single empty entry afterwards proves the
        // inputs were rebuilt and not carried over.
        payouts().setFieldText(0, QStringLiteral("Itaú"));
        // Despite its name this takes a position in the list, not an id: 1 selects PIX, whose id
        // is 2.
        payouts().setMethodId(1);
        awaitTask(payouts().setMethod());
        QCOMPARE(payouts().methodFields().first().inputName, QStringLiteral("pix_key"));
        QCOMPARE(payouts().textFieldList(), QStringList{QString()});
        // Held by the wallet now: not asked again.
        awaitTask(payouts().setMethod());
        // One request for three setMethod() calls: the first fetched the kinds and the later two
        // used what was held.
        QCOMPARE(backend().requestCount(AppConstants::withdrawMethodListUri), 1);
    }

    // When the kinds cannot be fetched, the names, the inputs and the kinds themselves all stay
    // empty, and the awaited call still finishes.
    void withoutKindsEverythingStaysEmpty() {
        backend().respond("GET", AppConstants::withdrawMethodListUri,
                          ScriptedResponse::json(500, {{"message", "erro"}}));
        awaitTask(payouts().setMethod(true, true));
        QVERIFY(payouts().methodList().isEmpty());
        QVERIFY(payouts().methodFields().isEmpty());
        QVERIFY(!payouts().methods());
    }

    // A good answer is read first and then a 500 follows; pending must still be 10 afterwards, so
    // a failure does not replace the held report. Pending is sent as an integer but compared as a
    // floating-point value.
    void theReportKeepsWhatItHadOnAFailure() {
        backend().respond("GET", QStringLiteral("/api/v1/vendor/get-disbursement-report"),
                          ScriptedResponse::json(200, {{"pending", 10},
                                                       {"completed", 20.5},
                                                       {"canceled", 0},
                                                       {"disbursements", Json::array()}}));
        awaitTask(payouts().getDisbursementReport());
        QCOMPARE(payouts().disbursementReportModel()->completed, 20.5);
        backend().respond("GET", QStringLiteral("/api/v1/vendor/get-disbursement-report"),
                          ScriptedResponse::json(500, {{"message", "erro"}}));
        awaitTask(payouts().getDisbursementReport());
        QCOMPARE(payouts().disbursementReportModel()->pending, 10.0);
        const RecordedRequest asked =
            backend().requestsTo(QStringLiteral("/api/v1/vendor/get-disbursement-report")).first();
        // Taken from the first of the two requests: without arguments the report asks for page 1
        // with ten entries.
        QCOMPARE(asked.query, QStringLiteral("limit=10&offset=1"));
    }
};

}  // namespace DisbursementControllerTest

// Runs on a QCoreApplication, so no display is needed. The class with Q_OBJECT is defined in this
// source file, which is why its moc file is included below it.
QTEST_GUILESS_MAIN(DisbursementControllerTest::TestDisbursementController)
#include "tst_disbursement_controller.moc"
