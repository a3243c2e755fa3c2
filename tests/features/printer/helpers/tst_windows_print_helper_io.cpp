/*
 * Drives the two ways of sending bytes to a spooler queue. The receipt writer frames text, puts
 * the logo in front if asked, reads the queue's state before and after writing, and returns a
 * message on failure; the raw writer sends its bytes as they are, skips the state checks and
 * returns a bare bool, leaving the reason in the trace file. Most cases use a scripted queue that
 * records calls, documents and open handles. The last two use a private cupsd with a listener as
 * the printer. Both writers share one trace file, so it is removed before each case.
 */
#include <QtTest>

#include "features/printer/helpers/windows_print_helper_io.h"
#include "support/fake_print_queue.h"
#include "support/print_listener.h"
#include "support/private_cupsd.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"

namespace WindowsPrintHelperTest {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A file that cannot be opened reads as empty text, so a missing trace shows up as a failed
// comparison.
QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

const QByteArray logoBlock = hex("1B40 1B6101 1D763000 0100 0100 80");

// The helper takes its logo from a coroutine; this one hands back constant bytes, so the expected
// streams can be written out in full.
QCoro::Task<QByteArray> fixedLogo() {
    co_return logoBlock;
}

// The spooler's two RAW writers: their steps, texts and trace, against a scripted spooler and
// against a real one (a private cupsd printing to a listener).
class TestWindowsPrintHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, ahead of the first init(), which already asks for the trace path. Qt takes its
    // temporary directory from TMPDIR on Unix, so files placed there end up in _temp and go away
    // with it.
    void initTestCase() {
        QVERIFY(_temp.isValid());
        qputenv("TMPDIR", QFile::encodeName(_temp.path()));
    }

    void init() {
        _queue = std::make_unique<FakePrintQueue>();
        _helper = std::make_unique<WindowsPrintHelper>(*_queue, &fixedLogo);
        QFile::remove(printTraceFilePath());
    }

    void errorTexts_data() {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0u << QStringLiteral("Sucesso");
        QTest::newRow("2") << 2u
                           << QStringLiteral(
                                  "Impressora não encontrada (verifique o nome exato no Windows).");
        QTest::newRow("5") << 5u
                           << QStringLiteral("Acesso negado à impressora (permissão/usuário).");
        QTest::newRow("6") << 6u
                           << QStringLiteral("Handle inválido (driver pode estar com problema).");
        QTest::newRow("31") << 31u << QStringLiteral("Dispositivo conectado não está respondendo.");
        QTest::newRow("170") << 170u
                             << QStringLiteral("Recurso ocupado (outra impressão em andamento?).");
        QTest::newRow("1450") << 1450u << QStringLiteral("Recursos do sistema insuficientes.");
        QTest::newRow("1722") << 1722u
                              << QStringLiteral(
                                     "Spooler do Windows indisponível ou impressora offline.");
        QTest::newRow("1796") << 1796u << QStringLiteral("Spooler/driver não encontrado.");
        QTest::newRow("1801") << 1801u << QStringLiteral("Nome de impressora inválido.");
        // A code without a text of its own still gives a message, with the number in it.
        QTest::newRow("unknown") << 1804u << QStringLiteral("Erro Win32 código 1804.");
    }
    void errorTexts() {
        QFETCH(uint, code);
        QFETCH(QString, text);
        QCOMPARE(win32ErrorMessage(code), text);
    }

    void statusProblems_data() {
        QTest::addColumn<uint>("status");
        QTest::addColumn<std::optional<QString>>("problem");
        const auto text = [](const char* t) {
            return std::optional<QString>(QString::fromUtf8(t));
        };
        const auto offline = text("Impressora offline — verifique se está ligada e conectada.");
        QTest::newRow("none") << 0u << std::optional<QString>();
        QTest::newRow("offline") << 0x80u << offline;
        QTest::newRow("not available") << 0x1000u << offline;
        QTest::newRow("waiting") << 0x2000u << offline;
        QTest::newRow("offline wins over paper out") << 0x90u << offline;
        QTest::newRow("paper out") << 0x10u << text("Impressora sem papel.");
        QTest::newRow("paper out wins over jam") << 0x18u << text("Impressora sem papel.");
        QTest::newRow("jam") << 0x8u << text("Papel enroscado na impressora.");
        QTest::newRow("door") << 0x400000u << text("Tampa da impressora aberta.");
        // Some bits give no problem when they stand alone. That matters because a problem text
        // found before printing stops the job.
        QTest::newRow("paper problem alone") << 0x40u << std::optional<QString>();
        QTest::newRow("error bit alone") << 0x2u << std::optional<QString>();
    }
    // The status is a set of bits and at most one problem is reported, by rank. 0x90 is 0x80 +
    // 0x10 and gives the offline text; 0x18 is 0x10 + 0x08 and gives the paper text. Three
    // different bits share the offline text.
    void statusProblems() {
        QFETCH(uint, status);
        QFETCH(std::optional<QString>, problem);
        QCOMPARE(printerProblemText(status), problem);
    }

    void receiptPrinted_data() {
        QTest::addColumn<bool>("printIcon");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("with logo") << true << logoBlock + hex("1B6100 1B7410 E7 1B6405 1D5600");
        // The spooler's stream never carries the buzzer.
        QTest::newRow("without logo") << false << hex("1B6100 1B7410 E7 1B6405 1D5600");
    }
    void receiptPrinted() {
        QFETCH(bool, printIcon);
        QFETCH(QByteArray, bytes);
        _queue->addQueue(QStringLiteral("Caixa"));
        const WindowsPrintResult result =
            print(QStringLiteral("Caixa"), QStringLiteral("ç"), printIcon);
        QVERIFY(result.success);
        QCOMPARE(result.message, std::nullopt);
        QCOMPARE(_queue->documents.size(), 1);
        QCOMPARE(_queue->documents[0].name, QStringLiteral("Impressao via App Restaurante"));
        QCOMPARE(_queue->documents[0].bytes.toHex(' '), bytes.toHex(' '));
        QVERIFY(_queue->documents[0].finished);
        // The whole stream goes out in one write between two state checks. Without the logo it is
        // 3 + 3 + 1 + 3 + 3 = 13 bytes; the logo adds 14, so the other row expects "write 27".
        QCOMPARE(_queue->calls,
                 (QStringList{QStringLiteral("open Caixa"), "status", "startDoc", "startPage",
                              QStringLiteral("write %1").arg(bytes.size()), "endPage", "endDoc",
                              "status", "close"}));
        const QString trace = readFile(printTraceFilePath());
        QVERIFY(trace.startsWith(
            QStringLiteral("[WIN32 PRINT] Iniciando impressão para: Caixa\n"
                           "[WIN32 PRINT] OpenPrinter result: true, handle: 65\n")));
        QVERIFY(
            trace.contains(QStringLiteral("[WIN32 PRINT] Total bytes: %1\n").arg(bytes.size())));
        QVERIFY(trace.endsWith(QStringLiteral("[WIN32 PRINT] Impressão finalizada.\n")));
    }

    void receiptFailures_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<uint>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("documents");
        const QString open = QStringLiteral("open Caixa");
        // A failed open leaves no handle, so no close may follow.
        QTest::newRow("open") << "open" << 2u
                              << QStringLiteral(
                                     "Não foi possível abrir \"Caixa\": Impressora não encontrada "
                                     "(verifique o nome exato no Windows).")
                              << QStringList{open} << 0;
        QTest::newRow("paper out before")
            << "status" << 0x10u << QStringLiteral("Impressora sem papel.")
            << QStringList{open, "status", "close"} << 0;
        QTest::newRow("start document") << "startDoc" << 5u
                                        << QStringLiteral(
                                               "Falha ao iniciar documento: Acesso negado à "
                                               "impressora (permissão/usuário).")
                                        << QStringList{open, "status", "startDoc", "close"} << 0;
        // The document was started but the page was not: the document has to be ended, while
        // ending the page is left out. From this step on the fake has recorded a document, hence
        // the 1.
        QTest::newRow("start page")
            << "startPage" << 6u
            << QStringLiteral(
                   "Falha ao iniciar página: Handle inválido (driver "
                   "pode estar com problema).")
            << QStringList{open, "status", "startDoc", "startPage", "endDoc", "close"} << 1;
        // Page and document are closed in reverse order after a failed write, and the second state
        // check is skipped because the failure is already known. The 14 bytes are 12 of framing
        // plus the two letters.
        QTest::newRow("write") << "write" << 1722u
                               << QStringLiteral(
                                      "Falha ao gravar dados na impressora: Spooler do Windows "
                                      "indisponível ou impressora offline.")
                               << QStringList{open,       "status",  "startDoc", "startPage",
                                              "write 14", "endPage", "endDoc",   "close"}
                               << 1;
        // A spooler can take the bytes and refuse the job when it is finished. This counts as a
        // write failure, with the same text and the same calls as the row above.
        QTest::newRow("refused when finished")
            << "endDoc" << 1722u
            << QStringLiteral(
                   "Falha ao gravar dados na impressora: Spooler do Windows indisponível ou "
                   "impressora offline.")
            << QStringList{open,       "status",  "startDoc", "startPage",
                           "write 14", "endPage", "endDoc",   "close"}
            << 1;
        // All bytes were taken here, yet a problem seen in the second state check still turns the
        // print into a failure.
        QTest::newRow("door open after")
            << "after" << 0x400000u << QStringLiteral("Tampa da impressora aberta.")
            << QStringList{open,      "status", "startDoc", "startPage", "write 14",
                           "endPage", "endDoc", "status",   "close"}
            << 1;
        // The value is a count this time: 14 - 3 = 11 bytes are taken. The steps run on to the
        // close, with the second state check included.
        QTest::newRow("short write")
            << "short" << 3u
            << QStringLiteral("A impressora aceitou só 11 de 14 bytes — verifique o cabo.")
            << QStringList{open,      "status", "startDoc", "startPage", "write 14",
                           "endPage", "endDoc", "status",   "close"}
            << 1;
    }
    // What value means depends on the step: an error code, a set of status bits, or a number of
    // bytes. The step sets one field of the scripted queue, so the other steps succeed, and the
    // list of calls shows both where the writer stopped and what it cleaned up.
    void receiptFailures() {
        QFETCH(QString, step);
        QFETCH(uint, value);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        QFETCH(int, documents);
        FakePrintQueue::Queue& queue = _queue->addQueue(QStringLiteral("Caixa"));
        if (step == "open") queue.openError = value;
        if (step == "status") queue.status = value;
        if (step == "startDoc") queue.startDocumentError = value;
        if (step == "startPage") queue.startPageError = value;
        if (step == "write") queue.writeError = value;
        if (step == "endDoc") queue.endDocumentError = value;
        // Kept apart from the first status, so the check before printing passes and the one after
        // the write finds the problem.
        if (step == "after") queue.statusAfterWrite = value;
        if (step == "short") queue.shortBy = value;
        const WindowsPrintResult result =
            print(QStringLiteral("Caixa"), QStringLiteral("ab"), false);
        QVERIFY(!result.success);
        QCOMPARE(result.message, message);
        QCOMPARE(_queue->calls, calls);
        QCOMPARE(_queue->documents.size(), documents);
        QCOMPARE(_queue->openHandles(), 0);
    }

    // The receipt writer treats a name of blanks as empty and answers by itself, without a single
    // spooler call.
    void blankNameNeverReachesTheSpooler() {
        const WindowsPrintResult result = print(QStringLiteral("   "), QStringLiteral("x"), true);
        QVERIFY(!result.success);
        QCOMPARE(result.message, QStringLiteral("Nome da impressora vazio."));
        QVERIFY(_queue->calls.isEmpty());
        // The raw writer does ask the spooler, and fails.
        QVERIFY(!awaitTask(_helper->writeRawBytesToWindowsPrinter(QStringLiteral("   "), "x")));
        // Four blanks: one parts the word from the name, three are the name, which is passed on
        // untrimmed.
        QCOMPARE(_queue->calls, QStringList{QStringLiteral("open    ")});
    }

    void queueOnline_data() {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<uint>("status");
        QTest::addColumn<bool>("online");
        QTest::newRow("ready") << QStringLiteral("Caixa") << 0u << true;
        // Online means that the queue can be reached, not that it can print: lack of paper does
        // not count against it here, though it stops a receipt.
        QTest::newRow("paper out still online") << QStringLiteral("Caixa") << 0x10u << true;
        QTest::newRow("offline") << QStringLiteral("Caixa") << 0x80u << false;
        QTest::newRow("waiting") << QStringLiteral("Caixa") << 0x2000u << false;
        QTest::newRow("missing") << QStringLiteral("Bar") << 0u << false;
        QTest::newRow("blank") << QStringLiteral(" ") << 0u << false;
    }
    void queueOnline() {
        QFETCH(QString, queue);
        QFETCH(uint, status);
        QFETCH(bool, online);
        _queue->addQueue(QStringLiteral("Caixa")).status = status;
        QCOMPARE(_helper->queueIsOnline(queue), online);
        QCOMPARE(_queue->openHandles(), 0);
    }

    // An empty status means that the state could not be read. It is not taken for a problem, so a
    // queue that cannot report its state still prints.
    void unreadableStatusNeverStopsAPrint() {
        _queue->addQueue(QStringLiteral("Caixa")).status = std::nullopt;
        QVERIFY(print(QStringLiteral("Caixa"), QStringLiteral("x"), false).success);
        QCOMPARE(_queue->documents.size(), 1);
    }

    void rawBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("lastTrace");
        QTest::newRow("written")
            << QByteArray("\x1B@ok", 4) << QString() << true
            << QStringLiteral("writeRawBytes: impressão enviada com sucesso para \"Bar\"");
        // An empty buffer is a failure and not a print of nothing.
        QTest::newRow("empty") << QByteArray() << QString() << false
                               << QStringLiteral("writeRawBytes: buffer vazio, abortando");
        QTest::newRow("open")
            << QByteArray("x") << QStringLiteral("open") << false
            << QStringLiteral("OpenPrinter FALHOU — Win32 erro 1801: Nome de impressora inválido.");
        // 1804 has no text of its own, so the trace carries the number twice, once from the step
        // and once from the general message.
        QTest::newRow("start document")
            << QByteArray("x") << QStringLiteral("startDoc") << false
            << QStringLiteral(
                   "StartDocPrinter FALHOU — Win32 erro 1804: Erro Win32 "
                   "código 1804.");
        QTest::newRow("write")
            << QByteArray("x") << QStringLiteral("write") << false
            << QStringLiteral(
                   "WritePrinter FALHOU — Win32 erro 31: Dispositivo conectado não "
                   "está respondendo.");
        QTest::newRow("short") << QByteArray("abcd") << QStringLiteral("short") << false
                               << QStringLiteral(
                                      "writeRawBytes: A impressora aceitou só 3 de 4 bytes — "
                                      "verifique o cabo.");
    }
    // The bool does not tell one failure from another, so each row also checks the last trace
    // line, which names the step that failed. A success must leave a closing line of its own.
    void rawBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, step);
        QFETCH(bool, success);
        QFETCH(QString, lastTrace);
        FakePrintQueue::Queue& queue = _queue->addQueue(QStringLiteral("Bar"));
        if (step == "open") queue.openError = 1801;
        if (step == "startDoc") queue.startDocumentError = 1804;
        if (step == "write") queue.writeError = 31;
        if (step == "short") queue.shortBy = 1;
        QCOMPARE(awaitTask(_helper->writeRawBytesToWindowsPrinter(QStringLiteral("Bar"), bytes)),
                 success);
        // Each trace line ends in a line break, so without skipping empty parts the last element
        // would be an empty string.
        const QStringList lines = readFile(printTraceFilePath()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.last(), QStringLiteral("[WIN32 PRINT] ") + lastTrace);
        // No state check: the raw writer never reads the queue's state.
        QVERIFY(!_queue->calls.contains(QStringLiteral("status")));
        QCOMPARE(_queue->openHandles(), 0);
        if (success) {
            QCOMPARE(_queue->documents[0].name, QStringLiteral("Bridge Print Job"));
            QCOMPARE(_queue->documents[0].bytes, bytes);
        }
    }

    // The size is looked at before a line is written, not after, so the file can end up past the
    // limit by the length of one line. The next line is the one that finds it too big and moves it
    // aside.
    void traceRotatesPastItsLimit() {
        const QString path = printTraceFilePath();
        {
            // The inner block closes the file, so its bytes are on disk before the tracer looks at
            // the size.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(printTraceMaxBytes - 10, 'a'));
        }
        // init() removes the trace but not its old copy, and a leftover would upset the existence
        // check below.
        QFile::remove(path + ".1");
        // Short of the limit a line is appended, even one that takes the file past it.
        debugPrintWin32(QStringLiteral("curta"));
        // The line is 20 bytes long: 14 for the prefix with its blank, 5 for the word and 1 for
        // the line break. The file ends 10 bytes past the limit.
        QCOMPARE(QFileInfo(path).size(), printTraceMaxBytes - 10 + 20);
        QVERIFY(!QFile::exists(path + ".1"));
        // Past it, the file is kept as the old copy and a new one begins.
        debugPrintWin32(QStringLiteral("linha que passa do limite"));
        QCOMPARE(QFileInfo(path + ".1").size(), printTraceMaxBytes + 10);
        QCOMPARE(readFile(path), QStringLiteral("[WIN32 PRINT] linha que passa do limite\n"));
        // One old copy only: the next rotation replaces it.
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            // Takes the new file past the limit again, so the next trace line has to rotate while
            // an old copy already exists.
            file.write(QByteArray(printTraceMaxBytes, 'b'));
        }
        debugPrintWin32(QStringLiteral("terceira"));
        QVERIFY(readFile(path + ".1").contains(QStringLiteral("linha que passa do limite")));
        QCOMPARE(readFile(path), QStringLiteral("[WIN32 PRINT] terceira\n"));
        QVERIFY(!QFile::exists(path + ".2"));
    }

    // The scripted queue shows the calls; this case shows that the bytes pass a working spooler
    // unchanged, text and binary alike.
    void realSpoolerPrintsByteForByte() {
        PrivateCupsd cupsd;
        QVERIFY2(cupsd.start(), qPrintable(cupsd.errorText()));
        PrintListener printer;
        QVERIFY(printer.listen());
        QVERIFY2(cupsd.addRawSocketQueue(QStringLiteral("Cozinha"), printer.port()),
                 qPrintable(cupsd.errorText()));
        const std::unique_ptr<PrintQueue> spooler = PrintQueue::createDefault(cupsd.server());
        WindowsPrintHelper helper(*spooler, &fixedLogo);

        const WindowsPrintResult result = awaitTask(helper.printTextToWindowsPrinterEx(
            QStringLiteral("Cozinha"), QStringLiteral("São Paulo — ação\n"), true));
        QVERIFY2(result.success, qPrintable(result.message.value_or(QString())));
        // Success means that the spooler took the job. It reaches the printer later, on its own
        // time, so the listener has to be waited for before its bytes are read.
        QVERIFY2(printer.waitForJobs(1), qPrintable(cupsd.errorLog()));
        QCOMPARE(
            printer.jobs()[0].toHex(' '),
            (logoBlock + hex("1B6100 1B7410 53 E3 6F 20 50 61 75 6C 6F 20 14 20 61 E7 E3 6F 0A "
                             "1B6405 1D5600"))
                .toHex(' '));

        // Multiplying by 7 and keeping the low byte runs through all 256 values in every 256
        // bytes, as 7 is odd: 0, 7, 14, and at index 37 the product 259 gives 3. NULs, line breaks
        // and escape bytes are thus all sent, and a spooler that filtered or translated one would
        // be noticed.
        QByteArray raw(5000, '\0');
        for (int i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 7);
        QVERIFY(awaitTask(helper.writeRawBytesToWindowsPrinter(QStringLiteral("Cozinha"), raw)));
        QVERIFY2(printer.waitForJobs(2), qPrintable(cupsd.errorLog()));
        QCOMPARE(printer.jobs()[1], raw);
    }

    // A stopped queue is expected to read as offline in the first state check, so the writer gives
    // up before it starts a document. The empty job list and the listener's zero connections
    // confirm this from outside the helper.
    void realSpoolerRefusesAStoppedQueueBeforeWriting() {
        PrivateCupsd cupsd;
        QVERIFY2(cupsd.start(), qPrintable(cupsd.errorText()));
        PrintListener printer;
        QVERIFY(printer.listen());
        QVERIFY(cupsd.addRawSocketQueue(QStringLiteral("Bar"), printer.port()));
        QVERIFY2(cupsd.stopQueue(QStringLiteral("Bar")), qPrintable(cupsd.errorText()));
        const std::unique_ptr<PrintQueue> spooler = PrintQueue::createDefault(cupsd.server());
        WindowsPrintHelper helper(*spooler, &fixedLogo);

        const WindowsPrintResult result = awaitTask(
            helper.printTextToWindowsPrinterEx(QStringLiteral("Bar"), QStringLiteral("x"), false));
        QVERIFY(!result.success);
        QCOMPARE(result.message,
                 QStringLiteral("Impressora offline — verifique se está ligada e conectada."));
        QVERIFY(
            readFile(printTraceFilePath())
                .contains(QStringLiteral("[WIN32 PRINT] Impressora com problema ANTES de imprimir: "
                                         "Impressora offline")));
        // No job was made at all, and nothing reached the printer.
        QCOMPARE(cupsd.jobs(QStringLiteral("Bar"), true), QStringList());
        QCOMPARE(printer.connections(), 0);

        // A queue that does not exist.
        const WindowsPrintResult missing = awaitTask(helper.printTextToWindowsPrinterEx(
            QStringLiteral("Nenhuma"), QStringLiteral("x"), false));
        // The spooler's answer for an unknown queue must end in the same text as code 2 in the
        // table of errors.
        QCOMPARE(missing.message,
                 QStringLiteral("Não foi possível abrir \"Nenhuma\": Impressora não "
                                "encontrada (verifique o nome exato no Windows)."));
    }

private:
    WindowsPrintResult print(const QString& queue, const QString& text, bool printIcon) {
        return awaitTask(_helper->printTextToWindowsPrinterEx(queue, text, printIcon));
    }

    // The directory is deleted with the test object, after all cases have run, so the trace file
    // is there for the whole run.
    QTemporaryDir _temp;
    std::unique_ptr<FakePrintQueue> _queue;
    std::unique_ptr<WindowsPrintHelper> _helper;
};

}  // namespace WindowsPrintHelperTest

QTEST_GUILESS_MAIN(WindowsPrintHelperTest::TestWindowsPrintHelper)
#include "tst_windows_print_helper_io.moc"
