/*
 * Pins the table of permission modules to written-out values and checks that access follows a
 * role's keys exactly. The first slots read the table and compare its categories, keys, labels,
 * icons and order, so a change to the table has to be repeated here. The last slot builds the
 * wiring, registers the auth feature and then writes the user type and the employee's modules into
 * the preferences store between its questions to the controller. Its steps depend on what the
 * earlier ones stored.
 */
#include <QtTest>

#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/employee/domain/models/permission_module.h"
#include "helper/get_di.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace PermissionModulesTest {

// Q_OBJECT in a .cpp needs the .moc include at the end; without it the slots below could not be
// found or run.
class TestPermissionModules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void categoriesInOrder() {
        QCOMPARE(permissionCategories(),
                 QStringList({"Vendas & PDV", "Cardápio", "Impressão", "Fiscal", "Financeiro",
                              "Marketing", "Equipe & Clientes", "Loja & Configurações"}));
    }

    void tableOfModules() {
        const QList<PermissionModule>& modules = permissionModules();
        QCOMPARE(modules.size(), 37);
        QStringList keys;
        // A duplicate key would make two table entries share one permission, so uniqueness is
        // checked while the list grows. The message names the key that failed.
        for (const PermissionModule& m : modules) {
            QVERIFY2(!keys.contains(m.key), qPrintable(m.key));
            keys.append(m.key);
            QVERIFY2(permissionCategories().contains(m.category), qPrintable(m.key));
        }
        QCOMPARE(keys.first(), QStringLiteral("order"));
        QCOMPARE(keys.last(), QStringLiteral("panel"));
        // Each category's modules stand together, in category order.
        QStringList seen;
        // Only a change of category is recorded: A, A, B gives [A, B], while A, B, A gives [A, B,
        // A] and fails the comparison below.
        for (const PermissionModule& m : modules)
            if (seen.isEmpty() || seen.last() != m.category) seen.append(m.category);
        QCOMPARE(seen, permissionCategories());
        QCOMPARE(keys.indexOf("table_reprint_comanda"), 9);
        QCOMPARE(modules[11].label, QStringLiteral("Exclusão de Pedido (Caixa/Delivery)"));
        // An unset optional means the module has no icon, which is not the same as an icon with an
        // empty path.
        QCOMPARE(modules[1].icon, std::optional<QString>());
        QCOMPARE(modules[19].icon, std::optional<QString>("assets/image/printer_shared.png"));
        QCOMPARE(modules[33].label, QStringLiteral("Config. do restaurante"));
    }

    void modulesPerCategory_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("Impressão") << "Impressão"
                                   << QStringList{"printer", "print_points", "comprovantes",
                                                  "print_sharing", "print_templates"};
        QTest::newRow("Financeiro") << "Financeiro" << QStringList{"wallet", "crediario", "report"};
        QTest::newRow("Equipe") << "Equipe & Clientes"
                                << QStringList{"employee", "access_control", "customers",
                                               "deliveryman", "chat"};
        // A category outside the table gives an empty list rather than an error.
        QTest::newRow("unknown") << "Outros" << QStringList{};
    }
    void modulesPerCategory() {
        QFETCH(QString, category);
        QFETCH(QStringList, keys);
        QStringList got;
        for (const PermissionModule& m : permissionModulesOf(category)) got.append(m.key);
        QCOMPARE(got, keys);
    }

    void olderReprintModuleStandsOutsideTheTable() {
        QCOMPARE(legacyTableReprintModule, QStringLiteral("table_reprint"));
        QVERIFY(!isPermissionModule(legacyTableReprintModule));
        QVERIFY(isPermissionModule("table_reprint_conferencia"));
    }

    // Over every module of the table: an employee passes only for the exact keys of the role,
    // never for another case of them; the owner passes them all.
    void permissionTestIsExactOverTheTable() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        registerAuth();
        // The controller is found once, before the store is written, so its later answers must
        // follow what the store holds at the time of the call.
        AuthController& auth = Get::find<AuthController>();
        for (const PermissionModule& m : permissionModules()) {
            // No user type has been written by this slot yet, and in that state the whole table is
            // open.
            QVERIFY2(auth.canAccess(m.key), qPrintable(m.key));
        }
        wiring.store().setString(AppConstants::userTypeKey, "vendor_employee");
        for (const PermissionModule& granted : permissionModules()) {
            // The role is stored as JSON text, for example ["order"]. The key is pasted in
            // unescaped, so it must hold no quote or backslash.
            wiring.store().setString(AppConstants::employeeModulesKey, "[\"" + granted.key + "\"]");
            for (const PermissionModule& m : permissionModules()) {
                // For a given role exactly one key of the table may pass, the granted one.
                QVERIFY2(auth.canAccess(m.key) == (m.key == granted.key),
                         qPrintable(granted.key + " / " + m.key));
            }
            QVERIFY2(!auth.canAccess(granted.key.toUpper()), qPrintable(granted.key));
            QVERIFY2(!auth.canAccess(granted.key + " "), qPrintable(granted.key));
            QVERIFY(!auth.canAccess(legacyTableReprintModule));
        }
        // Access compares with the stored keys, not with the table, so a key outside the table
        // passes once the role holds it. It does not open longer keys that begin with it.
        wiring.store().setString(AppConstants::employeeModulesKey, R"(["table_reprint"])");
        QVERIFY(auth.canAccess(legacyTableReprintModule));
        QVERIFY(!auth.canAccess("table_reprint_conferencia"));
    }
};

}  // namespace PermissionModulesTest

QTEST_GUILESS_MAIN(PermissionModulesTest::TestPermissionModules)
#include "tst_permission_modules.moc"
