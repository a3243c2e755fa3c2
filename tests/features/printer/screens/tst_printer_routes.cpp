/*
 * Checks who gets the two printer settings pages, given the signed-in user type and the modules
 * stored for an employee. A data row signs a user in through the wiring fixture, registers auth
 * and the printer routes, and compares the permission function with what the route builders
 * return. Routes outlive a test function, so they are cleared between rows.
 */
#include <QtTest>

#include <QWidget>

#include "features/auth/auth_registration.h"
#include "features/printer/screens/comprovantes_settings_screen.h"
#include "features/printer/screens/printer_routes.h"
#include "features/printer/screens/printer_tabs_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"

namespace PrinterRoutesTest {

// Who may open the printer settings: the owner always, an employee with the "printer" module.
class TestPrinterRoutes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // Qt Test runs this after each data row, so a row registers its routes into an empty table and
    // not on top of the previous row's.
    void cleanup() { RouteHelper::clearRoutes(); }

    void theRoutesAskForThePrinterModule_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("modules");
        QTest::addColumn<bool>("opens");
        QTest::newRow("owner") << "vendor"
                               << "" << true;
        QTest::newRow("employee with printer") << "vendor_employee"
                                               << R"(["printer"])" << true;
        QTest::newRow("employee without") << "vendor_employee"
                                          << R"(["pos","comprovantes"])" << false;
    }
    void theRoutesAskForThePrinterModule() {
        QFETCH(QString, userType);
        QFETCH(QString, modules);
        QFETCH(bool, opens);
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        wiring.signIn(QStringLiteral("token-1"), userType);
        // The owner row has an empty list and leaves the key unset, which shows that the owner
        // gets in without any module list.
        if (!modules.isEmpty()) wiring.store().setString(AppConstants::employeeModulesKey, modules);
        registerAuth();
        registerPrinterRoutes();
        QCOMPARE(mayOpenPrinterSettings(), opens);
        for (const QString& route :
             {RouteHelper::printerManagement, RouteHelper::comprovantesSettings}) {
            // A refused route is still registered: its builder exists and answers with a null
            // page, so bool(page) must equal the permission.
            const PageBuilder* builder = RouteHelper::builderFor(route);
            QVERIFY(builder);
            std::unique_ptr<QWidget> page((*builder)(RouteParams{}, QVariant()));
            QCOMPARE(bool(page), opens);
        }
        QVERIFY(wiring.settle());
    }
};

}  // namespace PrinterRoutesTest

QTEST_MAIN(PrinterRoutesTest::TestPrinterRoutes)
#include "tst_printer_routes.moc"
