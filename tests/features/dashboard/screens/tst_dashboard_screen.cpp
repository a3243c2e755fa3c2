/*
 * Checks the dashboard screen as a whole: which page and bar item a start index or a tap leads to,
 * what the back action does, and when the first refresh run comes. The screen runs its own refresh
 * loop, but recordingOptions() gives it operations that just append the step's name to _steps, so
 * the timing case can read the refresh from that list. The cases about pages and the back action
 * use an interval of a minute, long enough to keep the runs out of their way.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <QToolButton>

#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "support/recording_snackbar_sink.h"
#include "support/when_due.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace DashboardScreenTest {

namespace {

// The co_return makes this a coroutine, so that it gives the Task an operation must return. The
// name comes by value, because a coroutine keeps its own copy of such a parameter for as long as
// it lives.
QCoro::Task<> recordStep(QStringList* seen, QString name) {
    seen->append(name);
    co_return;
}

// A button that does not exist reads as not selected.
bool selected(DashboardScreen& screen, const char* item) {
    auto* b = screen.findChild<QToolButton*>(item);
    return b && b->property("selected").toBool();
}

}  // namespace

class TestDashboardScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<NavCustomizationController> _navigation;
    QStringList _steps;

    DashboardScreenOptions recordingOptions(int intervalMs) {
        DashboardScreenOptions options;
        options.refresh.intervalMs = intervalMs;
        // The loop asks for a step's operation first and calls it afterwards. The name is settled
        // at the asking, and the employee flag is ignored.
        options.operations = [this](RefreshStep step) -> RefreshOperation {
            const QString name = RefreshSchedule::nameOf(step);
            return [this, name](bool) { return recordStep(&_steps, name); };
        };
        return options;
    }

private Q_SLOTS:
    void init() {
        Get::reset();
        _steps.clear();
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<PreferencesStore>(_dir->path() + "/settings.ini");
        _navigation = std::make_unique<NavCustomizationController>(*_store);
    }
    void cleanup() {
        _navigation.reset();
        _store.reset();
        Get::reset();
    }

    // Each starting page highlights its own bar item and names its tab.
    void theStartingPageIsShownAndHighlighted_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tab");
        QTest::newRow("slot 0") << 0 << "navSlot0"
                                << "home";
        QTest::newRow("slot 1") << 1 << "navSlot1"
                                << "tables";
        QTest::newRow("restaurant panel") << 2 << "restaurantButton"
                                          << "restaurant";
        QTest::newRow("slot 2") << 3 << "navSlot2"
                                << "caixa";
        // Page 4 highlights navMenu but names the tab restaurant, the same one as page 2.
        QTest::newRow("menu's empty page") << 4 << "navMenu"
                                           << "restaurant";
        // There is no page 7, so the screen falls back to page 0 with its item and tab.
        QTest::newRow("out of range") << 7 << "navSlot0"
                                      << "home";
    }
    void theStartingPageIsShownAndHighlighted() {
        QFETCH(int, page);
        QFETCH(QString, item);
        QFETCH(QString, tab);
        DashboardScreen screen(page, *_navigation, recordingOptions(60'000));
        QCOMPARE(screen.currentTabId(), tab);
        QVERIFY(screen.currentPage());
        // Checks both directions: the expected item is selected and the other four are not.
        for (const char* other :
             {"navSlot0", "navSlot1", "restaurantButton", "navSlot2", "navMenu"})
            QCOMPARE(selected(screen, other), item == QLatin1String(other));
    }

    void theBarTapsSwitchPages() {
        DashboardScreen screen(0, *_navigation, recordingOptions(60'000));
        screen.findChild<QToolButton*>("navSlot2")->click();
        // Slot 2 is page 3, not 2, because the restaurant panel takes index 2 between the slots.
        QCOMPARE(screen.pageIndex(), 3);
        QCOMPARE(screen.currentTabId(), QStringLiteral("caixa"));
        screen.findChild<QToolButton*>("restaurantButton")->click();
        QCOMPARE(screen.pageIndex(), 2);
        QCOMPARE(screen.currentTabId(), QStringLiteral("restaurant"));
    }

    // A back action returns to page 0; on page 0 it only reminds, and the screen stays.
    void theBackActionGoesHomeThenReminds() {
        // Gives the reminder's key a known text to compare with.
        Messages::install({{QStringLiteral("pt-BR_BR"),
                            {{QStringLiteral("back_press_again_to_exit"),
                              QStringLiteral("Pressione voltar novamente para sair")}}}});
        RecordingSnackbarSink sink;
        // Starts away from page 0, so the first back action has a page to leave and gives no
        // reminder; the second finds page 0 and does.
        DashboardScreen screen(3, *_navigation, recordingOptions(60'000));
        screen.backAction();
        QCOMPARE(screen.pageIndex(), 0);
        QVERIFY(sink.custom.isEmpty());
        screen.backAction();
        QCOMPARE(screen.pageIndex(), 0);
        QCOMPARE(sink.custom.size(), 1);
        QCOMPARE(sink.custom.first().message,
                 QStringLiteral("Pressione voltar novamente para sair"));
        QVERIFY(!sink.custom.first().isError);
    }

    // Opening loads the tables, PIX and cash register at once; the first run waits a full
    // interval and then, being run 0 for an owner, takes every step.
    void theFirstRunComesOneIntervalAfterOpening() {
        // The loop does not run in the background, and the lifecycle state is shared by the whole
        // process, so the case sets the foreground itself.
        AppLifecycle::instance().handleLifecycleState(LifecycleState::resumed);
        // Half the interval, on a timer of the case's own started before the loop's: it falls
        // due first however late a busy machine runs both. The schedule itself is under test.
        std::optional<DashboardScreen> screen;
        const WhenDue halfTheInterval(150,
                                      [&] { return screen->refreshLoop().refreshTick() == 0; });
        // The check above needs the screen, yet its timer has to start first. The optional allows
        // both: the lambda refers to it, and it is filled here, well before the 150 ms are over.
        screen.emplace(0, *_navigation, recordingOptions(300));
        QTRY_COMPARE(_steps, QStringList({"tables", "pix", "caixa"}));
        QVERIFY(halfTheInterval.wait());
        QVERIFY2(halfTheInterval.held(), "the first run came before one interval");
        QTRY_VERIFY(screen->refreshLoop().refreshTick() == 1);
        // Skips the three loads made at opening. What follows is run 0 with its nine steps, so
        // tables, caixa and pix appear a second time.
        QTRY_COMPARE(_steps.mid(3),
                     QStringList({"orders", "waiter", "notifications", "heartbeat", "tables",
                                  "caixa", "profile", "pix", "printPoints"}));
    }
};

}  // namespace DashboardScreenTest

QTEST_MAIN(DashboardScreenTest::TestDashboardScreen)
#include "tst_dashboard_screen.moc"
