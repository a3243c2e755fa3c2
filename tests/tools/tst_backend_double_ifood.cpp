/*
 * Walks a store through its link with the marketplace, using the program's repository and
 * controller against the standalone double. The first case proves that nothing can be published
 * while the store is unlinked; the second links it, runs the three catalogue jobs and unlinks it
 * again. After the link and the unlink, both the controller's status and the flag in the
 * preferences are checked, so the two must agree. The second case starts from the unlinked state
 * the first one leaves behind.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/ifood/controllers/ifood_controller.h"
#include "features/ifood/domain/repositories/ifood_repository.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/double_program_client.h"
#include "support/fake_secret_store.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace BackendDoubleIfoodTest {

// The standalone double's iFood link spoken to by the program's own repository and controller:
// linked by a code, the menu published, synchronised and taken off sale through jobs that run
// for two polls, then unlinked. The road a restaurant takes on its first day with the
// marketplace, each step read back from the double's status.
class TestBackendDoubleIfood : public QObject {
    Q_OBJECT

    DoubleProgramClient _double;
    std::unique_ptr<IfoodRepository> _repository;
    // Holds a reference to the repository above, which therefore has to be created first and
    // released last.
    std::unique_ptr<IfoodController> _controller;

    IfoodController& controller() { return *_controller; }
    // Starts a catalogue job and follows it to its end. The result is either the refusal given at
    // the start or the notice the finished job leaves, so a case can compare both outcomes in the
    // same way.
    std::optional<IfoodNotice> runJob(IfoodCatalogAction action) {
        const IfoodController::JobStart start = awaitTask(controller().startCatalogJob(action));
        // Without a job number there is nothing to follow, and the reason for the refusal becomes
        // the result.
        if (!start.jobId) return start.refusal;
        return awaitTask(
            controller().followCatalogJob(action, *start.jobId, [] { return true; }));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _repository = std::make_unique<IfoodRepository>(_double.client(), _double.store());
        _controller = std::make_unique<IfoodController>(*_repository, IfoodControllerOptions{90, 1});
    }

    void cleanupTestCase() {
        // Released from the top down: the controller, the repository it uses, then the program
        // behind them.
        _controller.reset();
        _repository.reset();
        _double.stop();
        Get::reset();
    }

    void aStoreWithoutALinkCannotPublish() {
        // The status has to be loaded before it can be judged. Loading also writes the flag to the
        // preferences, where it must be a stored false and not a missing value.
        awaitTask(controller().load());
        QVERIFY(!controller().status().connected);
        QCOMPARE(_double.store().getBool(AppConstants::ifoodConnectedKey),
                 std::optional<bool>(false));
        // In the notices compared here, the second field is true for a refusal and false for a
        // success.
        QCOMPARE(runJob(IfoodCatalogAction::publish),
                 std::optional<IfoodNotice>(
                     IfoodNotice{QStringLiteral("A loja não está conectada ao iFood."), true}));
        // The extra parentheses around the expected notice are needed because the preprocessor
        // would otherwise split the macro's arguments at the comma inside the braces.
        QCOMPARE(awaitTask(controller().link(QStringLiteral("0000"))),
                 (IfoodNotice{QStringLiteral("Código de loja inválido no iFood."), true}));
        // A rejected code must leave the store as unlinked as it was.
        QVERIFY(!controller().status().connected);
    }

    void linkedPublishedSynchronisedAndUnlinked() {
        QCOMPARE(awaitTask(controller().link(QStringLiteral("5b7e1c2a-0d41"))),
                 (IfoodNotice{QStringLiteral("Loja conectada ao iFood."), false}));
        QVERIFY(controller().status().connected);
        QVERIFY(controller().status().isTest());
        QCOMPARE(controller().status().validacoes().size(), 2);
        // The preference follows the link: false before, true here, and false again after
        // unlinking.
        QCOMPARE(_double.store().getBool(AppConstants::ifoodConnectedKey),
                 std::optional<bool>(true));

        // An empty result means the change was saved without a notice. The status is then loaded
        // again, so the setting is read back from the double.
        QVERIFY(!awaitTask(controller().saveAutoAccept(true)));
        awaitTask(controller().load(true));
        QVERIFY(controller().status().autoAccept());

        QCOMPARE(runJob(IfoodCatalogAction::publish),
                 std::optional<IfoodNotice>(IfoodNotice{
                     QStringLiteral("Cardápio ativo no iFood (1200 produtos atualizados)."),
                     false}));
        // The switch moves by the status read after the job, not by the screen.
        QVERIFY(controller().status().syncCatalog());
        // A resync needs the store to be linked and reports updated and created items separately,
        // unlike the publish notice with its single number.
        QCOMPARE(runJob(IfoodCatalogAction::resync),
                 std::optional<IfoodNotice>(IfoodNotice{
                     QStringLiteral("Cardápio sincronizado: 12 atualizados, 3 criados."), false}));
        QCOMPARE(runJob(IfoodCatalogAction::takeOffSale),
                 std::optional<IfoodNotice>(IfoodNotice{
                     QStringLiteral("Cardápio indisponível no iFood (1200 produtos)."), false}));
        // Taking the menu off sale must also turn off the switch that publishing turned on.
        QVERIFY(!controller().status().syncCatalog());
        // After three jobs in a row the controller must be free again, or a further job could not
        // be offered.
        QVERIFY(!controller().isCatalogBusy());

        QCOMPARE(awaitTask(controller().unlink()),
                 (IfoodNotice{QStringLiteral("Loja desconectada."), false}));
        QVERIFY(!controller().status().connected);
        // Unlinking stores false instead of removing the entry, so the comparison is with a value
        // that is present.
        QCOMPARE(_double.store().getBool(AppConstants::ifoodConnectedKey),
                 std::optional<bool>(false));
    }
};

}  // namespace BackendDoubleIfoodTest

QTEST_GUILESS_MAIN(BackendDoubleIfoodTest::TestBackendDoubleIfood)
#include "tst_backend_double_ifood.moc"
