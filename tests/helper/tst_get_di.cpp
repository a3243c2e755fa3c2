/*
 * Checks the Get registry: lazy and immediate registration, aliases, leases, the creation log and
 * creation by start stage. Get keeps its registrations in static state that the tests share, so
 * cleanup() empties it after each one. The fixture types count constructions and destructions,
 * which shows when an object is made and that it dies once. Two further tests use the event loop,
 * for the merged change signals of Controller and for the logging of failed detached tasks.
 */
#include <QtTest>

#include "common/controller.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "support/event_loop.h"
#include "util/app_logger.h"

#include <qcoro/qcorotimer.h>

namespace GetDiTest {

namespace {

struct ServiceInterface {
    virtual ~ServiceInterface() = default;
    virtual int answer() const = 0;
};
// The counters are shared by all instances and by the tests, so a test sets the one it reads to
// zero first and then counts from there.
struct Service final : ServiceInterface {
    explicit Service(int v) : value(v) { ++created; }
    ~Service() override { ++destroyed; }
    int answer() const override { return value; }
    int value;
    static inline int created = 0;
    static inline int destroyed = 0;
};
// Holds a plain reference, so the service must outlive it. Its factories obtain the service by a
// lookup, which makes the service come into being first.
struct Consumer final {
    explicit Consumer(ServiceInterface& s) : service(s) {}
    ServiceInterface& service;
};

// Makes notify() callable from the tests.
class Counter final : public Controller {
public:
    void bump() { notify(); }
};

}  // namespace

class TestGetDi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function, even a failed one, so no registration leaks
    // into the next.
    void cleanup() { Get::reset(); }

    void lazyIsCreatedOnFirstLookupOnce() {
        Service::created = 0;
        Get::lazyPut<ServiceInterface>([] { return std::make_shared<Service>(7); });
        QCOMPARE(Service::created, 0);
        // A type counts as registered before its object exists.
        QVERIFY(Get::isRegistered<ServiceInterface>());
        ServiceInterface& a = Get::find<ServiceInterface>();
        ServiceInterface& b = Get::find<ServiceInterface>();
        QCOMPARE(&a, &b);
        QCOMPARE(a.answer(), 7);
        QCOMPARE(Service::created, 1);
    }

    void putCreatesAtOnceAndFactoriesMayLookUp() {
        Service::created = 0;
        Get::putNew<Service>(3);
        QCOMPARE(Service::created, 1);
        // This factory calls find() while an outer find() is running, so the registry has to allow
        // nested lookups.
        Get::lazyPut<Consumer>([] { return std::make_shared<Consumer>(Get::find<Service>()); });
        QCOMPARE(Get::find<Consumer>().service.answer(), 3);
    }

    void tryFindAnswersNullForUnregistered() {
        QCOMPARE(Get::tryFind<Service>(), nullptr);
        // The same miss that gives null from tryFind() is an exception from find().
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Get::find<Service>());
    }

    void resetDestroysEverything() {
        Service::destroyed = 0;
        Get::putNew<Service>(1);
        Get::lazyPut<ServiceInterface>([] { return std::make_shared<Service>(2); });
        // Without this lookup the lazy factory would never run, and only one Service would be
        // destroyed instead of two.
        Get::find<ServiceInterface>();
        Get::reset();
        QCOMPARE(Service::destroyed, 2);
        QCOMPARE(Get::tryFind<Service>(), nullptr);
    }

    void anAliasAnswersTheOneInstanceAndCreatesItOnce() {
        Service::created = 0;
        Get::lazyPut<Service>([] { return std::make_shared<Service>(5); });
        Get::alias<ServiceInterface, Service>();
        QCOMPARE(Service::created, 0);
        ServiceInterface& viaAlias = Get::find<ServiceInterface>();
        QCOMPARE(Service::created, 1);
        // The cast brings both sides to the same pointer type, so the comparison is about
        // identity: one object under two types.
        QCOMPARE(&viaAlias, static_cast<ServiceInterface*>(&Get::find<Service>()));
        QCOMPARE(Service::created, 1);
        Service::destroyed = 0;
        Get::reset();
        // One destruction, although the object was reachable under two types.
        QCOMPARE(Service::destroyed, 1);
    }

    void anAliasOfNothingIsNothing() {
        // The alias may be made before its target is registered, because the target is resolved at
        // each lookup and not when the alias is made.
        Get::alias<ServiceInterface, Service>();
        QCOMPARE(Get::tryFind<ServiceInterface>(), nullptr);
        // Registered later, the implementation is found through the alias after all.
        Get::putNew<Service>(9);
        QCOMPARE(Get::find<ServiceInterface>().answer(), 9);
    }

    void aLeaseShadowsAndGivesBackWhatItCovered() {
        Service owned(1);
        Service lent(2);
        // Sharing with an empty owner gives a pointer that owns nothing, so dropping the
        // registration does not delete the object on the stack.
        Get::put<ServiceInterface>(
            std::shared_ptr<ServiceInterface>(std::shared_ptr<void>(), &owned));
        {
            // Each lease covers the previous answer and its destructor uncovers it again, so the
            // lookups read 2, 3, 2 and finally 1.
            Get::Lease outer = Get::lend<ServiceInterface>(lent);
            QCOMPARE(Get::find<ServiceInterface>().answer(), 2);
            Service inner(3);
            {
                Get::Lease nested = Get::lend<ServiceInterface>(inner);
                QCOMPARE(Get::find<ServiceInterface>().answer(), 3);
            }
            QCOMPARE(Get::find<ServiceInterface>().answer(), 2);
        }
        QCOMPARE(Get::find<ServiceInterface>().answer(), 1);

        // Nothing under it: the type is unregistered again.
        Get::reset();
        { Get::Lease only = Get::lend<ServiceInterface>(lent); }
        QCOMPARE(Get::tryFind<ServiceInterface>(), nullptr);
    }

    void aLeaseNeverRestoresAcrossAReset() {
        Service lent(2);
        Get::put<ServiceInterface>(std::make_shared<Service>(1));
        Get::Lease lease = Get::lend<ServiceInterface>(lent);
        Get::reset();
        // The reset already dropped the covered registration; releasing afterwards must not bring
        // Service(1) back.
        lease.release();
        QCOMPARE(Get::tryFind<ServiceInterface>(), nullptr);
    }

    void aLaterRegistrationOutlivesTheLease() {
        Service lent(2);
        Get::Lease lease = Get::lend<ServiceInterface>(lent);
        Get::put<ServiceInterface>(std::make_shared<Service>(4));
        // The put replaced the lent object, so the release finds something newer than its own
        // entry and leaves it alone.
        lease.release();
        QCOMPARE(Get::find<ServiceInterface>().answer(), 4);
    }

    // Tests read the order of creation: a lookup records what it creates, put what it is given,
    // an alias or a lease nothing of their own; a reset starts the record again.
    void theCreationLogFollowsWhatComesIntoBeing() {
        Get::lazyPut<Service>([] { return std::make_shared<Service>(1); });
        Get::alias<ServiceInterface, Service>();
        Get::lazyPut<Consumer>(
            [] { return std::make_shared<Consumer>(Get::find<ServiceInterface>()); });
        Get::putNew<Counter>();
        QCOMPARE(Get::creationLog(), std::vector<std::type_index>({typeid(Counter)}));
        // The factory looks up the interface, the alias leads to Service, and Service is finished
        // before Consumer. It is logged under its own type, not the interface. The next find()
        // creates nothing and logs nothing.
        Get::find<Consumer>();
        Get::find<Service>();
        QCOMPARE(Get::creationLog(), std::vector<std::type_index>(
                                         {typeid(Counter), typeid(Service), typeid(Consumer)}));
        Service lent(3);
        Get::Lease lease = Get::lend<ServiceInterface>(lent);
        QCOMPARE(Get::creationLog().size(), size_t(3));
        lease.release();
        Get::reset();
        QVERIFY(Get::creationLog().empty());
    }

    // What the registrations mark for the start comes into being stage by stage, in the order of
    // registration within a stage, whatever order the stages were registered in; what is looked
    // up before keeps its place, and a registration made again without a stage waits for its
    // first lookup.
    void theStartMakesItsObjectsStageByStage() {
        // The stages run as repositories, services, deviceSession, so this first registration is
        // made last.
        Get::lazyPut<Counter>([] { return std::make_shared<Counter>(); }, Startup::deviceSession);
        Get::lazyPut<ServiceInterface>([] { return std::make_shared<Service>(1); },
                                       Startup::services);
        Get::lazyPut<Consumer>(
            [] { return std::make_shared<Consumer>(Get::find<ServiceInterface>()); },
            Startup::repositories);
        // The log goes by registered type: this Service is a second object, separate from the one
        // behind ServiceInterface.
        Get::lazyPut<Service>([] { return std::make_shared<Service>(2); }, Startup::services);
        Get::lazyPut<QObject>([] { return std::make_shared<QObject>(); }, Startup::repositories);
        // Replaces the registration above, and its stage with it.
        Get::lazyPut<QObject>([] { return std::make_shared<QObject>(); });
        QVERIFY(Get::creationLog().empty());

        // Repositories come first: Consumer pulls in ServiceInterface, which is therefore logged
        // before it. In the services stage only Service is left to make, then Counter follows.
        Get::createStartObjects();
        // The consumer's factory made the interface it needs on the way; the object registered
        // again without a stage is not made.
        QCOMPARE(Get::creationLog(),
                 std::vector<std::type_index>({typeid(ServiceInterface), typeid(Consumer),
                                               typeid(Service), typeid(Counter)}));
        // A second call has nothing left to make.
        Get::createStartObjects();
        QCOMPARE(Get::creationLog().size(), size_t(4));
    }

    void controllerChangesCoalescePerTurn() {
        Counter c;
        QSignalSpy spy(&c, &Controller::changed);
        c.bump();
        c.bump();
        c.bump();
        QCOMPARE(spy.count(), 0);  // deferred to the event loop, never in the middle of a change
        QTRY_COMPARE(spy.count(), 1);
        // Runs what is still queued, so a second signal from the three bumps would show up here.
        EventLoop::runQueued();
        QCOMPARE(spy.count(), 1);
        c.bump();
        QTRY_COMPARE(spy.count(), 2);
    }

    void detachedTaskRunsAndLogsWhatItThrows() {
        bool finished = false;
        // A coroutine lambda reads its captures from the closure object, so the closure is a named
        // local that stays alive while the task is suspended.
        auto ok = [&]() -> QCoro::Task<> {
            QTimer t;
            t.start(5);
            co_await t;
            finished = true;
        };
        auto failing = []() -> QCoro::Task<> {
            QTimer t;
            t.start(5);
            // Suspends first, so the throw comes after runDetached() has returned and cannot reach
            // the caller.
            co_await t;
            throw std::runtime_error("quebrou");
        };
        runDetached(ok(), QStringLiteral("ok"));
        runDetached(failing(), QStringLiteral("recarregar mesas"));
        QTRY_VERIFY(finished);
        // The macro evaluates this expression repeatedly while events run, so the lambda searches
        // the log afresh each time until the entry appears.
        QTRY_VERIFY([] {
            for (const auto& e : AppLogger::instance().memoryLogs())
                if (e.message == QLatin1String("Tarefa falhou: recarregar mesas") &&
                    e.detail == QStringLiteral("quebrou") && e.level == LogLevel::error)
                    return true;
            return false;
        }());
    }
};

}  // namespace GetDiTest

// Provides an application object without a GUI; the timers and queued signals above need its event
// dispatching.
QTEST_GUILESS_MAIN(GetDiTest::TestGetDi)
#include "tst_get_di.moc"
