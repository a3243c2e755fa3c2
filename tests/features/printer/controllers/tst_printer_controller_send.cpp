/*
 * Checks what happens to a text from the moment it is handed to sendTextToPrinter until the user
 * hears of the result. The saved record decides the route: a TCP stream, a spooler queue, a raw
 * USB target, or no transport at all for Bluetooth. The outcome then shows in the controller's
 * online status, in the application log and, for a failure, in a notice that the fixture's sink
 * records. Some tests skip the route and call notifyPrintResult directly, and the last two check
 * the pure text functions wifiErrorHint and traceColor. Notices arrive after the send has
 * finished, so their presence is polled and their absence is checked after settle().
 */
#include <QtTest>

#include <sys/socket.h>
#include <unistd.h>

#include <netinet/in.h>

#include "features/printer/printer_test_support.h"
#include "support/fake_navigator.h"
#include "support/held_port.h"
#include "support/print_listener.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/when_due.h"
#include "util/app_logger.h"

namespace PrinterControllerSendTest {

using namespace PrinterTestSupport;

namespace {

// Expected bytes are written as hex text because they mix control bytes, zeros and one-byte
// accents. fromHex skips characters that are not hex digits.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// A port that takes one connection and then lets every later connect hang: a printer that is on
// the network but never answers.
class StalledPort final {
public:
    // The constructor does all the work in a fixed order: bind and listen, read back the port,
    // then use up the one place in the accept queue. Nothing ever calls accept, so that place
    // stays taken for the object's lifetime.
    StalledPort() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // sin_port stays zero from the braces above, which makes the system pick a free port, so
        // parallel test runs do not collide on a fixed number.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 0);
        // getsockname overwrites the address with the one really bound. Both the stored port and
        // the filler's connect below depend on this, since until here the port in it is zero.
        socklen_t size = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
        // With a backlog of 0 Linux still queues one finished connection. The filler becomes that
        // one, so later connection attempts get neither an accept nor a refusal and wait until the
        // caller's own time limit.
        _filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(_filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // The filler has to stay open until here: it holds the queue place that keeps the port
    // stalled.
    ~StalledPort() {
        ::close(_filler);
        ::close(_listener);
    }
    // The object owns two raw descriptors. A copy would close them a second time, possibly after
    // the numbers had been reused for other sockets.
    StalledPort(const StalledPort&) = delete;
    StalledPort& operator=(const StalledPort&) = delete;
    quint16 port() const { return _port; }

private:
    int _listener = -1;
    int _filler = -1;
    quint16 _port = 0;
};

// The newest print entry of the application log (the client logs its requests too).
LogEntry lastLog() {
    // The list runs from oldest to newest, so the search goes backwards and stops at the first
    // print entry. Without one it returns a default entry, and the tests' message comparisons then
    // fail instead of reading past the end.
    const QList<LogEntry> entries = AppLogger::instance().memoryLogs();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->category == LogCategory::print) return *it;
    }
    return LogEntry{};
}

}  // namespace

// Qt Test runs a slot once for each row that the slot with the same name plus _data sets up.
// QFETCH finds a column by its name and needs the same type that addColumn declared, so the two
// slots must be changed together.
class TestPrinterControllerSend : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix the order of the stream: logo if asked for, head, text, feed, buzzer if the
    // record beeps, cut. An empty text still sends head, feed and cut.
    void theNetworkStreamAsTheListenerReceivesIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<bool>("printLogo");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray head =
            hex("1b6100"
                "1b7410");
        const QByteArray feed = hex("1b6405");
        const QByteArray cut = hex("1d5600");
        const QByteArray buzzer = hex("1b420303");
        // One byte per character: ã is e3, ç is e7, and the dash, U+2014, goes out as its low byte
        // 14. An encoding such as UTF-8 would give the accented letters two bytes and break this
        // row.
        const QByteArray accents = hex("53e36f205061756c6f20142061e7e36f");
        QTest::newRow("accents and dash, beep") << QStringLiteral("São Paulo — ação") << true
                                                << false << head + accents + feed + buzzer + cut;
        QTest::newRow("no beep") << QStringLiteral("São Paulo — ação") << false << false
                                 << head + accents + feed + cut;
        QTest::newRow("empty text") << QString() << false << false << head + feed + cut;
        // The logo bytes here repeat those given to the fake transport in the test body. They
        // stand before the head, so the head's commands come after whatever the logo has set.
        QTest::newRow("logo first")
            << QStringLiteral("A") << false << true << hex("1b401b6101") + head + "A" + feed + cut;
        // Control characters inside the text must come through unchanged. The text ends in a zero
        // character, which must arrive as the last byte of 1d2100 and not end the text early.
        QTest::newRow("size commands pass")
            << QStringLiteral(
                   "\x1d\x21\x11"
                   "X\x1d\x21") +
                   QChar(0)
            << false << false << head + hex("1d2111") + "X" + hex("1d2100") + feed + cut;
    }
    void theNetworkStreamAsTheListenerReceivesIt() {
        QFETCH(QString, text);
        QFETCH(bool, beep);
        QFETCH(bool, printLogo);
        QFETCH(QByteArray, expected);
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.sinkEnabled = false;
        f.transport->logo = hex("1b401b6101");
        PrintListener listener;
        QVERIFY(listener.listen());
        f.connector->redirectTo = listener.port();
        const SavedPrinter target =
            printer(QStringLiteral("net"), PrinterConnectionType::wifi, QStringLiteral("127.0.0.1"),
                    QString::number(listener.port()), beep);
        QVERIFY(awaitTask(f.controller->sendTextToPrinter(target, text, printLogo)));
        // The finished send only says that the controller's side is done. The listener reads from
        // its own socket, so the test waits for one complete job before it looks at the bytes.
        QVERIFY(listener.waitForJobs(1));
        // Both sides are compared as spaced hex, so a mismatch prints readable bytes.
        QCOMPARE(listener.jobs().first().toHex(' '), expected.toHex(' '));
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("net")), true);
        // The logo is fetched once when it is asked for and not at all otherwise, so a plain print
        // does not pay for the fetch.
        QCOMPARE(f.transport->logoFetches, printLogo ? 1 : 0);
        QCOMPARE(lastLog().message, QStringLiteral("Impressão OK: Impressora net"));
        // The log detail names the route and the address but leaves out the port.
        QCOMPARE(lastLog().detail.value_or(QString()), QStringLiteral("Rede (127.0.0.1)"));
    }

    // The port is free text in the record. Whatever is not a whole number in the port range falls
    // back to 9100: 70000 is above 65535, and 9100.5 is rejected, not cut to its whole part.
    // Blanks around a valid number are ignored, so " 9102 " gives 9102.
    void thePortText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");
        QTest::newRow("empty") << "" << 9100;
        QTest::newRow("not a number") << "abc" << 9100;
        QTest::newRow("fraction") << "9100.5" << 9100;
        QTest::newRow("out of range") << "70000" << 9100;
        QTest::newRow("9101") << "9101" << 9101;
        QTest::newRow("blanks around") << " 9102 " << 9102;
    }
    void thePortText() {
        QFETCH(QString, text);
        QFETCH(int, port);
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.sinkEnabled = false;
        PrintListener listener;
        QVERIFY(listener.listen());
        // The connection goes to the listener's port whatever port the controller asks for, so the
        // rows can name 9100 or 9102 without anything listening there.
        f.connector->redirectTo = listener.port();
        const SavedPrinter target = printer(QStringLiteral("p"), PrinterConnectionType::wifi,
                                            QStringLiteral("127.0.0.1"), text);
        QVERIFY(awaitTask(f.controller->sendTextToPrinter(target, QStringLiteral("x"), false)));
        // The connector notes the host and port as asked for, before the redirect. Comparing the
        // whole list also proves that one print makes one connection attempt.
        QCOMPARE(f.connector->asked, QStringList{QStringLiteral("127.0.0.1:%1").arg(port)});
    }

    // The refused and timed out rows share an address. What sets them apart is the port, which the
    // test body picks by the row's name.
    void aFailedNetworkSendExplainsItself_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("hintStart");
        QTest::newRow("refused") << "127.0.0.1"
                                 << "Conexão recusada.";
        // TCP to a multicast group is refused by the system as an unreachable network, at once.
        QTest::newRow("unreachable") << "224.0.0.1"
                                     << "Rede inacessível.";
        QTest::newRow("timed out") << "127.0.0.1"
                                   << "Tempo esgotado ao conectar.";
    }
    void aFailedNetworkSendExplainsItself() {
        QFETCH(QString, address);
        QFETCH(QString, hintStart);
        PrinterControllerOptions options = ControllerFixture::quietOptions();
        // Short enough to keep the timeout row quick, yet longer than the 250 ms check below,
        // which must fall inside it.
        options.tcpConnectTimeoutMs = 300;
        ControllerFixture f(options);
        QVERIFY(f.api.ready());
        FakeNavigator navigator(QStringLiteral("/"));
        StalledPort stalled;
        HeldPort refused;
        // The row's name is part of the logic: if "refused" is renamed here or in the data alone,
        // that row connects to the stalled port and times out.
        const quint16 port =
            QByteArray(QTest::currentDataTag()) == "refused" ? refused.port() : stalled.port();
        f.connector->redirectTo = port;
        f.connector->keepHost = true;
        const SavedPrinter target = printer(QStringLiteral("net"), PrinterConnectionType::wifi,
                                            address, QString::number(port));
        // Before the connect's 300 ms are up, nothing has failed yet.
        const WhenDue beforeTheLimit(250, [&] { return f.sink.failures.isEmpty(); });
        QVERIFY(!awaitTask(f.controller->sendTextToPrinter(target, QStringLiteral("x"), false)));
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("net")), false);
        const QString hint = hintStart;
        // The notice reaches the sink some time after the send has returned false, hence the
        // polling.
        QTRY_COMPARE(f.sink.failures.size(), 1);
        const QString expectedStart = QStringLiteral("Rede %1:%2 — ").arg(address).arg(port) + hint;
        QVERIFY2(f.sink.failures.first().reason.startsWith(expectedStart),
                 qPrintable(f.sink.failures.first().reason));
        QCOMPARE(f.sink.failures.first().name, QStringLiteral("Impressora net"));
        QVERIFY(!f.sink.failures.first().isPrintPoint);
        // Only the timeout row has to last until the limit. The other two fail at once, so the
        // early check says nothing about them.
        if (hintStart.startsWith(QLatin1String("Tempo"))) {
            QVERIFY(beforeTheLimit.wait());
            QVERIFY2(beforeTheLimit.held(), "the connect gave up before its time");
        }
        // The prefix stops before the "í" because QLatin1String reads one character per byte, and
        // the UTF-8 source stores that letter in two.
        if (hintStart.startsWith(QLatin1String("Rede inacess")))
            QVERIFY(f.sink.failures.first().reason.contains(address +
                                                            QStringLiteral(" está correto.")));
        QCOMPARE(lastLog().message, QStringLiteral("Impressão FALHOU: Impressora net"));
        QCOMPARE(lastLog().level, LogLevel::error);
    }

    // The address counts for more than the type. One that starts with usbraw: goes to the raw
    // target even under wifi, and one that starts with [Windows] goes to a queue even under wifi.
    // The prefix is removed only together with its blank: "[Windows] EPSON" becomes EPSON, while
    // "[Windows]EPSON" stays whole.
    void theTransportIsChosenFromTheRecord_data() {
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("call");
        QTest::newRow("windows with prefix") << PrinterConnectionType::windows << "[Windows] EPSON"
                                             << "queue EPSON";
        QTest::newRow("windows bare name") << PrinterConnectionType::windows << "EPSON TM"
                                           << "queue EPSON TM";
        QTest::newRow("prefix without blank kept")
            << PrinterConnectionType::wifi << "[Windows]EPSON"
            << "queue [Windows]EPSON";
        QTest::newRow("usb queue name") << PrinterConnectionType::usb << "POS-80"
                                        << "queue POS-80";
        QTest::newRow("raw usb under wifi") << PrinterConnectionType::wifi << "usbraw:0483:5743"
                                            << "target usbraw:0483:5743";
        QTest::newRow("raw usb") << PrinterConnectionType::usb << "usbraw:0483:5743"
                                 << "target usbraw:0483:5743";
    }
    void theTransportIsChosenFromTheRecord() {
        QFETCH(PrinterConnectionType, type);
        QFETCH(QString, address);
        QFETCH(QString, call);
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.sinkEnabled = false;
        const SavedPrinter target = printer(QStringLiteral("p"), type, address);
        QVERIFY(awaitTask(f.controller->sendTextToPrinter(target, QStringLiteral("Olá"), false)));
        // The full list is compared, so a second call or a fallback to another route would fail
        // the test.
        QCOMPARE(f.transport->calls, QStringList{call});
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("p")), true);
        if (call.startsWith(QLatin1String("target"))) {
            // The stream with the buzzer: a direct USB write beeps, a spooler job never does.
            QCOMPARE(f.transport->lastBytes.toHex(' '), hex("1b61001b7410"
                                                            "4f6ce1"
                                                            "1b6405"
                                                            "1b420303"
                                                            "1d5600")
                                                            .toHex(' '));
        } else {
            // A queue is handed the text itself, not the encoded command stream, so there are no
            // bytes to compare on this branch.
            QCOMPARE(f.transport->lastText, QStringLiteral("Olá"));
        }
    }

    void transportFailuresReachTheNotice_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("reason");
        QTest::newRow("spooler") << "[Windows] EPSON"
                                 << "Impressora sem papel.";
        QTest::newRow("raw usb") << "usbraw:0483:5743"
                                 << "Impressora USB não está conectada (ou foi trocada de porta).";
        QTest::newRow("no reason given") << "[Windows] EPSON"
                                         << "";
    }
    void transportFailuresReachTheNotice() {
        QFETCH(QString, address);
        QFETCH(QString, reason);
        ControllerFixture f;
        QVERIFY(f.api.ready());
        FakeNavigator navigator(QStringLiteral("/"));
        // The row without a reason hands over two blanks instead of an empty optional, so a reason
        // made only of blanks must also lead to the fallback sentence.
        const std::optional<QString> given =
            reason.isEmpty() ? std::optional<QString>(QStringLiteral("  ")) : reason;
        // Both routes are set to fail, and the row's address alone decides which result is used.
        f.transport->queueResult = PrintAttempt{false, given, QString()};
        f.transport->targetResult = PrintAttempt{false, given, QStringLiteral("usb-direto")};
        const SavedPrinter target =
            printer(QStringLiteral("p"), PrinterConnectionType::usb, address);
        QVERIFY(!awaitTask(f.controller->sendTextToPrinter(target, QStringLiteral("x"), true)));
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("p")), false);
        QTRY_COMPARE(f.sink.failures.size(), 1);
        QCOMPARE(
            f.sink.failures.first().reason,
            reason.isEmpty() ? QStringLiteral("Motivo não informado pela impressora.") : reason);
    }

    // A Bluetooth printer set up on a phone: this PC sends nothing, shows it as not online, says
    // so once per printer and session in a notice that blocks nothing, and logs every print.
    void aBluetoothPrinterIsNotAvailableHereAndSaysSoOnce() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        FakeNavigator navigator(QStringLiteral("/"));
        RecordingSnackbarSink snackbars;
        const SavedPrinter caixa = printer(QStringLiteral("bt"), PrinterConnectionType::bluetooth,
                                           QStringLiteral("AA:BB"));
        SavedPrinter cozinha = printer(QStringLiteral("bt2"), PrinterConnectionType::bluetooth,
                                       QStringLiteral("CC:DD"));
        cozinha.name = QStringLiteral("Cozinha");
        // Three prints to the same printer: the log is checked after each one, while the notice is
        // counted once, after the loop.
        for (int print = 0; print < 3; ++print) {
            QVERIFY(!awaitTask(f.controller->sendTextToPrinter(caixa, QStringLiteral("x"), false)));
            QCOMPARE(lastLog().message, QStringLiteral("Impressão FALHOU: ") + caixa.name);
        }
        QVERIFY(f.transport->calls.isEmpty());
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("bt")), false);
        // A failure dialog opens with a delay, so checking for its absence straight after the send
        // could pass too early.
        QVERIFY(f.api.settle());
        QVERIFY(f.sink.failures.isEmpty());
        QVERIFY(!f.controller->failureDialogOpen());
        QCOMPARE(snackbars.app.size(), 1);
        QCOMPARE(snackbars.app.first().title,
                 QStringLiteral("Impressora indisponível neste computador"));
        QCOMPARE(snackbars.app.first().message,
                 QStringLiteral("A impressora \"") + caixa.name +
                     QStringLiteral("\" é Bluetooth e não pode ser usada neste computador. "
                                    "Cadastre aqui a impressora ligada a este computador com o "
                                    "tipo \"USB\" ou \"Rede\"."));
        // Another such printer is named in a notice of its own.
        QVERIFY(!awaitTask(f.controller->sendTextToPrinter(cozinha, QStringLiteral("x"), false)));
        QCOMPARE(snackbars.app.size(), 2);
        QVERIFY(snackbars.app.last().message.contains(QStringLiteral("\"Cozinha\"")));
    }

    // The sink's gate keeps the first dialog open while a second print fails. Opening the gate
    // closes the dialog, and the third failure must then show a new one, which proves that the
    // block ends with the dialog.
    void oneFailureDialogAtATime() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        FakeNavigator navigator(QStringLiteral("/"));
        f.transport->queueResult = PrintAttempt{false, QStringLiteral("offline"), QString()};
        const SavedPrinter target =
            printer(QStringLiteral("p"), PrinterConnectionType::windows, QStringLiteral("Q"));
        awaitTask(f.controller->sendTextToPrinter(target, QStringLiteral("1"), false));
        QTRY_VERIFY(f.controller->failureDialogOpen());
        awaitTask(f.controller->sendTextToPrinter(target, QStringLiteral("2"), false));
        // Counted after the second failure, so the last check can show that the third one was
        // logged as well.
        const int logged = int(AppLogger::instance().memoryLogs().size());
        QCOMPARE(f.sink.failures.size(), 1);
        // The second failure is logged all the same.
        QCOMPARE(lastLog().message, QStringLiteral("Impressão FALHOU: Impressora p"));
        f.sink.gate.open();
        QTRY_VERIFY(!f.controller->failureDialogOpen());
        // Closes the gate again, so the third dialog meets the same conditions as the first.
        f.sink.gate.reset();
        awaitTask(f.controller->sendTextToPrinter(target, QStringLiteral("3"), false));
        QTRY_COMPARE(f.sink.failures.size(), 2);
        QVERIFY(AppLogger::instance().memoryLogs().size() > logged);
    }

    // A failure is put down to a print point only if the failed id belongs to a point and is not
    // also the default printer's. With kitchen as both, the printer wins and the flag is false. An
    // unknown id also gives false.
    void whoTheFailureDialogSendsTheUserTo_data() {
        QTest::addColumn<QString>("defaultId");
        QTest::addColumn<QString>("failedId");
        QTest::addColumn<bool>("isPrintPoint");
        QTest::newRow("a print point") << "printer"
                                       << "kitchen" << true;
        QTest::newRow("the default printer") << "printer"
                                             << "printer" << false;
        QTest::newRow("a point with the printer's id") << "kitchen"
                                                       << "kitchen" << false;
        QTest::newRow("a printer no point knows") << "printer"
                                                  << "other" << false;
    }
    void whoTheFailureDialogSendsTheUserTo() {
        QFETCH(QString, defaultId);
        QFETCH(QString, failedId);
        QFETCH(bool, isPrintPoint);
        ControllerFixture f;
        QVERIFY(f.api.ready());
        // Must come before the two add calls, which store records through the fake API.
        f.acceptWrites();
        FakeNavigator navigator(QStringLiteral("/"));
        awaitTask(f.controller->addPrinter(
            printer(defaultId, PrinterConnectionType::bluetooth, QString())));
        awaitTask(f.controller->addPrintPoint(
            point(QStringLiteral("kitchen"), PrinterConnectionType::bluetooth)));
        // Reports the failure directly, without a send. The failed record is built afresh, so only
        // its id can link it to the printer or point added above.
        f.controller->notifyPrintResult(printer(failedId, PrinterConnectionType::wifi, {}), false,
                                        QStringLiteral("x"));
        QTRY_COMPARE(f.sink.failures.size(), 1);
        QCOMPARE(f.sink.failures.first().isPrintPoint, isPrintPoint);
    }

    void aClaimedJobOnlyLogsItsFailure() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        FakeNavigator navigator(QStringLiteral("/"));
        RecordingSnackbarSink snackbars;
        // The navigator and the snackbar sink are both in place, so the silence checked below
        // comes from this flag and not from having nowhere to show a notice.
        f.controller->setPrintingClaimedJob(true);
        const SavedPrinter target = printer(QStringLiteral("p"), PrinterConnectionType::wifi, {});
        f.controller->notifyPrintResult(target, false, std::nullopt);
        // The last argument marks a test print, which changes the log's wording from "Impressão"
        // to "Teste". Outside a claimed job this call would also show a snackbar, as
        // aTestPrintIsConfirmed checks.
        f.controller->notifyPrintResult(target, true, std::nullopt, true);
        QCOMPARE(lastLog().message, QStringLiteral("Teste OK: Impressora p"));
        QVERIFY(f.api.settle());
        QVERIFY(f.sink.failures.isEmpty());
        QVERIFY(snackbars.app.isEmpty());
    }

    // Unlike the other tests that expect a dialog, this one creates no FakeNavigator, and that
    // alone must hold the dialog back.
    void noDialogWithoutAScreen() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.controller->notifyPrintResult(
            printer(QStringLiteral("p"), PrinterConnectionType::wifi, {}), false,
            QStringLiteral("x"));
        QVERIFY(f.api.settle());
        QVERIFY(f.sink.failures.isEmpty());
        QVERIFY(!f.controller->failureDialogOpen());
    }

    void aTestPrintIsConfirmed() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        RecordingSnackbarSink snackbars;
        f.controller->notifyPrintResult(
            printer(QStringLiteral("p"), PrinterConnectionType::usb, QStringLiteral("usbraw:1:2")),
            true, std::nullopt, true);
        QCOMPARE(snackbars.app.size(), 1);
        // A reference into the recorder's list, so it must be read before the second
        // notifyPrintResult, which could add to the list and move its entries.
        const AppSnackbarRequest& shown = snackbars.app.first();
        QCOMPARE(shown.title, QStringLiteral("Teste enviado"));
        QCOMPARE(shown.message, QStringLiteral("Comando enviado para Impressora p. Se nada sair, "
                                               "verifique a impressora."));
        // rgba() puts the alpha byte first, so the leading FF means fully opaque.
        QCOMPARE(shown.backgroundColor->rgba(), 0xFF2E7D32u);
        QCOMPARE(*shown.colorText, QColor(Qt::white));
        QCOMPARE(lastLog().detail.value_or(QString()), QStringLiteral("USB (usbraw:1:2)"));
        // An ordinary print is only logged.
        f.controller->notifyPrintResult(
            printer(QStringLiteral("p"), PrinterConnectionType::usb, {}), true, std::nullopt);
        QCOMPARE(snackbars.app.size(), 1);
    }

    // Several rows fix which match comes first. The text with both "Network unreachable" and
    // "errno = 101" must give the unreachable hint, while errno 101 alone gives the Wi-Fi one. An
    // error that matches nothing comes back as it was given.
    void theNetworkDiagnosis_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("hintStart");
        QTest::newRow("timed out") << "Connection timed out"
                                   << "Tempo esgotado";
        QTest::newRow("timeout word") << "Socket operation timeout"
                                      << "Tempo esgotado";
        QTest::newRow("refused") << "Connection refused"
                                 << "Conexão recusada.";
        QTest::newRow("unreachable before errno") << "Network unreachable (OS Error: errno = 101)"
                                                  << "Rede inacessível.";
        QTest::newRow("no route") << "No route to host"
                                  << "Rede inacessível.";
        QTest::newRow("reset") << "Connection reset by peer"
                               << "Conexão interrompida pela impressora durante o envio.";
        QTest::newRow("broken pipe") << "Broken pipe"
                                     << "Conexão interrompida pela impressora durante o envio.";
        QTest::newRow("errno 101 alone") << "OS Error: errno = 101"
                                         << "Rede Wi-Fi indisponível no momento. Tente novamente.";
        QTest::newRow("anything else") << "Host not found"
                                       << "Host not found";
    }
    void theNetworkDiagnosis() {
        QFETCH(QString, error);
        QFETCH(QString, hintStart);
        // A static function of the error text and the address, so no controller or fixture is
        // needed.
        const QString hint = PrinterController::wifiErrorHint(error, QStringLiteral("10.0.0.9"));
        QVERIFY2(hint.startsWith(hintStart), qPrintable(hint));
        // Only the unreachable hint is checked for the printer's address, which it must repeat at
        // its end so that the user can compare it.
        if (hintStart.startsWith(QLatin1String("Rede inacess")))
            QVERIFY(hint.endsWith(QStringLiteral("Verifique se o IP 10.0.0.9 está correto.")));
    }

    // The match ignores case and must still work next to accented letters, as in "não ENCONTRADO".
    // A scan line gets its own colour only when it carries a total: "[scan] início" falls to the
    // default, and so does "Conectado!", which does not count as a success word.
    void theTraceColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("failure") << "[REDE] FALHOU → x"
                                 << "1;91;40";
        QTest::newRow("error word") << "Erro bruto"
                                    << "1;91;40";
        QTest::newRow("success mark") << "[USB-RAW] Bytes enviados ✓"
                                      << "1;92;40";
        QTest::newRow("scan total") << "[SCAN] fim total=3"
                                    << "1;96;40";
        QTest::newRow("capitals beside accents") << "Não foi possível: FALHA na conexão"
                                                 << "1;91;40";
        QTest::newRow("found after accents") << "Dispositivo não ENCONTRADO"
                                             << "1;92;40";
        QTest::newRow("granted") << "Permissões Concedidas"
                                 << "1;92;40";
        QTest::newRow("scan without total") << "[scan] início"
                                            << "1;93;40";
        QTest::newRow("anything else") << "[REDE] Conectado!"
                                       << "1;93;40";
    }
    void theTraceColours() {
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QCOMPARE(PrinterController::traceColor(text), colour);
    }
};

}  // namespace PrinterControllerSendTest

// Starts a QCoreApplication, which supplies the event loop that polling and sockets need without a
// display, since notices go to recording sinks. The .moc include after it is required because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(PrinterControllerSendTest::TestPrinterControllerSend)
#include "tst_printer_controller_send.moc"
