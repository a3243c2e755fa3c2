/*
 * Checks when the user is warned about print points that may not work. One test feeds points and
 * statuses straight to the function that builds the warning's lines; the others run the whole
 * check over a controller and a sink that records each warning and holds it open until its gate is
 * opened. The "don't show again" choice is stored per device, so the cases change the device id,
 * the tick and the gate between calls and then count the recorded warnings.
 */
#include <QtTest>

#include "features/printer/helpers/printer_availability_helper.h"
#include "features/printer/printer_test_support.h"
#include "support/task_runner.h"

namespace PrinterAvailabilityHelperTest {

using namespace PrinterTestSupport;

namespace {

// The helper over a controller whose points and statuses a case sets.
struct HelperFixture {
    // The lambdas read the fixture's fields at the time of the call, so a case can change deviceId
    // or hasScreen after the helper is built. They capture this, so the fixture must stay where it
    // was made.
    HelperFixture() {
        f.acceptWrites();
        PrinterAvailabilityHelper::Deps deps;
        deps.repository = [this] { return &f.repository; };
        deps.controller = [this] { return f.controller.get(); };
        deps.deviceId = [this] { return deviceId; };
        deps.sink = [this] { return &f.sink; };
        deps.hasNavigationContext = [this] { return hasScreen; };
        helper = std::make_unique<PrinterAvailabilityHelper>(std::move(deps),
                                                             PrinterAvailabilityOptions{1});
    }
    void addPoint(const PrintPointModel& p) { awaitTask(f.controller->addPrintPoint(p)); }

    ControllerFixture f;
    std::optional<QString> deviceId = QStringLiteral("device-1");
    bool hasScreen = true;
    // Declared last so that it is destroyed first, while the controller and sink its lambdas point
    // to still exist.
    std::unique_ptr<PrinterAvailabilityHelper> helper;
};

}  // namespace

class TestPrinterAvailabilityHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whichPointsAreListed_data() {
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<std::optional<bool>>("status");
        QTest::addColumn<bool>("listed");
        QTest::newRow("bluetooth, even online")
            << PrinterConnectionType::bluetooth << std::optional<bool>(true) << true;
        QTest::newRow("bluetooth unchecked")
            << PrinterConnectionType::bluetooth << std::optional<bool>() << true;
        QTest::newRow("network that failed")
            << PrinterConnectionType::wifi << std::optional<bool>(false) << false;
        QTest::newRow("usb never checked")
            << PrinterConnectionType::usb << std::optional<bool>() << false;
        QTest::newRow("usb that failed")
            << PrinterConnectionType::usb << std::optional<bool>(false) << true;
        QTest::newRow("usb online")
            << PrinterConnectionType::usb << std::optional<bool>(true) << false;
        QTest::newRow("windows that failed")
            << PrinterConnectionType::windows << std::optional<bool>(false) << true;
    }
    // Bluetooth is listed whatever its status, a network point is left out even after a failure,
    // and USB is listed on a known failure but not when unchecked. The second point y is a failed
    // network printer in each row, so it must not add a line.
    void whichPointsAreListed() {
        QFETCH(PrinterConnectionType, type);
        QFETCH(std::optional<bool>, status);
        QFETCH(bool, listed);
        const QList<PrintPointModel> points{
            point(QStringLiteral("x"), type),
            point(QStringLiteral("y"), PrinterConnectionType::wifi)};
        const QStringList lines =
            PrinterAvailabilityHelper::unavailablePointLines(points, [status](const QString& id) {
                return id == QLatin1String("x") ? status : std::optional<bool>(false);
            });
        QCOMPARE(lines, listed ? QStringList{QStringLiteral("• Ponto x (") +
                                             connectionTypeLabel(type) + QLatin1Char(')')}
                               : QStringList());
    }

    void theWarningShowsOnceAndCanBeSilencedPerDevice() {
        HelperFixture h;
        QVERIFY(h.f.api.ready());
        h.addPoint(point(QStringLiteral("bt"), PrinterConnectionType::bluetooth));
        h.addPoint(point(QStringLiteral("net"), PrinterConnectionType::wifi));

        // Two calls a moment apart share one check and one dialog.
        StartedTask<void> first = startTask(h.helper->warnIfNeeded());
        StartedTask<void> second = startTask(h.helper->warnIfNeeded());
        // The closed gate keeps the dialog up, which gives the checks below a stable moment at
        // which both calls are still waiting.
        QTRY_VERIFY(h.helper->isShowing());
        QCOMPARE(h.f.sink.warnings.size(), 1);
        QCOMPARE(h.f.sink.warnings.first(), QStringList{QStringLiteral("• Ponto bt (Bluetooth)")});
        // While it is up, a call returns at once.
        QVERIFY(awaitTask(ended(h.helper->warnIfNeeded())));
        QVERIFY(!first.done() && !second.done());

        // The tick has to be set before the gate opens, because opening it lets the dialog finish
        // with its answer.
        h.f.sink.tickDontShowAgain = true;
        h.f.sink.gate.open();
        QTRY_VERIFY(first.done() && second.done());
        QVERIFY(!h.helper->isShowing());
        QCOMPARE(h.f.api.store().getBool(QStringLiteral("printer_warn_dismissed_device-1")), true);

        awaitTask(h.helper->warnIfNeeded());
        QCOMPARE(h.f.sink.warnings.size(), 1);
        // Another device of the same store is still warned.
        h.deviceId = QStringLiteral("device-2");
        // The gate is still open from before, so this warning ends by itself and the call can be
        // awaited directly.
        awaitTask(h.helper->warnIfNeeded());
        QCOMPARE(h.f.sink.warnings.size(), 2);
    }

    // Closing without the tick stores nothing, so the second call warns again. With no device id
    // the choice is kept under the shared name anon, as the last check shows.
    void closedWithoutTheBoxItComesBack() {
        HelperFixture h;
        QVERIFY(h.f.api.ready());
        h.deviceId = std::nullopt;
        h.addPoint(point(QStringLiteral("bt"), PrinterConnectionType::bluetooth));
        h.f.sink.gate.open();
        awaitTask(h.helper->warnIfNeeded());
        awaitTask(h.helper->warnIfNeeded());
        QCOMPARE(h.f.sink.warnings.size(), 2);
        h.f.sink.tickDontShowAgain = true;
        awaitTask(h.helper->warnIfNeeded());
        QCOMPARE(h.f.api.store().getBool(QStringLiteral("printer_warn_dismissed_anon")), true);
    }

    void itGivesUpQuietly_data() {
        QTest::addColumn<QString>("missing");
        QTest::newRow("no screen") << "screen";
        QTest::newRow("no points") << "points";
        QTest::newRow("nothing unavailable") << "unavailable";
    }
    // Each row takes away one condition and keeps the others: without a screen there is still a
    // Bluetooth point that would be listed, and in the last row the point is a network one, which
    // is not.
    void itGivesUpQuietly() {
        QFETCH(QString, missing);
        HelperFixture h;
        QVERIFY(h.f.api.ready());
        h.hasScreen = missing != QLatin1String("screen");
        if (missing != QLatin1String("points")) {
            h.addPoint(point(QStringLiteral("p"), missing == QLatin1String("unavailable")
                                                      ? PrinterConnectionType::wifi
                                                      : PrinterConnectionType::bluetooth));
        }
        awaitTask(h.helper->warnIfNeeded());
        QVERIFY(h.f.sink.warnings.isEmpty());
        QVERIFY(!h.helper->isShowing());
    }
};

}  // namespace PrinterAvailabilityHelperTest

QTEST_GUILESS_MAIN(PrinterAvailabilityHelperTest::TestPrinterAvailabilityHelper)
#include "tst_printer_availability_helper.moc"
