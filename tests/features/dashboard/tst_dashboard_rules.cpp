/*
 * Checks two groups of dashboard rules through plain function calls: which refresh steps a
 * numbered run contains, and which navigation items fill the three slots and pages. Expected
 * results are written as space-separated words, and both spelt overloads turn what the helpers
 * return into the same form, so one comparison covers content and order together. Each function
 * ending in _data builds rows that Qt Test feeds, one call per row, to the function of the same
 * name. The tab test first builds its slots with effectiveSlots and then asks currentTabId about
 * them.
 */
#include <QtTest>

#include "features/dashboard/helpers/dashboard_slots.h"
#include "features/dashboard/helpers/refresh_schedule.h"

namespace DashboardRulesTest {

namespace {

// Joins the names in list order, so a comparison fails on a wrong order or a repeated step as well
// as on a missing one.
QString spelt(const QList<RefreshStep>& steps) {
    QStringList names;
    for (RefreshStep step : steps) names.append(RefreshSchedule::nameOf(step));
    return names.join(QLatin1Char(' '));
}

// The steps expected in each run below. Further steps are appended after these, so the word order
// here is part of what is tested.
const QString every = QStringLiteral("orders waiter notifications heartbeat");

// The list is captured by value because the returned function can outlive the argument it was
// built from.
std::function<bool(const QString&)> modules(const QStringList& allowed) {
    return [allowed](const QString& module) { return allowed.contains(module); };
}

// A blank slot is written as its id in parentheses, so "(orders)" tells a replacement that was
// refused from an orders slot that is shown.
QString spelt(const DashboardSlotTriple& slots) {
    QStringList out;
    for (const DashboardSlot& slot : slots)
        out.append(slot.blank ? QStringLiteral("(") + slot.id + QStringLiteral(")") : slot.id);
    return out.join(QLatin1Char(' '));
}

}  // namespace

class TestDashboardRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs 0 to 16 of a dashboard whose shown tab is the order board.
    void scheduleOverTheFirstRuns_data() {
        QTest::addColumn<int>("run");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("employee");
        const QString tablesAndCaixa = every + QStringLiteral(" tables caixa");
        const QString all = tablesAndCaixa + QStringLiteral(" profile pix printPoints");
        const QString printPoints = every + QStringLiteral(" printPoints");
        const QString ownerEighth = every + QStringLiteral(" profile pix printPoints");
        // In these rows tables and caixa come with runs 0, 6 and 12, and printPoints with runs 0,
        // 8 and 16. Run 0 belongs to both groups, so it is the fullest. Profile and pix are
        // expected for the owner alone.
        QTest::newRow("0") << 0 << all << tablesAndCaixa + QStringLiteral(" printPoints");
        for (int run : {1, 2, 3, 4, 5, 7, 9, 10, 11, 13, 14, 15})
            QTest::addRow("%d", run) << run << every << every;
        QTest::newRow("6") << 6 << tablesAndCaixa << tablesAndCaixa;
        QTest::newRow("8") << 8 << ownerEighth << printPoints;
        QTest::newRow("12") << 12 << tablesAndCaixa << tablesAndCaixa;
        QTest::newRow("16") << 16 << ownerEighth << printPoints;
    }
    void scheduleOverTheFirstRuns() {
        QFETCH(int, run);
        QFETCH(QString, owner);
        QFETCH(QString, employee);
        // The second argument is the employee flag. The tab "home" adds no step of its own, so the
        // rows show the bare schedule.
        QCOMPARE(spelt(RefreshSchedule::stepsOf(run, false, QStringLiteral("home"))), owner);
        QCOMPARE(spelt(RefreshSchedule::stepsOf(run, true, QStringLiteral("home"))), employee);
    }

    // The tab taken when the run starts brings its own reload into every run.
    void theShownTabReloadsOnEveryRun_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("run");
        QTest::addColumn<QString>("steps");
        // Runs 1 and 7 fall outside the runs that reload tables anyway, so the step can only come
        // from the shown tab.
        QTest::newRow("tables, run 1") << "tables" << 1 << every + QStringLiteral(" tables");
        QTest::newRow("tables, run 7") << "tables" << 7 << every + QStringLiteral(" tables");
        QTest::newRow("caixa, run 5") << "caixa" << 5 << every + QStringLiteral(" caixa");
        // On run 6 the caixa step is due both by the schedule and by the shown tab, yet it is
        // expected once and in its usual place.
        QTest::newRow("caixa, run 6") << "caixa" << 6 << every + QStringLiteral(" tables caixa");
        QTest::newRow("restaurant panel, run 3") << "restaurant" << 3 << every;
        QTest::newRow("restaurant panel, run 6")
            << "restaurant" << 6 << every + QStringLiteral(" tables caixa");
        QTest::newRow("wallet, run 2") << "wallet" << 2 << every;
    }
    void theShownTabReloadsOnEveryRun() {
        QFETCH(QString, tab);
        QFETCH(int, run);
        QFETCH(QString, steps);
        QCOMPARE(spelt(RefreshSchedule::stepsOf(run, true, tab)), steps);
    }

    void onlyTheHeartbeatAndPixGoOnBesideTheRun() {
        QStringList unawaited;
        for (RefreshStep step : RefreshSchedule::allSteps())
            if (!RefreshSchedule::isAwaited(step)) unawaited.append(RefreshSchedule::nameOf(step));
        QCOMPARE(unawaited, QStringList({"heartbeat", "pix"}));
        // The opening order differs from that of a run: pix stands before caixa here, but after it
        // in run 0.
        QCOMPARE(spelt(RefreshSchedule::openingSteps()), QStringLiteral("tables pix caixa"));
    }

    // An employee's slot that fails its test gives way for the build to its replacement, which
    // must pass its own module (or the slot is blank); the owner keeps every stored slot.
    void slotsOfOneBuild_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("employee");
        QTest::addColumn<QStringList>("allowed");
        QTest::addColumn<QString>("shown");
        const QStringList defaults{"home", "tables", "caixa"};
        // The empty module list would refuse any tested slot, so this row shows that the owner is
        // not tested at all.
        QTest::newRow("owner keeps everything")
            << defaults << false << QStringList() << "home tables caixa";
        QTest::newRow("employee with every module")
            << defaults << true << QStringList({"delivery", "tables"}) << "home tables caixa";
        QTest::newRow("no delivery: the order history")
            << defaults << true << QStringList({"tables", "order"}) << "orders tables caixa";
        QTest::newRow("no tables: the printers")
            << defaults << true << QStringList({"delivery", "printer"}) << "home printer caixa";
        QTest::newRow("wallet in slot 2 without the module: the reports")
            << QStringList({"home", "tables", "wallet"}) << true
            << QStringList({"delivery", "tables", "report"}) << "home tables reports";
        QTest::newRow("replacement not allowed either: blank")
            << defaults << true << QStringList({"tables"}) << "(orders) tables caixa";
        QTest::newRow("nothing allowed") << QStringList({"home", "tables", "wallet"}) << true
                                         << QStringList() << "(orders) (printer) (reports)";
        // The slot test is separate from the catalogue's module: caixa passes here with no module
        // allowed, though its catalogue entry names "cashier".
        QTest::newRow("items without a slot test pass whatever the modules")
            << QStringList({"caixa", "configuracoes", "coupon"}) << true << QStringList()
            << "caixa configuracoes coupon";
        QTest::newRow("unknown id kept") << QStringList({"nada", "tables", "caixa"}) << true
                                         << QStringList({"tables"}) << "nada tables caixa";
    }
    void slotsOfOneBuild() {
        QFETCH(QStringList, stored);
        QFETCH(bool, employee);
        QFETCH(QStringList, allowed);
        QFETCH(QString, shown);
        // The three indexes need exactly the three stored ids that each row supplies.
        const DashboardSlotTriple slots = DashboardSlots::effectiveSlots(
            {stored[0], stored[1], stored[2]}, employee, modules(allowed));
        QCOMPARE(spelt(slots), shown);
    }

    void tabOfEachPage() {
        // The permission function is left empty, which works only while the owner's path does not
        // call it.
        const DashboardSlotTriple slots = DashboardSlots::effectiveSlots(
            {QStringLiteral("tables"), QStringLiteral("home"), QStringLiteral("caixa")}, false, {});
        QCOMPARE(DashboardSlots::currentTabId(0, slots), QStringLiteral("tables"));
        QCOMPARE(DashboardSlots::currentTabId(1, slots), QStringLiteral("home"));
        // Page 2 is the restaurant panel and belongs to no slot, so the third slot moves on to
        // page 3. Page 4, past the last slot, also reads as the restaurant.
        QCOMPARE(DashboardSlots::currentTabId(2, slots), QStringLiteral("restaurant"));
        QCOMPARE(DashboardSlots::currentTabId(3, slots), QStringLiteral("caixa"));
        QCOMPARE(DashboardSlots::currentTabId(4, slots), QStringLiteral("restaurant"));
        QCOMPARE(DashboardSlots::pageOfSlot(2), 3);
    }

    void pageOfTheMainRoute_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("index");
        QTest::newRow("home") << "home" << true << 0;
        QTest::newRow("cart") << "cart" << true << 2;
        QTest::newRow("order") << "order" << true << 3;
        QTest::newRow("menu") << "menu" << true << 4;
        QTest::newRow("absent") << "" << false << 0;
        QTest::newRow("empty") << "" << true << 0;
        // Index 0 is also the fallback, so this row would pass even if case were ignored. The
        // "Cart" row settles it, giving 0 where "cart" gives 2.
        QTest::newRow("capital letter") << "Home" << true << 0;
        QTest::newRow("Cart") << "Cart" << true << 0;
    }
    void pageOfTheMainRoute() {
        QFETCH(QString, page);
        QFETCH(bool, present);
        QFETCH(int, index);
        QCOMPARE(
            DashboardSlots::pageForMainRoute(present ? std::optional<QString>(page) : std::nullopt),
            index);
    }
};

}  // namespace DashboardRulesTest

QTEST_GUILESS_MAIN(DashboardRulesTest::TestDashboardRules)
#include "tst_dashboard_rules.moc"
