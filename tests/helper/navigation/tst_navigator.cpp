#include <QtTest>

#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/task_runner.h"

namespace NavigatorTest {

namespace {

// Records what the navigator asks its host to show; no widgets are involved.
class RecordingNavigatorHost final : public NavigatorHost {
public:
    void attach(const NavEntry& entry) override { log.append("+" + label(entry)); }
    void detach(const NavEntry& entry) override { log.append("-" + label(entry)); }

    static QString label(const NavEntry& e) {
        return e.route.isEmpty() ? QStringLiteral("view%1").arg(e.id) : e.route;
    }
    QStringList log;
};

QStringList routesOf(const Navigator& nav) {
    QStringList out;
    for (const auto& e : nav.entries()) out.append(e.route);
    return out;
}

}  // namespace

class TestNavigator : public QObject {
    Q_OBJECT

private:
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
                                       RouteHelper::requireInt(p, QStringLiteral("id"));
                                       return nullptr;
                                   });
    }
    void cleanup() { RouteHelper::clearRoutes(); }

    void pushReplaceAndReplaceAll() {
        RecordingNavigatorHost host;
        Navigator nav(&host);
        nav.offAllNamed(QStringLiteral("/splash?data=null"));
        nav.toNamed(QStringLiteral("/tables"));
        nav.toNamed(QStringLiteral("/main?page=cart"), QVariant(5));
        QCOMPARE(_lastParams.value(QStringLiteral("page")), QStringLiteral("cart"));
        QCOMPARE(_lastArgument, QVariant(5));
        QCOMPARE(routesOf(nav), (QStringList{"/splash?data=null", "/tables", "/main?page=cart"}));

        nav.offNamed(QStringLiteral("/profile"));
        QCOMPARE(routesOf(nav), (QStringList{"/splash?data=null", "/tables", "/profile"}));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/profile"));

        nav.offAllNamed(QStringLiteral("/sign-in"));
        QCOMPARE(routesOf(nav), QStringList{"/sign-in"});
        QCOMPARE(host.log, (QStringList{"+/splash?data=null", "+/tables", "+/main?page=cart",
                                        "-/main?page=cart", "+/profile", "-/profile", "-/tables",
                                        "-/splash?data=null", "+/sign-in"}));
    }

    void sameRouteDoesNothing() {
        RecordingNavigatorHost host;
        Navigator nav(&host);
        nav.offAllNamed(QStringLiteral("/main"));
        nav.toNamed(QStringLiteral("/tables"));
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
        QCOMPARE(host.log.last(), QStringLiteral("+/tables?x=1"));

        auto same = startTask(nav.toNamedForResult(QStringLiteral("/tables?x=1")));
        QVERIFY(same.done());
        QVERIFY(!same.result().isValid());
        QCOMPARE(nav.depth(), 1);
    }

    void pushedScreenReturnsItsResult() {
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
        QCOMPARE(seenRoute, QStringLiteral("/main"));
        QCOMPARE(routesOf(nav), (QStringList{"/main", "/tables"}));
    }

    void replacedOrClearedScreensGiveNoResult() {
        Navigator nav;
        nav.offAllNamed(QStringLiteral("/main"));
        auto replaced = startTask(nav.toNamedForResult(QStringLiteral("/profile")));
        nav.offNamed(QStringLiteral("/tables"));
        QVERIFY(replaced.wait());
        QVERIFY(!replaced.result().isValid());

        auto cleared = startTask(nav.toNamedForResult(QStringLiteral("/profile")));
        nav.offAllNamed(QStringLiteral("/sign-in"));
        QVERIFY(cleared.wait());
        QVERIFY(!cleared.result().isValid());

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
        QCOMPARE(made, 1);
        QCOMPARE(nav.depth(), 2);
        QCOMPARE(nav.entries().last().kind, ViewKind::dialog);
        QCOMPARE(nav.currentRoute(), QString());

        // A push from under a dialog is not the same route as the dialog's (none).
        nav.toNamed(QStringLiteral("/main"));
        QCOMPARE(nav.depth(), 3);
        nav.back();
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
        QCOMPARE(nav.depth(), 3);
        QVERIFY(!overlay.done());
    }

    void stackChangesAreAnnounced() {
        Navigator nav;
        QSignalSpy spy(&nav, &Navigator::stackChanged);
        nav.offAllNamed(QStringLiteral("/main"));
        nav.toNamed(QStringLiteral("/tables"));
        nav.toNamed(QStringLiteral("/tables"));
        nav.back();
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("/tables"));
        QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("/main"));
    }
};

}  // namespace NavigatorTest

QTEST_GUILESS_MAIN(NavigatorTest::TestNavigator)
#include "tst_navigator.moc"
