/*
 * Drives a Navigator through its public operations and checks the stack it leaves, the host calls
 * it makes and when an awaiting caller gets its result. Screens are null widgets: init() registers
 * builders that only record or check their parameters, so no GUI is needed. A result is followed
 * by wrapping the returned coroutine in startTask, changing the stack, then waiting on the task.
 * The route table in RouteHelper is shared, so it is cleared before and after each test. The
 * backUntil rows run against Navigator's own version and, through a forwarding wrapper, against
 * the interface's.
 */
#include <QtTest>

#include <vector>

#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/task_runner.h"

namespace NavigatorTest {

namespace {

// Records what the navigator asks its host to show; no widgets are involved.
class RecordingNavigatorHost final : public NavigatorHost {
public:
    // Both kinds of call go into one list, told apart by their sign, so a test can check their
    // order against each other.
    void attach(const NavEntry& entry) override { log.append("+" + label(entry)); }
    void detach(const NavEntry& entry) override { log.append("-" + label(entry)); }

    static QString label(const NavEntry& e) {
        // A view without a route is told by its id: id 7 is logged as "view7".
        return e.route.isEmpty() ? QStringLiteral("view%1").arg(e.id) : e.route;
    }
    QStringList log;
};

QStringList routesOf(const Navigator& nav) {
    QStringList out;
    // Bottom of the stack first; a view without a name gives an empty string, so positions still
    // match the entries.
    for (const auto& e : nav.entries()) out.append(e.route);
    return out;
}

// The stack with its views without a name labelled by their kind.
QStringList labelsOf(const Navigator& nav) {
    QStringList out;
    for (const auto& e : nav.entries()) {
        // The overlay has to be picked out by kind before the route is looked at, since it has no
        // route either and would be labelled a dialog.
        if (e.kind == ViewKind::overlay)
            out.append(QStringLiteral("overlay"));
        else if (e.route.isEmpty())
            out.append(QStringLiteral("dialog"));
        else
            out.append(e.route);
    }
    return out;
}

// A navigator that knows only the plain operations: backUntil is the interface's own, through
// back() one view at a time.
class PlainNavigator final : public NavigatorInterface {
public:
    // Keeps a reference only: the inner navigator must outlive the wrapper, and both act on the
    // same stack.
    explicit PlainNavigator(Navigator& inner) : _inner(inner) {}
    QString currentRoute() const override { return _inner.currentRoute(); }
    void toNamed(const QString& route, const QVariant& argument = {}) override {
        _inner.toNamed(route, argument);
    }
    QCoro::Task<QVariant> toNamedForResult(QString route, QVariant argument = {}) override {
        // Hands the inner task on without awaiting it, so the wrapper is no coroutine itself and
        // adds no suspension of its own.
        return _inner.toNamedForResult(std::move(route), std::move(argument));
    }
    void offNamed(const QString& route, const QVariant& argument = {}) override {
        _inner.offNamed(route, argument);
    }
    void offAllNamed(const QString& route, const QVariant& argument = {}) override {
        _inner.offAllNamed(route, argument);
    }
    void back(const QVariant& result = {}) override { _inner.back(result); }
    QCoro::Task<QVariant> showView(ViewKind kind, ViewFactory factory) override {
        return _inner.showView(kind, std::move(factory));
    }
    bool closeView(const QWidget* view, const QVariant& result = {}) override {
        return _inner.closeView(view, result);
    }
    int depth() const override { return _inner.depth(); }

private:
    Navigator& _inner;
};

}  // namespace

class TestNavigator : public QObject {
    Q_OBJECT

private:
    // Written whenever one of the five plain routes in init() is built and not reset between
    // tests, so a test has to navigate before it reads them.
    RouteParams _lastParams;
    QVariant _lastArgument;

private Q_SLOTS:
    void init() {
        RouteHelper::clearRoutes();
        for (const QString& path : {RouteHelper::splash, RouteHelper::tables, RouteHelper::signIn,
                                    RouteHelper::main, RouteHelper::profile}) {
            RouteHelper::registerRoute(path, [this](const RouteParams& p, const QVariant& arg) {
                _lastParams = p;
                _lastArgument = arg;
                return static_cast<QWidget*>(nullptr);
            });
        }
        RouteHelper::registerRoute(RouteHelper::orderDetails,
                                   [](const RouteParams& p, const QVariant&) -> QWidget* {
                                       // The one builder that checks a parameter; the
                                       // "/order-details?id=abc" case relies on it to have a
                                       // registered route whose screen cannot be built.
                                       RouteHelper::requireInt(p, QStringLiteral("id"));
                                       return nullptr;
                                   });
    }
    // The builders capture this, so they must not stay in the shared table once the test object is
    // gone.
    void cleanup() { RouteHelper::clearRoutes(); }

    void pushReplaceAndReplaceAll() {
        RecordingNavigatorHost host;
        Navigator nav(&host);
        nav.offAllNamed(QStringLiteral("/splash?data=null"));
        nav.toNamed(QStringLiteral("/tables"));
        nav.toNamed(QStringLiteral("/main?page=cart"), QVariant(5));
        // The builder gets the query already split into parameters, while the entry keeps the
        // whole string, as the next check on the routes shows.
        QCOMPARE(_lastParams.value(QStringLiteral("page")), QStringLiteral("cart"));
        QCOMPARE(_lastArgument, QVariant(5));
        QCOMPARE(routesOf(nav), (QStringList{"/splash?data=null", "/tables", "/main?page=cart"}));

        // Only the top entry is exchanged: the depth stays at three and the two below are
        // untouched.
        nav.offNamed(QStringLiteral("/profile"));
        QCOMPARE(routesOf(nav), (QStringList{"/splash?data=null", "/tables", "/profile"}));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/profile"));

        nav.offAllNamed(QStringLiteral("/sign-in"));
        QCOMPARE(routesOf(nav), QStringList{"/sign-in"});
        // Order matters here: a replacement detaches the old view before attaching the new one,
        // and clearing detaches from the top down before the new route goes on.
        QCOMPARE(host.log, (QStringList{"+/splash?data=null", "+/tables", "+/main?page=cart",
                                        "-/main?page=cart", "+/profile", "-/profile", "-/tables",
                                        "-/splash?data=null", "+/sign-in"}));
    }

    void sameRouteDoesNothing() {
        RecordingNavigatorHost host;
        Navigator nav(&host);
        nav.offAllNamed(QStringLiteral("/main"));
        nav.toNamed(QStringLiteral("/tables"));
        // This push and the replacement after it both name the route already on top, so neither
        // reaches the host and the log stays at the two attaches made so far.
        nav.toNamed(QStringLiteral("/tables"));
        nav.offNamed(QStringLiteral("/tables"));
        QCOMPARE(routesOf(nav), (QStringList{"/main", "/tables"}));
        QCOMPARE(host.log.size(), 2);

        // The query is part of the route string: another page of the same path is pushed.
        nav.toNamed(QStringLiteral("/tables?x=1"));
        QCOMPARE(nav.depth(), 3);

        // Clearing the stack always opens the route, even the current one.
        nav.offAllNamed(QStringLiteral("/tables?x=1"));
        QCOMPARE(routesOf(nav), QStringList{"/tables?x=1"});
        // The last entry is an attach, so the route was opened anew and not merely left standing
        // while the others went.
        QCOMPARE(host.log.last(), QStringLiteral("+/tables?x=1"));

        // With the route already on top no view is added whose closing could bring a result, so
        // the task ends at once with an invalid QVariant instead of leaving its caller waiting.
        auto same = startTask(nav.toNamedForResult(QStringLiteral("/tables?x=1")));
        QVERIFY(same.done());
        QVERIFY(!same.result().isValid());
        QCOMPARE(nav.depth(), 1);
    }

    void pushedScreenReturnsItsResult() {
        // No host is given: the stack and the results work without one.
        Navigator nav;
        nav.offAllNamed(QStringLiteral("/main"));
        auto pending = startTask(nav.toNamedForResult(QStringLiteral("/profile")));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/profile"));
        QVERIFY(!pending.done());
        nav.back(QVariant(QStringLiteral("salvo")));
        QVERIFY(pending.wait());
        QCOMPARE(pending.result(), QVariant(QStringLiteral("salvo")));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/main"));
    }

    // The awaiting caller resumes once the stack is settled, so navigating from there works.
    void callerResumesOnSettledStack() {
        Navigator nav;
        nav.offAllNamed(QStringLiteral("/main"));
        QString seenRoute;
        // The closure is kept in a variable because a coroutine lambda reads its captures from the
        // closure object, not from its own frame; a temporary one would be gone when the body
        // resumes after co_await.
        auto flow = [&]() -> QCoro::Task<bool> {
            const QVariant r = co_await nav.toNamedForResult(QStringLiteral("/profile"));
            seenRoute = nav.currentRoute();
            nav.toNamed(QStringLiteral("/tables"));
            co_return r.toBool();
        };
        auto started = startTask(flow());
        nav.back(true);
        QVERIFY(started.wait());
        QVERIFY(started.result());
        // Read on resumption: "/profile" is already off the stack, so the push made from inside
        // the caller lands directly on "/main".
        QCOMPARE(seenRoute, QStringLiteral("/main"));
        QCOMPARE(routesOf(nav), (QStringList{"/main", "/tables"}));
    }

    void replacedOrClearedScreensGiveNoResult() {
        Navigator nav;
        nav.offAllNamed(QStringLiteral("/main"));
        auto replaced = startTask(nav.toNamedForResult(QStringLiteral("/profile")));
        nav.offNamed(QStringLiteral("/tables"));
        QVERIFY(replaced.wait());
        // An invalid QVariant tells the caller that the view went away without an answer; it still
        // resumes, so its code must cope with that.
        QVERIFY(!replaced.result().isValid());

        auto cleared = startTask(nav.toNamedForResult(QStringLiteral("/profile")));
        nav.offAllNamed(QStringLiteral("/sign-in"));
        QVERIFY(cleared.wait());
        QVERIFY(!cleared.result().isValid());

        // Stands outside the block so that the task outlives its navigator, and is optional
        // because it can only be made once that navigator exists. Destroying a navigator must
        // release the callers still waiting on it.
        std::optional<StartedTask<QVariant>> orphan;
        {
            Navigator shortLived;
            shortLived.offAllNamed(QStringLiteral("/main"));
            orphan.emplace(shortLived.toNamedForResult(QStringLiteral("/tables")));
        }
        QVERIFY(orphan->wait());
    }

    void backKeepsTheLastPage() {
        Navigator nav;
        // On an empty stack back() does nothing, and below it leaves a lone entry in place, so
        // going back never empties a stack that has a page.
        nav.back();
        QCOMPARE(nav.depth(), 0);
        nav.offAllNamed(QStringLiteral("/main"));
        nav.back();
        QCOMPARE(routesOf(nav), QStringList{"/main"});
    }

    void unknownOrUnbuildableRouteShowsTheEmptyPage() {
        Navigator nav;
        nav.offAllNamed(QStringLiteral("/does-not-exist?x=1"));
        nav.toNamed(QStringLiteral("/order-details?id=abc"));
        nav.toNamed(QStringLiteral("/tables"));
        const auto entries = nav.entries();
        QCOMPARE(entries.size(), 3);
        // An unregistered route still takes its place on the stack, marked as not known, with its
        // path parted from the query.
        QVERIFY(!entries[0].known);
        QCOMPARE(entries[0].match.path, QStringLiteral("/does-not-exist"));
        QVERIFY(entries[1].known);  // its screen could not be built from "abc"
        QVERIFY(entries[1].view == nullptr);
        QVERIFY(entries[2].known);
    }

    void viewsWithoutNameStandOnTheSameStack() {
        RecordingNavigatorHost host;
        Navigator nav(&host);
        nav.offAllNamed(QStringLiteral("/main"));
        int made = 0;
        auto dialog = startTask(nav.showView(ViewKind::dialog, [&made]() -> QWidget* {
            ++made;
            return nullptr;
        }));
        // The factory has run exactly once by the time startTask returns; nothing has to be
        // awaited for the view to be on the stack.
        QCOMPARE(made, 1);
        QCOMPARE(nav.depth(), 2);
        QCOMPARE(nav.entries().last().kind, ViewKind::dialog);
        // The current route is that of the top entry alone, so it is empty here although "/main"
        // lies beneath.
        QCOMPARE(nav.currentRoute(), QString());

        // A push from under a dialog is not the same route as the dialog's (none).
        nav.toNamed(QStringLiteral("/main"));
        // The same-route check looks only at the top entry, so "/main" is pushed although it also
        // stands at the bottom.
        QCOMPARE(nav.depth(), 3);
        nav.back();
        // Runs what is queued before looking, so that a dialog caller resumed by mistake would
        // have shown itself.
        EventLoop::runQueued();
        QVERIFY(!dialog.done());
        nav.back(42);
        QVERIFY(dialog.wait());
        QCOMPARE(dialog.result(), QVariant(42));
        QCOMPARE(nav.depth(), 1);
    }

    void closingOneParticularView() {
        Navigator nav;
        nav.offAllNamed(QStringLiteral("/main"));
        auto overlay = startTask(nav.showView(ViewKind::overlay, [] { return nullptr; }));
        nav.toNamed(QStringLiteral("/tables"));
        // Views are told apart by their widget; entries without one cannot be closed this way.
        QVERIFY(!nav.closeView(nullptr));
        // The refused call leaves all three entries in place, and the overlay's caller goes on
        // waiting.
        QCOMPARE(nav.depth(), 3);
        QVERIFY(!overlay.done());
    }

    void backUntilARoute_data() {
        // stack is written bottom first, with "dialog" and "overlay" standing for views without a
        // name; plain picks the wrapper, and left is what has to remain.
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QStringList>("left");
        // The summary path occurs twice, at index 2 with a query and on top without one. Going
        // back to it must find the top one, so that row expects the whole stack to remain.
        const QStringList counts{"/main", "/stock-balance", "/stock-balance-summary?id=3",
                                 "/stock-balance-create?id=3", "/stock-balance-summary"};
        // The rows in this loop are made once for each way of going back, so both must leave the
        // same stack.
        for (const bool plain : {false, true}) {
            const QByteArray how = plain ? " (one view at a time)" : "";
            QTest::newRow("the views above the route" + how)
                << counts << "/stock-balance" << plain << QStringList{"/main", "/stock-balance"};
            QTest::newRow("the topmost of that path, its query aside" + how)
                << counts << "/stock-balance-summary" << plain
                << QStringList{"/main", "/stock-balance", "/stock-balance-summary?id=3",
                               "/stock-balance-create?id=3", "/stock-balance-summary"};
            QTest::newRow("a dialog above goes too" + how)
                << QStringList{"/main", "/stock-balance", "/stock-balance-create", "dialog"}
                << "/stock-balance" << plain << QStringList{"/main", "/stock-balance"};
            QTest::newRow("no view of that path: down to the first page" + how)
                << QStringList{"/main", "/tables", "/profile"} << "/stock-balance" << plain
                << QStringList{"/main"};
            QTest::newRow("the route on top: nothing closes" + how)
                << QStringList{"/main", "/stock-balance"} << "/stock-balance" << plain
                << QStringList{"/main", "/stock-balance"};
        }
        // An overlay floats above every screen and stays; the one-at-a-time way stops at it.
        QTest::newRow("an overlay stays")
            << QStringList{"/main", "/stock-balance", "overlay", "/stock-balance-create"}
            << "/stock-balance" << false << QStringList{"/main", "/stock-balance", "overlay"};
    }
    void backUntilARoute() {
        QFETCH(QStringList, stack);
        QFETCH(QString, path);
        QFETCH(bool, plain);
        QFETCH(QStringList, left);
        Navigator nav;
        PlainNavigator plainNav(nav);
        // The cast gives both branches a common type. Either way it is nav's stack that changes,
        // so the checks below read nav directly.
        NavigatorInterface& used = plain ? static_cast<NavigatorInterface&>(plainNav) : nav;
        nav.offAllNamed(stack.first());
        // The first page is opened without a caller, so waiting[i] belongs to stack[i + 1].
        std::vector<StartedTask<QVariant>> waiting;
        for (const QString& view : stack.mid(1)) {
            if (view == QLatin1String("dialog"))
                waiting.emplace_back(nav.showView(ViewKind::dialog, [] { return nullptr; }));
            else if (view == QLatin1String("overlay"))
                waiting.emplace_back(nav.showView(ViewKind::overlay, [] { return nullptr; }));
            else
                waiting.emplace_back(nav.toNamedForResult(view));
        }
        used.backUntil(path);
        EventLoop::runQueued();
        QCOMPARE(labelsOf(nav), left);
        // Each view closed hands its caller no result; the ones left are still awaited.
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            // Every row closes views from the top only, so the view at stack[i + 1] is gone when i
            // + 1 reaches left.size(). With four views and two left, i = 0 is still awaited while
            // 1 and 2 are closed.
            const bool closed = int(i) + 1 >= left.size();
            QCOMPARE(waiting[i].done(), closed);
            if (closed) QVERIFY(!waiting[i].result().isValid());
        }
    }

    // The callers of the views closed at once resume on the settled stack.
    void backUntilHandsTheResultsOutOnceSettled() {
        Navigator nav;
        // Navigation::backUntil is given no navigator, so nav is lent out as the interface for
        // this test. Declared after nav, the lease ends before nav is destroyed.
        const Get::Lease lease = Get::lend<NavigatorInterface>(nav);
        QSignalSpy spy(&nav, &Navigator::stackChanged);
        nav.offAllNamed(QStringLiteral("/main"));
        nav.toNamed(QStringLiteral("/stock-balance"));
        QStringList seen;
        // The route is taken by value so that the coroutine frame owns it; a reference to the
        // caller's temporary would dangle after the first suspension.
        auto flow = [&](QString route) -> QCoro::Task<bool> {
            co_await nav.toNamedForResult(route);
            seen.append(nav.currentRoute());
            co_return true;
        };
        auto summary = startTask(flow(QStringLiteral("/stock-balance-summary?id=3")));
        auto entry = startTask(flow(QStringLiteral("/stock-balance-create?id=3")));
        const qsizetype before = spy.size();
        Navigation::backUntil(QStringLiteral("/stock-balance"));
        QVERIFY(summary.wait());
        QVERIFY(entry.wait());
        // A caller resumed between the two closings would have seen "/stock-balance-summary?id=3"
        // instead.
        QCOMPARE(seen, (QStringList{"/stock-balance", "/stock-balance"}));
        // Two views close but the signal comes once, for the stack as it ends up.
        QCOMPARE(spy.size(), before + 1);
    }

    void stackChangesAreAnnounced() {
        Navigator nav;
        QSignalSpy spy(&nav, &Navigator::stackChanged);
        nav.offAllNamed(QStringLiteral("/main"));
        nav.toNamed(QStringLiteral("/tables"));
        nav.toNamed(QStringLiteral("/tables"));
        nav.back();
        // Four calls, three signals: pushing the route already on top changes nothing and is not
        // announced.
        QCOMPARE(spy.size(), 3);
        // The signal carries the route that is current after the change, so going back announces
        // the page uncovered.
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("/tables"));
        QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("/main"));
    }
};

}  // namespace NavigatorTest

// Runs on a QCoreApplication, under which no QWidget may be created; builders and factories here
// have to keep returning null.
QTEST_GUILESS_MAIN(NavigatorTest::TestNavigator)
#include "tst_navigator.moc"
