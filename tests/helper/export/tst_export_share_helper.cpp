/*
 * Runs the export path against a fake save dialog, a recording snackbar sink and real files in
 * temporary folders. init() builds the fixture and folders and pins the clock before a case, and
 * cleanup() undoes this after it. A typical case sets the dialog's next answer, awaits
 * exportFileToDevice() or ReportExport::exportReport(), then checks what the dialog was asked,
 * which files exist and which snackbars were shown. The two calls report failure differently:
 * exportFileToDevice() throws ExportError to its caller, while exportReport() returns false and
 * shows the cause in a snackbar.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "helper/export/export_error.h"
#include "helper/export/export_share_helper.h"
#include "helper/export/report_export.h"
#include "support/task_runner.h"
#include "support/temporary_folder.h"
#include "support/wiring_fixture.h"
#include "util/clock.h"

namespace ExportShareHelperTest {

namespace {

// A file that cannot be opened reads as empty, so a missing file fails a comparison with expected
// bytes instead of stopping the test here.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes are taken by value so that they live in the coroutine's own frame and outlast the
// caller's temporary.
QCoro::Task<QByteArray> bytesOf(QByteArray bytes) {
    co_return bytes;
}

// The co_return is never reached, but it is what makes this function a coroutine. Without it the
// throw would leave the plain call itself instead of being carried by the returned task.
QCoro::Task<QByteArray> failingBuild() {
    throw ExportError(QStringLiteral("Falha ao gerar o arquivo."));
    co_return QByteArray();
}

}  // namespace

// QtTest runs init() and cleanup() around each data row, not just each slot, so every unsafe name
// or failure below starts with fresh folders and empty recordings.
class TestExportShareHelper : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // The case's temporary folder sits in a folder of its own, so that what other programs put in
    // the system's temporary folder never reads as something this case wrote outside it.
    std::unique_ptr<TemporaryFolder> _around;
    std::unique_ptr<TemporaryFolder> _tmp;  // the system temporary folder of the case
    std::unique_ptr<QTemporaryDir> _user;  // where the user saves

    FakeSaveFileDialog& dialog() { return _wiring->saveFileDialog(); }
    RecordingSnackbarSink& snackbars() { return _wiring->snackbars(); }
    // The name is fixed, so a second call in one case overwrites the first file. Cases that list
    // the temporary folder must expect report.bin in it.
    QString source(const QByteArray& bytes) {
        const QString path = _tmp->path() + QStringLiteral("/report.bin");
        writeFile(path, bytes);
        return path;
    }

private Q_SLOTS:
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        // Made before the temporary folders move TMPDIR, so the user's folder lies outside both of
        // them and its files never mix with the temporary ones.
        _user = std::make_unique<QTemporaryDir>();
        // The second is made in the first, which is where TMPDIR points by then.
        _around = std::make_unique<TemporaryFolder>();
        _tmp = std::make_unique<TemporaryFolder>();
        // The 59 seconds matter: expected names end in 1405, which shows that seconds are dropped
        // and not rounded up to 1406.
        Clock::set(QDateTime(QDate(2025, 3, 31), QTime(14, 5, 59)));
    }
    void cleanup() {
        Clock::reset();
        _wiring.reset();
        _user.reset();
        // Undone in the reverse order of init(): the inner folder goes before the one that holds
        // it.
        _tmp.reset();
        _around.reset();
    }

    void dialogOffersTheNamesExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");  // empty: every file type
        QTest::newRow("pdf") << "pedidos_20250331_1405.pdf"
                             << "pdf";
        QTest::newRow("spreadsheet") << "taxas_bairro_20250331_1405.xlsx"
                                     << "xlsx";
        // Only the part after the last dot counts: "nfce_pedido_12.v2.xml" gives "xml", not
        // "v2.xml".
        QTest::newRow("last dot counts") << "nfce_pedido_12.v2.xml"
                                         << "xml";
        QTest::newRow("no dot") << "relatorio"
                                << "";
    }
    void dialogOffersTheNamesExtension() {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        // No path stands for a cancelled dialog. That is enough here, because only the question
        // put to the user is checked.
        dialog().nextPath = std::nullopt;
        awaitTask(exportFileToDevice(source("x"), name));
        QCOMPARE(dialog().asked.size(), 1);
        QCOMPARE(dialog().asked[0].title, QStringLiteral("Salvar arquivo"));
        QCOMPARE(dialog().asked[0].suggestedName, name);
        // The empty string in the data table stands for no extension at all, so it is turned into
        // an empty optional before comparing.
        QCOMPARE(dialog().asked[0].extension, extension.isEmpty()
                                                  ? std::optional<QString>()
                                                  : std::optional<QString>(extension));
    }

    void savedCopyReplacesWhatWasThere() {
        const QString target = _user->filePath("pedidos.pdf");
        // The old content has 45 bytes and the new one 13. A copy that wrote over the file without
        // truncating it would leave 32 old bytes at the end and fail the comparison.
        QVERIFY(writeFile(target, "an older, longer report that must not survive"));
        dialog().nextPath = target;
        awaitTask(exportFileToDevice(source("%PDF-1.4 novo"), "pedidos_20250331_1405.pdf"));
        QCOMPARE(readFile(target), QByteArray("%PDF-1.4 novo"));
        QCOMPARE(snackbars().custom.size(), 1);
        QCOMPARE(snackbars().custom[0].message, "Arquivo salvo em:\n" + target);
        QVERIFY(!snackbars().custom[0].isError);
        // Nothing is left beside it.
        QCOMPARE(QDir(_user->path()).entryList(QDir::Files), QStringList{"pedidos.pdf"});
    }

    // Cancelling is an ordinary outcome: the task finishes without throwing, and neither the
    // success nor the error list of snackbars gets an entry.
    void cancelledDialogWritesAndShowsNothing() {
        dialog().nextPath = std::nullopt;
        awaitTask(exportFileToDevice(source("bytes"), "pedidos_20250331_1405.pdf"));
        QCOMPARE(dialog().asked.size(), 1);
        QVERIFY(snackbars().custom.isEmpty());
        QVERIFY(snackbars().app.isEmpty());
        QVERIFY(QDir(_user->path()).entryList(QDir::Files).isEmpty());
    }

    void unwritableDestinationReachesTheCaller() {
        // The folder sem_pasta is never created, so the destination cannot be opened for writing,
        // whatever rights the test runs with.
        const QString target = _user->filePath("sem_pasta/pedidos.pdf");
        dialog().nextPath = target;
        try {
            awaitTask(exportFileToDevice(source("bytes"), "pedidos.pdf"));
            // QFAIL leaves the slot at once, so reaching this line fails the case even though the
            // checks after the try block would otherwise still run.
            QFAIL("the copy was reported as made");
        } catch (const ExportError& error) {
            QVERIFY(!error.cause().isEmpty());
        }
        QVERIFY(!QFile::exists(target));
        QVERIFY(snackbars().custom.isEmpty());
    }

    // These names are refused by what they contain, even where a file system would take them, as
    // with the blank and the accent. The "filter syntax" row holds ";;", which separates the
    // filters in a Qt file dialog, so such a name could otherwise add an entry to the list of file
    // types.
    void unsafeNamesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../pedidos.pdf";
        QTest::newRow("sub-folder") << "relatorios/pedidos.pdf";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("absolute") << "/etc/pedidos.pdf";
        QTest::newRow("backslash") << "..\\pedidos.pdf";
        QTest::newRow("blank") << "pedidos 1.pdf";
        QTest::newRow("accent") << "relatório.pdf";
        QTest::newRow("filter syntax") << "x.pdf);;All (*";
        QTest::newRow("empty") << "";
    }
    void unsafeNamesAreRefused() {
        QFETCH(QString, name);
        QVERIFY(!ExportShare::isSafeFileName(name));
        // The dialog would answer with a writable path, so the exception can only come from the
        // name. The empty list of questions below shows that the name is checked before the user
        // is asked.
        dialog().nextPath = _user->filePath("x.pdf");
        QVERIFY_THROWS_EXCEPTION(ExportError, awaitTask(exportFileToDevice(source("b"), name)));
        QVERIFY(dialog().asked.isEmpty());
        QVERIFY_THROWS_EXCEPTION(ExportError, ReportExport::writeTemporaryFile(name, "b"));
        // source() wrote report.bin for the call above. Its being alone shows that
        // writeTemporaryFile() refused the name before creating a file in the folder.
        QCOMPARE(QDir(_tmp->path()).entryList(QDir::Files), QStringList{"report.bin"});
    }

    // The second date checks the zero padding: 2 January at 03:04 becomes 20250102_0304, which
    // keeps the names of one prefix in time order when sorted as text.
    void exportFileNamesCarryTheLocalTime() {
        QCOMPARE(ReportExport::fileName("pedidos_", "xlsx",
                                        QDateTime(QDate(2025, 3, 31), QTime(14, 5, 59))),
                 QStringLiteral("pedidos_20250331_1405.xlsx"));
        QCOMPARE(ReportExport::fileName("relatorio_fiscal_", "pdf",
                                        QDateTime(QDate(2025, 1, 2), QTime(3, 4))),
                 QStringLiteral("relatorio_fiscal_20250102_0304.pdf"));
    }

    void reportIsWrittenToTheTemporaryFolderAndOffered() {
        const QString target = _user->filePath("despesas.pdf");
        dialog().nextPath = target;
        const std::function<QCoro::Task<QByteArray>()> build = [] {
            return bytesOf("%PDF-1.4 despesas");
        };
        // The result is true when the export did not fail. The temporary name is made of the
        // prefix, the time pinned in init() and the extension, and the file is still there after
        // the copy has been saved.
        QVERIFY(awaitTask(ReportExport::exportReport("despesas_", "pdf", build)));
        const QString temporary = _tmp->path() + QStringLiteral("/despesas_20250331_1405.pdf");
        QCOMPARE(readFile(temporary), QByteArray("%PDF-1.4 despesas"));
        QCOMPARE(dialog().asked.size(), 1);
        QCOMPARE(dialog().asked[0].suggestedName, QStringLiteral("despesas_20250331_1405.pdf"));
        QCOMPARE(readFile(target), QByteArray("%PDF-1.4 despesas"));
        QVERIFY(snackbars().app.isEmpty());
    }

    void cancelledReportExportIsNoError() {
        dialog().nextPath = std::nullopt;
        const std::function<QCoro::Task<QByteArray>()> build = [] { return bytesOf("x"); };
        // A cancelled export returns true just like a saved one, so false is left to mean failure.
        QVERIFY(awaitTask(ReportExport::exportReport("comissoes_", "xlsx", build)));
        QVERIFY(snackbars().app.isEmpty());
        QVERIFY(snackbars().custom.isEmpty());
    }

    // Each row breaks a different step: building the document, copying it to the destination, and
    // naming the file. The cause is left empty for the copy because the system's wording varies.
    // In the last row the prefix "../pedidos_" is joined with the pinned time, so the message
    // quotes the whole refused name.
    void failuresAreShownAsErro_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("buildFails");
        QTest::addColumn<QString>("destination");  // under the user's folder
        QTest::addColumn<QString>("cause");        // empty: the system's own words
        QTest::newRow("document not made") << "pedidos_" << true << "p.pdf"
                                           << "Falha ao gerar o arquivo.";
        QTest::newRow("unwritable destination") << "pedidos_" << false << "sem_pasta/p.pdf"
                                                << "";
        QTest::newRow("unsafe name") << "../pedidos_" << false << "p.pdf"
                                     << "nome de arquivo inválido: ../pedidos_20250331_1405.pdf";
    }
    void failuresAreShownAsErro() {
        QFETCH(QString, prefix);
        QFETCH(bool, buildFails);
        QFETCH(QString, destination);
        QFETCH(QString, cause);
        dialog().nextPath = _user->filePath(destination);
        const std::function<QCoro::Task<QByteArray>()> build = [buildFails] {
            return buildFails ? failingBuild() : bytesOf("%PDF");
        };
        // Failures end here as false and do not throw, unlike in
        // unwritableDestinationReachesTheCaller(), where the file is exported directly.
        QVERIFY(!awaitTask(ReportExport::exportReport(prefix, "pdf", build)));
        QCOMPARE(snackbars().app.size(), 1);
        QCOMPARE(snackbars().app[0].title, QStringLiteral("Erro"));
        const QString message = snackbars().app[0].message;
        QVERIFY2(message.startsWith("Não foi possível exportar: "), qPrintable(message));
        // What follows the fixed prefix is the cause, which must be the exact text of the error
        // where the row gives one.
        const QString shownCause =
            message.mid(QStringLiteral("Não foi possível exportar: ").size());
        if (cause.isEmpty())
            QVERIFY2(!shownCause.isEmpty(), qPrintable(message));
        else
            QCOMPARE(shownCause, cause);
        // In the first and last rows this path is writable, so a file here would mean the export
        // went on after the failure.
        QVERIFY(!QFile::exists(_user->filePath(destination)));
        QVERIFY(snackbars().custom.isEmpty());
        // Nothing outside the temporary folder, whatever the name asked for.
        QVERIFY(QDir(_tmp->path() + "/..").entryList({"pedidos_*"}, QDir::Files).isEmpty());
    }
};

}  // namespace ExportShareHelperTest

QTEST_GUILESS_MAIN(ExportShareHelperTest::TestExportShareHelper)
#include "tst_export_share_helper.moc"
