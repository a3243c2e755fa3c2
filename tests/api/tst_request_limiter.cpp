// The request limiter alone: the order in which waiters get in, the hand-over of a place to the
// first waiter (no request arriving meanwhile can take it), and what a priority request counts
// for. tst_api_client shows one waiter behind real requests; these cases need several, and
// moments in between that a real exchange cannot pin down.

#include <QtTest>

#include <memory>
#include <optional>

#include "api/request_limiter.h"
#include "support/event_loop.h"
#include "support/task_runner.h"

namespace RequestLimiterTest {

namespace {

// A request as the limiter sees it: it enters, notes its turn, and holds the place until the test
// lets it go.
struct Visitor {
    QString name;
    std::optional<RequestLimiter::Place> place;
};

QCoro::Task<> visit(RequestLimiter* limiter, bool priority, std::shared_ptr<Visitor> visitor,
                    QStringList* entered) {
    RequestLimiter::Place place = co_await limiter->enter(priority);
    entered->append(visitor->name);
    visitor->place = std::move(place);
}

}  // namespace

class TestRequestLimiter : public QObject {
    Q_OBJECT

    std::unique_ptr<RequestLimiter> _limiter;
    QStringList _entered;
    QList<std::shared_ptr<Visitor>> _visitors;
    QList<StartedTask<void>> _tasks;

    std::shared_ptr<Visitor> arrive(const QString& name, bool priority = false) {
        auto visitor = std::make_shared<Visitor>();
        visitor->name = name;
        _visitors.append(visitor);
        _tasks.append(startTask(visit(_limiter.get(), priority, visitor, &_entered)));
        return visitor;
    }
    // Lets the event loop hand over what was handed: a place passes through a queued call.
    static void settle() { EventLoop::runQueued(); }

private Q_SLOTS:
    void init() {
        _entered.clear();
        _limiter = std::make_unique<RequestLimiter>(2);
    }
    void cleanup() {
        // Every place goes back before the limiter does.
        for (auto& v : _visitors) v->place.reset();
        settle();
        for (auto& v : _visitors) v->place.reset();
        _visitors.clear();
        _tasks.clear();
        _limiter.reset();
    }

    void priorityPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("priority");
        QTest::newRow("charge") << "/api/v1/vendor/pinpdv/charge" << true;
        QTest::newRow("charge status") << "/api/v1/vendor/pinpdv/charge/42/status" << true;
        QTest::newRow("without the closing slash") << "/api/v1/vendor/pinpdv" << false;
        QTest::newRow("a longer name") << "/api/v1/vendor/pinpdvx/charge" << false;
        QTest::newRow("another case") << "/api/v1/vendor/PINPDV/charge" << false;
        QTest::newRow("ordinary") << "/api/v1/vendor/current-orders" << false;
    }
    void priorityPaths() {
        QFETCH(QString, path);
        QFETCH(bool, priority);
        QCOMPARE(RequestLimiter::isPriorityPath(path), priority);
    }

    void belowTheLimitAPlaceIsGivenAtOnce() {
        auto a = arrive("a");
        auto b = arrive("b");
        // Without a turn of the event loop.
        QCOMPARE(_entered, (QStringList{"a", "b"}));
        QCOMPARE(_limiter->running(), 2);
        QCOMPARE(_limiter->waiting(), 0);
        a->place.reset();
        QCOMPARE(_limiter->running(), 1);
        b->place.reset();
        QCOMPARE(_limiter->running(), 0);
    }

    void waitersGetInInTheOrderTheyCame() {
        auto a = arrive("a");
        auto b = arrive("b");
        arrive("c");
        arrive("d");
        arrive("e");
        settle();
        QCOMPARE(_entered, (QStringList{"a", "b"}));
        QCOMPARE(_limiter->waiting(), 3);
        // The second holder ends first: still the first waiter goes in.
        b->place.reset();
        settle();
        QCOMPARE(_entered, (QStringList{"a", "b", "c"}));
        a->place.reset();
        settle();
        QCOMPARE(_entered, (QStringList{"a", "b", "c", "d"}));
        _visitors[2]->place.reset();
        settle();
        QCOMPARE(_entered, (QStringList{"a", "b", "c", "d", "e"}));
        QCOMPARE(_limiter->running(), 2);
        QCOMPARE(_limiter->waiting(), 0);
    }

    void theFreedPlaceGoesToTheWaiterNotToANewcomer() {
        auto a = arrive("a");
        arrive("b");
        arrive("c");  // waits
        QCOMPARE(_limiter->waiting(), 1);
        a->place.reset();
        // Handed over: the count stays at the limit until c has got in.
        QCOMPARE(_limiter->running(), 2);
        QCOMPARE(_limiter->waiting(), 0);
        // d comes before c has resumed, and must queue behind it.
        arrive("d");
        QCOMPARE(_limiter->waiting(), 1);
        settle();
        QCOMPARE(_entered, (QStringList{"a", "b", "c"}));
        QCOMPARE(_limiter->running(), 2);
    }

    void aPriorityRequestPassesAtTheLimitAndCounts() {
        auto a = arrive("a");
        auto b = arrive("b");
        arrive("c");
        auto card = arrive("card", /*priority=*/true);
        QCOMPARE(_entered, (QStringList{"a", "b", "card"}));
        QCOMPARE(_limiter->running(), 3);
        QCOMPARE(_limiter->waiting(), 1);
        // Its end hands its place to the waiter like any other.
        card->place.reset();
        settle();
        QCOMPARE(_entered, (QStringList{"a", "b", "card", "c"}));
        QCOMPARE(_limiter->running(), 3);
        a->place.reset();
        b->place.reset();
        QCOMPARE(_limiter->running(), 1);
        _visitors[2]->place.reset();
        QCOMPARE(_limiter->running(), 0);
    }

    void aPlaceIsGivenBackOnceOnly() {
        auto a = arrive("a");
        RequestLimiter::Place moved = std::move(*a->place);
        QVERIFY(!a->place->holds());
        QVERIFY(moved.holds());
        a->place.reset();
        QCOMPARE(_limiter->running(), 1);
        moved.release();
        QVERIFY(!moved.holds());
        QCOMPARE(_limiter->running(), 0);
        moved.release();
        QCOMPARE(_limiter->running(), 0);
        // Assigning over a held place gives that one back.
        auto b = arrive("b");
        auto c = arrive("c");
        QCOMPARE(_limiter->running(), 2);
        *b->place = std::move(*c->place);
        QCOMPARE(_limiter->running(), 1);
    }
};

}  // namespace RequestLimiterTest

QTEST_GUILESS_MAIN(RequestLimiterTest::TestRequestLimiter)
#include "tst_request_limiter.moc"
