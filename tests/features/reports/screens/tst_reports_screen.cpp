/*
 * Drives the reports hub from its controller up to the page a tap opens: which cards a viewer
 * gets, how reorder mode changes them, and what a drop writes to the store. The tests build a
 * Fixture, open a ReportsScreen on it through a HostedNavigator and read the cards back from the
 * screen's column. The fiscal answer comes in after the page has opened and decides whether the
 * fiscal card is there, so checks on the full card list wait for it. The saved order lives in the
 * fixture's store under a key that carries the profile id, and that is how one visit hands its
 * order to the next.
 */
#include <QtTest>

#include <QLabel>
#include <QToolButton>

#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "features/reports/controllers/reports_hub_controller.h"
#include "features/reports/domain/repositories/reports_order_repository.h"
#include "features/reports/screens/reports_screen.h"
#include "features/reports/widgets/report_card_column.h"
#include "features/reports/widgets/report_card_widget.h"
#include "support/api_fixture.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace ReportsScreenTest {

namespace {

// With this answer an unrestricted viewer gets nine cards, "fiscal" among them; the answer below
// leaves eight.
const char* const withDocuments = R"({"data":[{"id":1}],"resumo":{"qtd_saida":1}})";
const char* const withoutDocuments = R"({"data":[],"resumo":{"qtd_saida":0}})";

// The hub over the real fiscal service against the double; the viewer is the test's to choose.
struct Fixture {
    // The members are set up in the order they are declared, so api has to come first: the fiscal
    // repository takes its client and the order repository its store.
    explicit Fixture(const char* fiscalAnswer)
        : api(ApiFixture::heldAnswerOptions()),
          fiscalRepository(api.client()),
          fiscal(fiscalRepository),
          orders(api.store()) {
        // The answer is scripted before the hub is built, so a request finds it however early the
        // hub sends it.
        api.backend().respond("GET", AppConstants::fiscalReportUri,
                              ScriptedResponse::json(200, Json::parse(fiscalAnswer)));
        ReportsHubDeps deps;
        deps.fiscal = [this]() -> FiscalReportServiceInterface* { return &fiscal; };
        // Profile 7 is where the "u7" at the end of the stored key "reports_order_v1_u7" comes
        // from.
        deps.profileId = [] { return std::optional<qint64>(7); };
        deps.userToken = [] { return QStringLiteral("token"); };
        // Reads the flag when the hub asks, not when the fixture is built. A test can therefore
        // set restricted after construction, but has to do it before it opens the screen.
        deps.restrictedViewer = [this] { return restricted; };
        hub = std::make_unique<ReportsHubController>(orders, std::move(deps));
    }

    // Destruction runs from the bottom up: the hub goes first, while the order repository, the
    // fiscal service and the api it works with still stand. Keep hub last and api ahead of what is
    // built on it.
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    FiscalReportRepository fiscalRepository;
    FiscalReportService fiscal;
    ReportsOrderRepository orders;
    bool restricted = false;
    std::unique_ptr<ReportsHubController> hub;
};

// Reads the keys from the card widgets, so the result is what the column holds now and not what
// the controller plans. After a change that rebuilds the cards, callers have to retry until the
// new ones are in.
QStringList shownKeys(const ReportsScreen& screen) {
    QStringList keys;
    for (ReportCardWidget* card : screen.column()->cards()) keys << card->definition().key;
    return keys;
}

// Opens the hub as a page over the navigator's first one.
ReportsScreen* openHub(HostedNavigator& nav, Fixture& f) {
    // The builder captures the plain controller pointer by value, so it does not hang on this
    // function's locals. The fixture must still outlive the page, which is why tests declare it
    // before the navigator.
    ReportsHubController* hub = f.hub.get();
    return nav.open<ReportsScreen>(ViewKind::page, [hub] { return new ReportsScreen(*hub); });
}

// Drags a card by its handle until its middle stands `places` cards further down (or up), and
// lets it go there. The pointer's path is fixed in the column: the handle moves with the card.
void dragCard(ReportsScreen& screen, int from, double places) {
    // The cards of a rebuild are laid out in the next turn.
    EventLoop::runQueued();
    ReportCardColumn* column = screen.column();
    ReportCardWidget* card = column->cards().at(from);
    QWidget* handle = card->dragHandle();
    // A card has its handle in reorder mode, so toggleReordering must have run first. A failed
    // QVERIFY leaves only this helper; the calling test carries on to its own checks.
    QVERIFY(handle);
    const QPoint grab = handle->mapTo(column, handle->rect().center());
    // One place is a card's height plus the gap below it, which takes the cards to be of equal
    // height.
    const int step = card->height() + ReportCardColumn::spacing;
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFrom(column, grab));
    QPoint at = grab;
    for (int i = 1; i <= 4; ++i) {
        // Four moves, each a quarter further on. With a step of 100 and 1.2 places the pointer
        // stands 30, 60, 90 and 120 below the grab point; a negative places gives the same path
        // upwards.
        at = grab + QPoint(0, int(step * places * i / 4));
        QTest::mouseMove(handle, handle->mapFrom(column, at));
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFrom(column, at));
    // Lets the work queued by the drop finish, so the caller sees the column after it.
    EventLoop::runQueued();
}

}  // namespace

class TestReportsScreen final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // Runs after each data row as well, so a dark row cannot leave its theme to the next test.
    void cleanup() { TestTheme::apply(false); }

    void eachUserSeesHisCards_data() {
        QTest::addColumn<QByteArray>("fiscalAnswer");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QStringList>("keys");
        // This row also fixes the default order of all nine cards, which the drag tests below
        // build on.
        QTest::newRow("the owner of a restaurant with fiscal documents")
            << QByteArray(withDocuments) << false
            << QStringList{"transactions", "fiscal",   "orders",         "expenses",  "taxes",
                           "food",         "campaign", "authorizations", "print_jobs"};
        QTest::newRow("an employee with the report module, no fiscal documents")
            << QByteArray(withoutDocuments) << false
            << QStringList{"transactions", "orders",   "expenses",       "taxes",
                           "food",         "campaign", "authorizations", "print_jobs"};
        // The back end does answer with documents here, so the fiscal card is missing because of
        // the restriction and not for want of data.
        QTest::newRow("a restricted viewer")
            << QByteArray(withDocuments) << true
            << QStringList{"transactions", "orders", "authorizations", "print_jobs"};
    }
    void eachUserSeesHisCards() {
        QFETCH(QByteArray, fiscalAnswer);
        QFETCH(bool, restricted);
        QFETCH(QStringList, keys);
        Fixture f(fiscalAnswer.constData());
        QVERIFY(f.api.ready());
        f.restricted = restricted;
        HostedNavigator nav(QSize(420, 900));
        QVERIFY(nav.exposed());
        ReportsScreen* hub = openHub(nav, f);
        QVERIFY(hub);
        // The optional stays empty until the fiscal answer is in; a value of false counts as an
        // answer too. The cards may follow a little later, hence the second wait.
        QTRY_VERIFY(f.hub->hasFiscalDocs().has_value());
        QTRY_COMPARE(shownKeys(*hub), keys);
        QCOMPARE(hub->column()->cards().first()->findChild<QLabel*>("reportCardTitle")->text(),
                 QStringLiteral("Relatório de Transações"));
        QVERIFY(f.api.settle());
    }

    void theHubInBothModesAtTwoWidths_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light, narrow") << false << 420;
        QTest::newRow("light, wide") << false << 1100;
        QTest::newRow("dark, narrow") << true << 420;
        QTest::newRow("dark, wide") << true << 1100;
    }
    void theHubInBothModesAtTwoWidths() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        TestTheme::apply(dark);
        Fixture f(withDocuments);
        QVERIFY(f.api.ready());
        HostedNavigator nav(QSize(width, 860));
        QVERIFY(nav.exposed());
        ReportsScreen* hub = openHub(nav, f);
        // The ninth card is the fiscal one, so this wait covers both the answer and the rebuild
        // that follows it.
        QTRY_COMPARE(hub->column()->cards().size(), 9);
        auto* mode = hub->findChild<QToolButton*>("reportsReorderButton");
        auto* hint = hub->findChild<QLabel*>("reportsReorderHint");
        QCOMPARE(mode->toolTip(), QStringLiteral("Reordenar"));
        QVERIFY(!hint->isVisible());
        QVERIFY(hub->column()->cards().first()->findChild<QLabel*>("reportCardChevron"));
        EventLoop::runQueued();
        // Each row gets a file name of its own, such as "reports_hub_dark_420", with "_reorder"
        // added for the second picture.
        const QString name =
            QStringLiteral("reports_hub_%1_%2").arg(dark ? "dark" : "light").arg(width);
        QVERIFY(Screenshot::save(nav.host(), name));

        QTest::mouseClick(mode, Qt::LeftButton);
        QCOMPARE(mode->toolTip(), QStringLiteral("Concluir"));
        QTRY_VERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Arraste os relatórios para mudar a ordem. Toque em "
                                              "✓ para concluir."));
        // The first card is looked up afresh on each try, because switching the mode may replace
        // the card widgets. The handle and the chevron exclude each other: a card shows one or the
        // other.
        QTRY_VERIFY(hub->column()->cards().first()->dragHandle());
        QVERIFY(!hub->column()->cards().first()->findChild<QLabel*>("reportCardChevron"));
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(nav.host(), name + QStringLiteral("_reorder")));

        // Ending the mode saves nothing: only a drop does.
        QTest::mouseClick(mode, Qt::LeftButton);
        QVERIFY(!hub->isReordering());
        QVERIFY(!f.api.store().contains(f.hub->orderKey()));
        QVERIFY(f.api.settle());
    }

    // A drop saves at once; the next visit shows the saved order.
    void aDragMovesACardAndEveryDropSaves() {
        Fixture f(withoutDocuments);
        QVERIFY(f.api.ready());
        HostedNavigator nav(QSize(480, 900));
        QVERIFY(nav.exposed());
        ReportsScreen* hub = openHub(nav, f);
        QTRY_VERIFY(f.hub->hasFiscalDocs().has_value());
        // Settling first keeps a late answer from rebuilding the cards in the middle of the drag.
        QVERIFY(f.api.settle());
        EventLoop::runQueued();
        hub->toggleReordering();
        QVERIFY(hub->column()->cards().first()->dragHandle());

        // The first card goes 1.2 places down: it passes one neighbour, and the remaining 0.2 is
        // too little to pass another. So "transactions" lands at index 1, behind "orders".
        dragCard(*hub, 0, 1.2);
        // Nine keys are saved although eight cards are shown: "fiscal" has no card here and goes
        // behind the visible ones, which is why the comparison with the screen takes the first
        // eight only.
        const QStringList once{"orders",   "transactions",   "expenses",   "taxes", "food",
                               "campaign", "authorizations", "print_jobs", "fiscal"};
        QCOMPARE(hub->order(), once);
        QCOMPARE(f.api.store().getStringList(QStringLiteral("reports_order_v1_u7")),
                 std::optional<QStringList>(once));
        QTRY_COMPARE(shownKeys(*hub), once.mid(0, 8));

        // From index 7, 4.4 places up passes four cards (authorizations, campaign, food, taxes)
        // and stops at index 3, right behind "expenses".
        dragCard(*hub, 7, -4.4);
        QCOMPARE(shownKeys(*hub).mid(3, 2), (QStringList{"print_jobs", "taxes"}));
        QCOMPARE(f.api.store().getStringList(QStringLiteral("reports_order_v1_u7"))->mid(3, 2),
                 (QStringList{"print_jobs", "taxes"}));

        // A tap in reorder mode opens nothing.
        const int depth = nav.navigator().depth();
        QTest::mouseClick(hub->column()->cards().at(1), Qt::LeftButton);
        EventLoop::runQueued();
        QCOMPARE(nav.navigator().depth(), depth);

        // Going back leaves the page, and openHub builds a new screen on the same controller and
        // store. Its first five cards must show the result of both drags.
        nav.navigator().back();
        ReportsScreen* again = openHub(nav, f);
        QTRY_COMPARE(shownKeys(*again).mid(0, 5),
                     (QStringList{"orders", "transactions", "expenses", "print_jobs", "taxes"}));
        QVERIFY(f.api.settle());
    }

    // A restricted viewer's drag stores his four cards first and the others after them.
    void aRestrictedViewersDragKeepsTheHiddenCardsLast() {
        Fixture f(withDocuments);
        QVERIFY(f.api.ready());
        f.restricted = true;
        HostedNavigator nav(QSize(480, 900));
        QVERIFY(nav.exposed());
        ReportsScreen* hub = openHub(nav, f);
        QTRY_VERIFY(f.hub->hasFiscalDocs().has_value());
        QVERIFY(f.api.settle());
        EventLoop::runQueued();
        hub->toggleReordering();
        // His cards are transactions, orders, authorizations and print_jobs. Moving the last one
        // 3.3 places up brings it to the top, and the five hidden keys follow in their default
        // order.
        dragCard(*hub, 3, -3.3);
        QCOMPARE(f.api.store().getStringList(QStringLiteral("reports_order_v1_u7")),
                 std::optional<QStringList>(QStringList{"print_jobs", "transactions", "orders",
                                                        "authorizations", "fiscal", "expenses",
                                                        "taxes", "food", "campaign"}));
        QVERIFY(f.api.settle());
    }

    void aTapOpensTheReportOnTopOfTheHub() {
        Fixture f(withoutDocuments);
        QVERIFY(f.api.ready());
        // Stored before the screen opens. "gone" belongs to no card and is skipped, and the keys
        // the list does not name follow in default order, so the hub starts with print_jobs, food,
        // transactions.
        f.api.store().setStringList(QStringLiteral("reports_order_v1_u7"),
                                    {"print_jobs", "gone", "food"});
        HostedNavigator nav(QSize(480, 900));
        QVERIFY(nav.exposed());
        ReportsScreen* hub = openHub(nav, f);
        QCOMPARE(shownKeys(*hub).mid(0, 3), (QStringList{"print_jobs", "food", "transactions"}));
        QTest::mouseClick(hub->column()->cards().first(), Qt::LeftButton);
        QTRY_COMPARE(nav.navigator().currentRoute(), QStringLiteral("/print-job-report"));
        nav.navigator().back();
        // The very same screen object must come back: the report was opened over the hub, not in
        // its place.
        QTRY_COMPARE(nav.top<ReportsScreen>(), hub);
        QVERIFY(f.api.settle());
    }
};

}  // namespace ReportsScreenTest

// QTEST_MAIN creates the application object the widgets need. The .moc include below it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ReportsScreenTest::TestReportsScreen)
#include "tst_reports_screen.moc"
