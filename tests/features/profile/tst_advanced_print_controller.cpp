/*
 * Checks that the advanced print switch outlives the controller that set it. Three pairs of store
 * and controller open the same settings file in turn, so a later pair starts from what the earlier
 * one left on disk. A controller on an empty file starts switched off.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "features/profile/controllers/advanced_print_controller.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace AdvancedPrintControllerTest {

namespace {}  // namespace

class TestAdvancedPrintController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void switchSurvivesARestart() {
        QTemporaryDir dir;
        const QString file = dir.path() + "/settings.ini";
        {
            // The block ends this pair before the next one opens the file.
            PreferencesStore store(file);
            AdvancedPrintController c(store);
            QVERIFY(!c.isEnabled());
            QSignalSpy changed(&c, &Controller::changed);
            awaitTask(ended(c.toggle()));
            QVERIFY(c.isEnabled());
            // Polled, because the notification may come after the task has ended; one toggle gives
            // exactly one.
            QTRY_COMPARE(changed.size(), 1);
            QCOMPARE(store.getBool(AppConstants::advancedPrintSettingsKey),
                     std::optional<bool>(true));
        }
        {
            PreferencesStore store(file);
            AdvancedPrintController c(store);
            QVERIFY(c.isEnabled());
            awaitTask(ended(c.toggle()));
            QVERIFY(!c.isEnabled());
        }
        PreferencesStore store(file);
        QCOMPARE(store.getBool(AppConstants::advancedPrintSettingsKey), std::optional<bool>(false));
        AdvancedPrintController c(store);
        QVERIFY(!c.isEnabled());
        // Setting the value already held leaves it as it is.
        awaitTask(ended(c.setEnabled(false)));
        QVERIFY(!c.isEnabled());
        awaitTask(ended(c.setEnabled(true)));
        QVERIFY(c.isEnabled());
    }
};

}  // namespace AdvancedPrintControllerTest

QTEST_GUILESS_MAIN(AdvancedPrintControllerTest::TestAdvancedPrintController)
#include "tst_advanced_print_controller.moc"
