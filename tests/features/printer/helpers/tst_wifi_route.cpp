/*
 * Checks that an action run through the Wi-Fi wrapper comes between bind and unbind and that its
 * value or exception reaches the caller. The default binding is tried first; after that, callbacks
 * put in its place write down their steps, and the order is compared.
 */
#include <QtTest>

#include <stdexcept>

#include <qcoro/qcorotimer.h>

#include "features/printer/helpers/wifi_route.h"
#include "support/task_runner.h"

namespace WifiRouteTest {

// The binding seam around a local network connection: bound, run, unbound, whatever the action
// does.
class TestWifiRoute : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void desktopBindingAlwaysHolds() {
        QVERIFY(WifiRoute::bindToWifi());
        const int result =
            awaitTask(WifiRoute::withWifi<int>([]() -> QCoro::Task<int> { co_return 7; }));
        QCOMPARE(result, 7);
    }

    void bindingWrapsTheAction_data() {
        QTest::addColumn<bool>("binds");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("bound") << true << false << QStringList{"bind", "action", "unbind"};
        QTest::newRow("bound, action fails")
            << true << true << QStringList{"bind", "action", "unbind"};
        // A binding that did not hold is not undone; the action runs all the same.
        QTest::newRow("not bound") << false << false << QStringList{"bind", "action"};
        QTest::newRow("not bound, action fails") << false << true << QStringList{"bind", "action"};
    }
    void bindingWrapsTheAction() {
        QFETCH(bool, binds);
        QFETCH(bool, throws);
        QFETCH(QStringList, steps);
        QStringList done;
        WifiRoute::Binding binding;
        binding.bind = [&] {
            done.append("bind");
            return binds;
        };
        binding.unbind = [&] { done.append("unbind"); };
        // The coroutine reaches done through the lambda object and not through its own frame, so
        // the lambda is a named local that outlives the awaited run.
        auto action = [&, throws]() -> QCoro::Task<QString> {
            done.append("action");
            // Really suspends, so the throw below happens after a resume and not inside the first
            // call.
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (throws) throw std::runtime_error("Connection refused");
            co_return QStringLiteral("ok");
        };
        // Registered before the run is made, since the warning can come as soon as it starts. Qt
        // Test also fails the case if the expected message does not appear.
        if (!binds)
            QTest::ignoreMessage(
                QtDebugMsg,
                "[WifiRoute] AVISO: socket NÃO está vinculado ao Wi-Fi — conexão pode ir "
                "pelo 4G e nunca chegar no IP local!");
        auto run = WifiRoute::withWifi<QString>(action, binding);
        if (throws) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(std::move(run)));
        } else {
            QCOMPARE(awaitTask(std::move(run)), QStringLiteral("ok"));
        }
        // Checked after both branches, so a failing action must release a held binding too.
        QCOMPARE(done, steps);
    }
};

}  // namespace WifiRouteTest

QTEST_GUILESS_MAIN(WifiRouteTest::TestWifiRoute)
#include "tst_wifi_route.moc"
