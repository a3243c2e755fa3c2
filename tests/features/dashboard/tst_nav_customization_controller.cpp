/*
 * Tests the controller that keeps three navigation slots and a device name in a preferences store,
 * together with the item catalogue the slot ids refer to. A test opens a store on a settings file
 * in a temporary directory, writes any starting values, and only then builds the controller on it.
 * It then compares what the controller reports with what the store holds. Tests about persistence
 * close both objects and open a new pair on the same file, so a value kept only in memory would
 * fail.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "features/dashboard/controllers/nav_customization_controller.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace NavCustomizationControllerTest {

namespace {

QStringList slotsOf(const NavCustomizationController& c) {
    return {c.slot0Id(), c.slot1Id(), c.slot2Id()};
}

QStringList storedSlots(const PreferencesStore& store) {
    return {store.getString(AppConstants::navSlot0Key).value_or("<none>"),
            store.getString(AppConstants::navSlot1Key).value_or("<none>"),
            store.getString(AppConstants::navSlot2Key).value_or("<none>")};
}

// What a slot reads as: its stored id, or the default of a key never written.
QStringList effectiveSlots(const PreferencesStore& store) {
    // These defaults repeat the ones expected in defaultsOnAnEmptyStore and must change together
    // with them.
    return {store.getString(AppConstants::navSlot0Key).value_or("home"),
            store.getString(AppConstants::navSlot1Key).value_or("tables"),
            store.getString(AppConstants::navSlot2Key).value_or("caixa")};
}

QStringList ids(const QList<NavItemConfig>& items) {
    QStringList out;
    for (const NavItemConfig& item : items) out.append(item.id);
    return out;
}

}  // namespace

class TestNavCustomizationController : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    QString file() const { return _dir->path() + "/settings.ini"; }

private Q_SLOTS:
    // Qt Test calls init before each test function and again before each data row. Replacing the
    // pointer deletes the previous directory, so no settings pass from one row to the next.
    void init() { _dir = std::make_unique<QTemporaryDir>(); }

    void catalogue() {
        // The order is compared too, and availableFor is expected to keep it when it filters.
        QCOMPARE(ids(NavItemConfig::all()),
                 QStringList({"home", "tables", "wallet", "orders", "printer", "reports", "reviews",
                              "campaign", "coupon", "categories", "addons", "conversation", "caixa",
                              "produtos", "configuracoes"}));
        const NavItemConfig home = NavItemConfig::getById("home");
        QCOMPARE(home.label, QStringLiteral("Delivery"));
        QCOMPARE(home.imageAsset, std::optional<QString>("assets/image/delivery.png"));
        QCOMPARE(home.module, std::optional<QString>("delivery"));
        QCOMPARE(NavItemConfig::getById("reports").label, QStringLiteral("Relatórios"));
        QCOMPARE(NavItemConfig::getById("caixa").module, std::optional<QString>("cashier"));
        QVERIFY(!NavItemConfig::getById("configuracoes").module);
        // An unknown id yields the home item rather than an empty one, so callers get a usable
        // label in any case.
        QCOMPARE(NavItemConfig::getById("não existe"), home);
    }

    void itemsOfferedByRole() {
        QCOMPARE(NavItemConfig::availableFor({}).size(), 15);
        // The predicate refuses every module, yet all 15 items are offered: with the first field
        // false, modules do not limit the list.
        const NavAccess ownerLike{false, [](const QString&) { return false; }};
        QCOMPARE(NavItemConfig::availableFor(ownerLike).size(), 15);
        const QStringList modules{"order", "printer"};
        const NavAccess employee{true, [&](const QString& m) { return modules.contains(m); }};
        // The module and the item id can differ: "order" opens the item "orders". The item
        // configuracoes names no module, so it is offered to any employee.
        QCOMPARE(ids(NavItemConfig::availableFor(employee)),
                 QStringList({"orders", "printer", "configuracoes"}));
        const NavAccess food{true, [](const QString& m) { return m == "food"; }};
        // One module can open several items, here both categories and produtos.
        QCOMPARE(ids(NavItemConfig::availableFor(food)),
                 QStringList({"categories", "produtos", "configuracoes"}));
    }

    void defaultsOnAnEmptyStore() {
        PreferencesStore store(file());
        NavCustomizationController c(store);
        QCOMPARE(slotsOf(c), QStringList({"home", "tables", "caixa"}));
        QCOMPARE(c.slot0Config().label, QStringLiteral("Delivery"));
        QCOMPARE(c.slot1Config().label, QStringLiteral("Mesas"));
        QCOMPARE(c.slot2Config().label, QStringLiteral("Caixa (PDV)"));
        QCOMPARE(c.deviceName(), QString());
        // The migration flag is set even though there was no wallet to move, so a wallet chosen
        // later is not taken for an old one.
        QCOMPARE(store.getBool(AppConstants::navSlot2MigratedCaixaKey), std::optional<bool>(true));
    }

    void puttingAnItemIntoASlot_data() {
        QTest::addColumn<QStringList>("stored");  // empty: nothing stored
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("expected");
        // The slots start as home, tables, caixa. Putting caixa into slot 0 sends the displaced
        // home to slot 2, where caixa was, so no item is lost or doubled.
        QTest::newRow("slot 2's item into slot 0 swaps them")
            << QStringList() << 0 << "caixa" << QStringList({"caixa", "tables", "home"});
        QTest::newRow("slot 0's item into slot 2 swaps them")
            << QStringList() << 2 << "home" << QStringList({"caixa", "tables", "home"});
        QTest::newRow("slot 1's item into slot 0")
            << QStringList() << 0 << "tables" << QStringList({"tables", "home", "caixa"});
        QTest::newRow("a new item replaces")
            << QStringList() << 1 << "wallet" << QStringList({"home", "wallet", "caixa"});
        // The ids stay as they are, but the shared test body still expects one change signal for
        // this row.
        QTest::newRow("the item it holds already")
            << QStringList() << 0 << "home" << QStringList({"home", "tables", "caixa"});
        QTest::newRow("an id outside the catalogue is kept")
            << QStringList() << 1 << "xyz" << QStringList({"home", "xyz", "caixa"});
        // Starting from orders, orders, caixa, slot 2 takes orders and its old caixa goes to slot
        // 0, the first holder. Slot 1 is left alone, so the duplicate remains.
        QTest::newRow("two slots hold it: the lower one takes the old item")
            << QStringList({"orders", "orders", "caixa"}) << 2 << "orders"
            << QStringList({"caixa", "orders", "orders"});
    }
    void puttingAnItemIntoASlot() {
        QFETCH(QStringList, stored);
        QFETCH(int, slot);
        QFETCH(QString, id);
        QFETCH(QStringList, expected);
        {
            // The inner block destroys the controller before the store it refers to, and both
            // before the file is opened again below.
            PreferencesStore store(file());
            if (!stored.isEmpty()) {
                store.setString(AppConstants::navSlot0Key, stored[0]);
                store.setString(AppConstants::navSlot1Key, stored[1]);
                store.setString(AppConstants::navSlot2Key, stored[2]);
            }
            NavCustomizationController c(store);
            // The spy is attached after construction, so it counts only what setSlot announces.
            QSignalSpy changed(&c, &Controller::changed);
            QVERIFY(awaitTask(ended(c.setSlot(slot, id))));
            QCOMPARE(slotsOf(c), expected);
            // Defaults are filled in for the comparison because a slot the change did not touch
            // may have no key in the store.
            QCOMPARE(effectiveSlots(store), expected);
            // Listeners hear of it after the frame, once.
            QCOMPARE(changed.size(), 0);
            QVERIFY(changed.wait(TestWaits::limitMs));
            QCOMPARE(changed.size(), 1);
        }
        PreferencesStore restarted(file());
        NavCustomizationController again(restarted);
        QCOMPARE(slotsOf(again), expected);
    }

    void aSwapStoresBothSlots() {
        PreferencesStore store(file());
        NavCustomizationController c(store);
        awaitTask(ended(c.setSlot0("caixa")));
        // Slot 1 takes no part in the swap and its key stays unwritten, so it still follows the
        // default.
        QCOMPARE(storedSlots(store), QStringList({"caixa", "<none>", "home"}));
    }

    void namedSettersPickTheirSlot() {
        PreferencesStore store(file());
        NavCustomizationController c(store);
        // None of the three ids is a default, so no swap takes place and a setter that wrote to
        // the wrong slot would show up in the result.
        awaitTask(ended(c.setSlot0("reports")));
        awaitTask(ended(c.setSlot1("orders")));
        awaitTask(ended(c.setSlot2("wallet")));
        QCOMPARE(slotsOf(c), QStringList({"reports", "orders", "wallet"}));
        QCOMPARE(c.slot2Config().label, QStringLiteral("Carteira"));
    }

    void walletLeavesSlotTwoOnce() {
        {
            PreferencesStore store(file());
            // A wallet in slot 2 without the flag counts as an old setting: it becomes caixa, in
            // the store as well, and the flag is set.
            store.setString(AppConstants::navSlot2Key, "wallet");
            NavCustomizationController c(store);
            QCOMPARE(c.slot2Id(), QStringLiteral("caixa"));
            QCOMPARE(store.getString(AppConstants::navSlot2Key), std::optional<QString>("caixa"));
            QCOMPARE(store.getBool(AppConstants::navSlot2MigratedCaixaKey),
                     std::optional<bool>(true));
            // Chosen again after the move, it stays.
            awaitTask(ended(c.setSlot2("wallet")));
        }
        // The second start finds the flag already true, so the wallet chosen by the user is not
        // moved again.
        PreferencesStore restarted(file());
        NavCustomizationController again(restarted);
        QCOMPARE(again.slot2Id(), QStringLiteral("wallet"));
    }

    void migrationRunsUnlessTheFlagIsTrue_data() {
        QTest::addColumn<QString>("flag");  // "", "true" or "false"
        QTest::addColumn<QString>("expected");
        QTest::newRow("no flag") << ""
                                 << "caixa";
        QTest::newRow("flag false") << "false"
                                    << "caixa";
        QTest::newRow("flag true") << "true"
                                   << "wallet";
    }
    void migrationRunsUnlessTheFlagIsTrue() {
        QFETCH(QString, flag);
        QFETCH(QString, expected);
        PreferencesStore store(file());
        store.setString(AppConstants::navSlot2Key, "wallet");
        // The empty row leaves the key unwritten, which keeps a missing flag apart from a stored
        // false. Both lead to the move; only a stored true prevents it.
        if (!flag.isEmpty()) store.setBool(AppConstants::navSlot2MigratedCaixaKey, flag == "true");
        NavCustomizationController c(store);
        QCOMPARE(c.slot2Id(), expected);
    }

    void migrationLeavesOtherSlotsAlone() {
        PreferencesStore store(file());
        // The move concerns slot 2 alone, so a wallet in slot 0 stays. Slot 1 must not gain a key
        // from the migration, while the flag is still recorded.
        store.setString(AppConstants::navSlot0Key, "wallet");
        store.setString(AppConstants::navSlot2Key, "reports");
        NavCustomizationController c(store);
        QCOMPARE(slotsOf(c), QStringList({"wallet", "tables", "reports"}));
        QVERIFY(!store.contains(AppConstants::navSlot1Key));
        QCOMPARE(store.getBool(AppConstants::navSlot2MigratedCaixaKey), std::optional<bool>(true));
    }

    void deviceNameIsTrimmed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks around") << "  Caixa 1  "
                                       << "Caixa 1";
        QTest::newRow("tabs and line feeds") << "\tBalcão\n"
                                             << "Balcão";
        QTest::newRow("inner blanks kept") << "Tablet  Salão"
                                           << "Tablet  Salão";
        QTest::newRow("only blanks") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void deviceNameIsTrimmed() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        {
            PreferencesStore store(file());
            // An earlier name is stored first, so the rows that trim to nothing prove that the old
            // name is really overwritten. The key then holds an empty string instead of being
            // removed.
            store.setString(AppConstants::deviceNameKey, "Anterior");
            NavCustomizationController c(store);
            QCOMPARE(c.deviceName(), QStringLiteral("Anterior"));
            QSignalSpy changed(&c, &Controller::changed);
            awaitTask(ended(c.setDeviceName(typed)));
            // The announcement comes after the task has ended, so the check runs the event loop
            // until the count reaches 1 or the time runs out.
            QTRY_COMPARE(changed.size(), 1);
            QCOMPARE(c.deviceName(), expected);
            QCOMPARE(store.getString(AppConstants::deviceNameKey),
                     std::optional<QString>(expected));
        }
        PreferencesStore restarted(file());
        QCOMPARE(NavCustomizationController(restarted).deviceName(), expected);
    }

    void unknownStoredIdKeepsItsSlot() {
        PreferencesStore store(file());
        store.setString(AppConstants::navSlot1Key, "antigo");
        NavCustomizationController c(store);
        QCOMPARE(c.slot1Id(), QStringLiteral("antigo"));
        // The slot keeps its unknown id, while its configuration falls back to home. Id and
        // configuration can therefore disagree, and code that needs the stored value must read
        // slot1Id.
        QCOMPARE(c.slot1Config().id, QStringLiteral("home"));
        QCOMPARE(c.slot1Config().label, QStringLiteral("Delivery"));
    }
};

}  // namespace NavCustomizationControllerTest

QTEST_GUILESS_MAIN(NavCustomizationControllerTest::TestNavCustomizationController)
#include "tst_nav_customization_controller.moc"
