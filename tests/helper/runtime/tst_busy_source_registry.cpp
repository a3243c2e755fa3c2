/*
 * Checks that BusySourceRegistry folds its sources into one busy state and announces only changes
 * of that state. Each source joins with a callable that reads its state and the signal that tells
 * of a change.
 */
#include <QtTest>

#include "helper/runtime/busy_source_registry.h"

namespace BusySourceRegistryTest {

namespace {

class Source final : public QObject {
    Q_OBJECT
public:
    bool busy = false;
    void setBusy(bool b) {
        // Set before the signal, so a slot called directly already reads the new value.
        busy = b;
        Q_EMIT busyChanged();
    }
Q_SIGNALS:
    void busyChanged();
};

}  // namespace

class TestBusySourceRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anyBusySourceMakesTheRegistryBusy() {
        BusySourceRegistry registry;
        QSignalSpy spy(&registry, &BusySourceRegistry::busyChanged);
        Source a;
        auto* b = new Source;
        registry.add(
            &a, [&a] { return a.busy; }, &Source::busyChanged);
        registry.add(
            b, [b] { return b->busy; }, &Source::busyChanged);
        QVERIFY(!registry.isAnyBusy());

        a.setBusy(true);
        b->setBusy(true);
        QVERIFY(registry.isAnyBusy());
        a.setBusy(false);
        QVERIFY(registry.isAnyBusy());  // b still is
        // Three signals from the sources, one announcement: the registry stayed busy throughout.
        QCOMPARE(spy.size(), 1);

        // A source that goes away stops counting.
        delete b;
        QVERIFY(!registry.isAnyBusy());
        QCOMPARE(registry.sourceCount(), 1);
        // The deleted source was still busy and emitted nothing itself, yet its going is
        // announced.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().at(0).toBool(), false);
    }

    void aSourceBusyWhenItJoinsIsCountedAtOnce() {
        BusySourceRegistry registry;
        QSignalSpy spy(&registry, &BusySourceRegistry::busyChanged);
        Source a;
        a.busy = true;
        registry.add(
            &a, [&a] { return a.busy; }, &Source::busyChanged);
        QVERIFY(registry.isAnyBusy());
        // Joining alone announces the change; the source has emitted no signal.
        QCOMPARE(spy.size(), 1);
    }
};

}  // namespace BusySourceRegistryTest

QTEST_GUILESS_MAIN(BusySourceRegistryTest::TestBusySourceRegistry)
#include "tst_busy_source_registry.moc"
