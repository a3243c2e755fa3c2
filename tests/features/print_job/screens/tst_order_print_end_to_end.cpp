/*
 * Prints one order from the details screen and checks the bytes that arrive at a listener on this
 * machine. The order, its lines, the profile and the configuration are fetched once from the
 * double program, which is stopped before the test; a scripted backend then replays them. The test
 * fills the global registry, registers the program's features, opens the screen and prints. It
 * then follows the result from the received bytes to the log entry and the snackbar. Registry,
 * routes and clock belong to the whole process, so they are reset after each test.
 */
#include <QtTest>

#include <QStackedWidget>

#include "api/api_client.h"
#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "features/auth/auth_registration.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "features/order/screens/order_details_screen.h"
#include "features/order/screens/order_routes.h"
#include "features/print_job/print_job_registration.h"
#include "features/print_template/print_template_registration.h"
#include "features/printer/domain/models/saved_printer.h"
#include "features/printer/printer_registration.h"
#include "features/printer/widgets/print_destination_sheet.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/runtime/busy_source_registry.h"
#include "interface/server_config.h"
#include "support/double_program_client.h"
#include "support/fake_print_queue.h"
#include "support/fake_secret_store.h"
#include "support/fake_usb_ports.h"
#include "support/manual_debounce_timer.h"
#include "support/print_listener.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace OrderPrintEndToEndTest {

namespace {

// Each path is used twice, to fetch the real answer and to script the replay, so both sides must
// keep using the same constant.
const QString orderPath = QStringLiteral("/api/v1/vendor/order");
const QString linesPath = QStringLiteral("/api/v1/vendor/order-details");
const QString profilePath = QStringLiteral("/api/v1/vendor/profile");

}  // namespace

// The order details screen's print, through the program's wiring, the routing and the network
// transport, to a printer listening on this machine.
class TestOrderPrintEndToEnd : public QObject {
    Q_OBJECT

    Json _order;
    // Either a bare array of lines or an object that holds them under "details"; the checks below
    // accept both shapes.
    Json _lines;
    Json _profile;
    Json _config;

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load(false);
        ProgramAssets::installTexts();
        DoubleProgramClient program;
        QVERIFY2(program.start(), qPrintable(program.error()));
        ApiClient& client = program.client();
        // Order 123 is also the one the screen opens, and its number is looked for in the receipt
        // and in the log.
        const Response order = awaitTask(client.getData(orderPath + "?order_id=123"));
        // A failed check here keeps the test from running, so an error body is never replayed as
        // if it were data.
        QVERIFY(order.hasStatus(200));
        _order = order.body;
        const Response lines = awaitTask(client.getData(linesPath + "?order_id=123"));
        QVERIFY(lines.hasStatus(200));
        _lines = lines.body;
        const Response profile = awaitTask(client.getData(profilePath));
        QVERIFY(profile.hasStatus(200));
        _profile = profile.body;
        const Response config = awaitTask(client.getData("/api/v1/config"));
        QVERIFY(config.hasStatus(200));
        _config = config.body;
        program.stop();
    }

    // Qt Test calls this after a failed test as well, so leftovers do not reach the next one.
    void cleanup() {
        Get::reset();
        RouteHelper::clearRoutes();
        Clock::reset();
    }

    void theDetailsScreensPrintReachesTheNetworkPrinter() {
        PrintListener listener;
        // Has to listen before the printer is described, because its port number goes into the
        // saved settings.
        QVERIFY(listener.listen());
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        wiring.signIn(QStringLiteral("token-do-teste"));
        // The fakes go into the registry before the features are registered and the start objects
        // created, so that these find them in place.
        Get::put<PrintQueue>(std::make_shared<FakePrintQueue>());
        Get::put<UsbPrinterPorts>(std::make_shared<FakeUsbPorts>());
        Get::putNew<BusySourceRegistry>();
        Get::putNew<ThemeController>(wiring.store());
        applyApplicationTheme(Get::find<ThemeController>().theme());
        auto& splash = Get::putNew<SplashController>(nullptr);
        // The configuration fetched earlier is set directly, so it is there before any feature
        // starts.
        splash.setConfigModel(ConfigModel::fromJson(_config));
        // A lookup of ServerConfig now leads to the controller that has just been given the
        // configuration.
        Get::alias<ServerConfig, SplashController>();

        const SavedPrinter printer{.id = QStringLiteral("p1"),
                                   .name = QStringLiteral("Balcão"),
                                   .connectionType = PrinterConnectionType::wifi,
                                   .address = QStringLiteral("127.0.0.1"),
                                   .port = QString::number(listener.port()),
                                   .paperSize = QStringLiteral("58mm"),
                                   .beepOnPrint = false,
                                   .isDefault = true};
        // Saved as a JSON list under the program's own key, so the printer arrives through the
        // stored settings and not through a call made by the test.
        wiring.store().setString(AppConstants::savedPrintersKey,
                                 json::toText(json::list(QList<SavedPrinter>{printer})));
        // Scripted before the start objects exist, since these can already send requests.
        wiring.backend().respond("GET", orderPath, ScriptedResponse::json(200, _order));
        wiring.backend().respond("GET", linesPath, ScriptedResponse::json(200, _lines));
        wiring.backend().respond("GET", profilePath, ScriptedResponse::json(200, _profile));
        wiring.backend().respond("GET", QStringLiteral("/api/v1/vendor/print-templates"),
                                 ScriptedResponse::json(200, Json{{"data", Json::object()}}));
        // The shared queue polls from the printer's start; it holds nothing for this PC.
        for (const char* path : {"/api/v1/vendor/print-jobs/pending",
                                 "/api/v1/vendor/print-targets/connected-to-device",
                                 "/api/v1/vendor/print-targets/pending-for-device"})
            wiring.backend().respond("GET", QString::fromLatin1(path),
                                     ScriptedResponse::json(200, Json{{"data", Json::array()}}));
        registerAuth();
        registerProfile();
        registerPrinter();
        registerPrintTemplate();
        registerPrintJob();
        registerOrder();
        // Comes after the last registration, so a start object can look up what any feature has
        // registered.
        Get::createStartObjects();
        QVERIFY(wiring.settle());
        wiring.navigator().stack = {QStringLiteral("/")};

        // The timer is a manual one, so no delayed action of the screen comes due by itself during
        // the test.
        OrderDetailsScreen screen(orderScreenDeps(), OrderModel::withId(123), true,
                                  std::make_unique<ManualDebounceTimer>());
        screen.resize(900, 1400);
        screen.show();
        // Waits for the body to switch to page 1, then settles, so that the print does not start
        // amid the first load.
        QTRY_COMPARE(screen.findChild<QStackedWidget*>("detailsBody")->currentIndex(), 1);
        QVERIFY(wiring.settle());

        // Set before the call: it answers the destination question in place of a user, who would
        // choose the printer alone.
        wiring.navigator().nextResult = int(PrintDestination::printerOnly);
        awaitTask(screen.printInvoice());
        // The status checks open and close connections of their own: the receipt is the one job
        // that carries bytes.
        const auto printed = [&listener] {
            // Filtered afresh at each call, so the retrying check below sees jobs that arrive
            // later.
            QByteArrayList jobs;
            for (const QByteArray& job : listener.jobs()) {
                if (!job.isEmpty()) jobs.append(job);
            }
            return jobs;
        };
        QTRY_COMPARE(printed().size(), 1);
        const QByteArray bytes = printed().first();
        // The ESC/POS frame around the receipt (after the logo block).
        QVERIFY(bytes.contains(QByteArray::fromHex("1b61001b7410")));
        // In ESC/POS, the first sequence is ESC a 0 (align left) and ESC t 16 (character table).
        // The job ends with ESC d 5 (feed five lines) and GS V 0 (cut), and nothing may follow the
        // cut.
        QVERIFY(bytes.endsWith(QByteArray::fromHex("1b64051d5600")));
        // Latin-1 turns each byte into one character, so control bytes survive and the plain ASCII
        // texts can be searched.
        const QString text = QString::fromLatin1(bytes);
        QVERIFY2(text.contains(QLatin1String("123")), bytes.constData());
        const OrderDetailsModel line = OrderDetailsModel::fromJson(_lines.is_array()
                                                                       ? _lines.at(0)
                                                                       : _lines.at("details").at(0));
        const QString product = line.foodDetails->name.value_or(QString());
        // An empty name would make the search below succeed on any text.
        QVERIFY(!product.isEmpty());
        // Ten characters are enough to recognise the product, and a longer name that does not fit
        // on one line of the narrow roll still matches.
        QVERIFY2(text.contains(product.left(10)), bytes.constData());
        // The 58 mm roll: the rules are 32 columns wide, never 48.
        QVERIFY(text.contains(QString(32, QLatin1Char('-'))));
        // A 48-column rule also contains 32 dashes, so only the absence of 33 in a row proves the
        // width.
        QVERIFY(!text.contains(QString(33, QLatin1Char('-'))));

        // The memory log keeps the latest entries only: the print's line is looked for among all.
        const QList<LogEntry> logs = AppLogger::instance().memoryLogs();
        // The prefix runs up to the bracket, so an order such as #1234 would not match.
        const auto routed = std::find_if(logs.begin(), logs.end(), [](const LogEntry& e) {
            return e.message.startsWith(QStringLiteral("Impressão pedido #123 ("));
        });
        // Gathered only for the failure message, which shows the last 3000 characters of the log.
        QStringList seen;
        for (const LogEntry& e : logs) seen.append(e.message);
        QVERIFY2(routed != logs.end(), qPrintable(seen.join(QLatin1Char('\n')).right(3000)));
        QCOMPARE(routed->category, LogCategory::print);
        // No print point was saved, hence "pontos: 0"; the item count is taken from whichever
        // shape the lines came in.
        QCOMPARE(routed->detail.value_or(QString()),
                 QStringLiteral("impressora: Balcão, pontos: 0, itens: ") +
                     QString::number(_lines.is_array() ? _lines.size()
                                                       : _lines.at("details").size()));
        // Errors get a marker, so the last check finds one whatever its message says.
        const auto said = [&wiring] {
            QStringList out;
            for (const auto& s : wiring.snackbars().custom)
                out.append(s.message + (s.isError ? QStringLiteral(" (erro)") : QString()));
            return out;
        };
        // The list is searched for a whole entry, so the same message shown as an error, with its
        // marker, would not count.
        QTRY_VERIFY2(said().contains(QStringLiteral("Pedido enviado para impressão.")),
                     qPrintable(said().join(QStringLiteral(" | "))));
        QVERIFY2(!said().join(QLatin1Char('|')).contains(QStringLiteral("(erro)")),
                 qPrintable(said().join(QStringLiteral(" | "))));
        // Settles while the screen, the wiring and the listener are still alive, before they are
        // destroyed at the end of the function.
        QVERIFY(wiring.settle());
    }
};

}  // namespace OrderPrintEndToEndTest

QTEST_MAIN(OrderPrintEndToEndTest::TestOrderPrintEndToEnd)
#include "tst_order_print_end_to_end.moc"
