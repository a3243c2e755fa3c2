/*
 * Runs the payout side of the program against the standalone double, from the controller through
 * the service and repository down to the HTTP client. The first case walks the saved methods
 * through reading, changing the default, deleting and adding, and watches when the missing-default
 * warning appears. The other two read the payout report and write bank data that is then read back
 * from the profile. The first case depends on the fixtures being untouched when it starts, since
 * it expects exact counts and ids.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "features/disbursement/domain/repositories/disbursement_repository.h"
#include "features/disbursement/domain/services/disbursement_service.h"
#include "features/disbursement/helpers/disbursement_helper.h"
#include "features/disbursement/helpers/withdraw_method_rules.h"
#include "features/payment/domain/repositories/payment_repository.h"
#include "interface/server_config.h"
#include "support/api_fixture.h"
#include "support/double_program.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace BackendDoubleDisbursementTest {

namespace {

// A minute for each answer: the double is a program of its own, and on a loaded machine its
// first answers come slowly.
constexpr int answerMs = 60'000;

// A fixed configuration whose only filled field is the payout type. Both getters return
// references, so the values are kept as members and live as long as the object.
class AutomatedPayouts final : public ServerConfig {
public:
    AutomatedPayouts() {
        ConfigModel model;
        model.disbursementType = QStringLiteral("automated");
        _model = model;
    }
    const std::optional<ConfigModel>& configModel() const override { return _model; }
    const QString& appVersion() const override { return _version; }

private:
    std::optional<ConfigModel> _model;
    QString _version;
};

// Returns the id of the first method marked as default, or nothing if none is. The list must have
// been loaded into the controller before the call, because the body and its methods are
// dereferenced without a check.
std::optional<qint64> defaultId(const DisbursementController& controller) {
    for (const Methods& method : *controller.disbursementMethodBody()->methods)
        if (method.isDefaultMethod()) return method.id;
    return std::nullopt;
}

}  // namespace

// The standalone double's payout side as the program reads it: 25 saved methods over three
// pages with the default on the third, the commands changing them, the report with a deleted
// method, and the bank data written into the profile.
class TestBackendDoubleDisbursement : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    DoubleProgram _double;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<FakeSecretStore> _secrets;
    // From here down the objects are built on one another: repository on client, service on
    // repository, controller on service. The order of the members is also the order in which they
    // are created.
    std::unique_ptr<ApiClient> _client;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;
    std::unique_ptr<DisbursementRepository> _repository;
    std::unique_ptr<DisbursementService> _service;
    std::unique_ptr<DisbursementController> _controller;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _store = std::make_unique<PreferencesStore>(_dir.path() + "/settings.ini");
        _secrets = std::make_unique<FakeSecretStore>();
        // The same token text is handed to the payment repository in the last case.
        _secrets->values.insert(AppConstants::tokenKey, "token-do-teste");
        _client = std::make_unique<ApiClient>(_double.baseUrl(), *_store, _secrets.get(),
                                              ApiFixture::fastOptions());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
        _repository = std::make_unique<DisbursementRepository>(*_client);
        _service = std::make_unique<DisbursementService>(*_repository);
        _controller = std::make_unique<DisbursementController>(*_service, [] { return nullptr; });
    }
    void cleanupTestCase() {
        // The controller sits on top of the chain, so it is let go before the client and the
        // running program.
        _controller.reset();
        _client.reset();
        _double.stop();
    }

    // The check reads the three pages and finds the default on the third: no warning. Made
    // default and deleted, a method changes the list as the back end then answers it.
    void theSavedMethodsRoad() {
        const AutomatedPayouts config;
        // Counts how often the helper asks for its dialog. The callback only adds one, so no
        // window is needed. The counter and the configuration are declared before the helper that
        // refers to them, and so outlive it.
        int dialogs = 0;
        DisbursementHelper helper(*_controller, &config, [&dialogs](bool) { ++dialogs; });
        QVERIFY(!awaitTask(helper.enableDisbursementWarningMessage(true, true), answerMs));
        QCOMPARE(dialogs, 0);
        // The controller ends up holding the methods of the three pages together, not just those
        // of the last one read.
        QCOMPARE(_controller->disbursementMethodBody()->methods->size(), 25);
        QCOMPARE(defaultId(*_controller), 23);

        // Only the id is filled in, and the body of the command is built from this object.
        Methods seventh;
        seventh.id = 7;
        awaitTask(_controller->makeDefaultMethod(WithdrawMethodRules::makeDefaultBody(seventh), 6),
                  answerMs);
        // The list is loaded again so that the next check sees the double's own answer and not a
        // change made only in the controller.
        QVERIFY(awaitTask(_controller->getDisbursementMethodList(), answerMs));
        QCOMPARE(defaultId(*_controller), 7);

        // Removes the method that has just become the default. The count falls from 25 to 24, and
        // no other method takes over the mark, so the lookup comes back empty.
        awaitTask(_controller->deleteMethod(7), answerMs);
        QVERIFY(awaitTask(_controller->getDisbursementMethodList(), answerMs));
        QCOMPARE(_controller->disbursementMethodBody()->methods->size(), 24);
        QCOMPARE(defaultId(*_controller), std::nullopt);
        // With the default gone the check warns.
        QVERIFY(awaitTask(helper.enableDisbursementWarningMessage(true, true), answerMs));
        // The counter went from 0 to 1: the earlier check, which found a default, opened nothing,
        // and this one opened a single dialog.
        QCOMPARE(dialogs, 1);

        // The new method brings the count from 24 back to 25. It is named by the id of its kind,
        // and the reloaded list must give the readable name and the key that was typed in.
        awaitTask(_controller->addWithdrawMethod(
                      Json{{"withdraw_method_id", "2"}, {"pix_key", "+5511988887777"}}),
                  answerMs);
        QVERIFY(awaitTask(_controller->getDisbursementMethodList(), answerMs));
        // A copy of the list, so the checks below do not depend on what the controller does with
        // its own.
        const QList<Methods> methods = *_controller->disbursementMethodBody()->methods;
        QCOMPARE(methods.size(), 25);
        QCOMPARE(methods.last().methodName, QStringLiteral("PIX"));
        QCOMPARE(methods.last().methodFields->first().userData, QStringLiteral("+5511988887777"));
        // Both progress flags must be down once the awaited commands have finished, or a screen
        // bound to them would go on showing work.
        QVERIFY(!_controller->isLoading());
        QVERIFY(!_controller->isDeleting());
    }

    void theReportHasADeletedMethod() {
        awaitTask(_controller->getDisbursementReport(), answerMs);
        // A reference to the controller's own model, filled by the call just awaited. It is
        // checked before it is read, as a failed request may leave it empty.
        const auto& report = _controller->disbursementReportModel();
        QVERIFY(report);
        QCOMPARE(report->disbursements->size(), 10);
        // Entry 3 has lost its method and entry 0 still has one, so the report must be readable in
        // both forms, and a missing method must not drop the entry: ten remain.
        QVERIFY(!report->disbursements->at(3).withdrawMethod);
        QVERIFY(report->disbursements->at(0).withdrawMethod);
        // The value 1250.75 has an exact binary form, so it can be compared without a tolerance.
        QCOMPARE(report->pending, 1250.75);
    }

    void theBankDataReachTheProfile() {
        // This repository gets its token from a callback instead of the secret store used by the
        // client.
        PaymentRepository wallet(*_client, [] { return QStringLiteral("token-do-teste"); });
        BankInfoBodyModel body;
        body.bankName = QStringLiteral("Nubank");
        body.branch = QStringLiteral("0001");
        body.holderName = QStringLiteral("Maria Souza");
        body.accountNo = QStringLiteral("998877");
        QVERIFY(awaitTask(wallet.updateBankInfo(body), answerMs));
        // The profile is fetched directly through the client, so the check does not rely on
        // anything the payment repository might have kept from the write.
        const Response profile = awaitTask(_client->getData(AppConstants::profileUri), answerMs);
        // A field missing from the answer falls back to the default given here and fails the
        // comparison instead of passing unnoticed.
        QCOMPARE(profile.body.value("bank_name", std::string()), std::string("Nubank"));
        QCOMPARE(profile.body.value("account_no", std::string()), std::string("998877"));
    }
};

}  // namespace BackendDoubleDisbursementTest

QTEST_GUILESS_MAIN(BackendDoubleDisbursementTest::TestBackendDoubleDisbursement)
#include "tst_backend_double_disbursement.moc"
