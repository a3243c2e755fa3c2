/*
 * Drives the closing steps of a sale without a real printer, server or dialog, and checks what the
 * user would be told. One half feeds a fresh run controller its reports (fiscal step announced,
 * fiscal step answered, print answered, or a failure) and reads back step states, results and the
 * closing message. The order of those reports matters, because the same failure ends differently
 * depending on what came before it. The other half calls the share helper with a fake share sheet
 * and a coroutine standing in for the XML request, then looks at what reached the sheet or the
 * snackbar recorder.
 */
#include <QtTest>

#include <stdexcept>

#include "features/printer/controllers/finalizacao_venda_controller.h"
#include "features/printer/controllers/finalizacao_venda_share.h"
#include "support/fake_fiscal.h"
#include "support/fake_share_sheet.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"

namespace FinalizacaoVendaTest {

namespace {

using Estado = FinalizacaoVendaController::EtapaEstado;
using Tom = FinalizacaoVendaController::ResultadoTom;

// What a run's reports leave, as the dialog reads it.
struct Seen {
    // Three-valued: empty means no fiscal result applies, as in a run that expected no document,
    // while false means one was expected and did not come.
    std::optional<bool> fiscal;
    std::optional<bool> printed;
    Estado fiscalLine;
    Estado printLine;
};

// The braces fill Seen in declaration order. Both lines have the same type, so swapping the last
// two values would still compile and silently exchange the steps.
Seen seen(const FinalizacaoVendaController& run) {
    return {run.fiscalResultado(), run.impressaoResultado(), run.estadoFiscal(),
            run.estadoImpressao()};
}

}  // namespace

class TestFinalizacaoVenda : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each report is followed by a wait for exactly one more change signal. QTRY_COMPARE runs the
    // event loop while it waits, so the test accepts a notification that arrives after the call
    // has returned.
    void theStepsMoveInOrderAndEachReportNotifies() {
        FinalizacaoVendaController run;
        QSignalSpy changed(&run, &Controller::changed);
        QCOMPARE(run.etapa(), FinalizacaoVendaController::Etapa::registrando);
        QVERIFY(run.fiscalEsperado());
        QCOMPARE(run.estadoFiscal(), Estado::aguardando);
        QCOMPARE(run.estadoImpressao(), Estado::aguardando);

        run.iniciarFiscal(true);
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(run.estadoFiscal(), Estado::emAndamento);
        QCOMPARE(run.estadoImpressao(), Estado::aguardando);

        // A single report closes the fiscal step and opens the print step, so the print line moves
        // on without a call of its own. The status here is "autorizada"; the tables below use
        // "authorized", and both give a true fiscal result.
        run.concluirFiscal(FakeFiscalDocumentLookup::withStatus(QStringLiteral("autorizada")));
        QTRY_COMPARE(changed.size(), 2);
        QCOMPARE(run.fiscalResultado(), std::optional<bool>(true));
        QCOMPARE(run.estadoFiscal(), Estado::concluida);
        QCOMPARE(run.estadoImpressao(), Estado::emAndamento);
        // Sharing opens as soon as the document is authorised, while the print is still under way.
        QVERIFY(run.podeCompartilhar());

        run.concluirImpressao(true);
        QTRY_COMPARE(changed.size(), 3);
        QVERIFY(run.concluido());
        QCOMPARE(run.estadoImpressao(), Estado::concluida);
    }

    // Where a run can end, and what each end shows.
    void eachEndShowsItsSteps_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<bool>>("fiscal");
        QTest::addColumn<std::optional<bool>>("printed");
        QTest::addColumn<int>("fiscalLine");
        QTest::addColumn<int>("printLine");
        const std::optional<bool> none;
        QTest::newRow("no document expected, printed")
            << "off,none,print" << none << std::optional<bool>(true) << int(Estado::concluida)
            << int(Estado::concluida);
        QTest::newRow("a document expected and none came")
            << "on,none,print" << std::optional<bool>(false) << std::optional<bool>(true)
            << int(Estado::falhou) << int(Estado::concluida);
        QTest::newRow("still requested after the wait")
            << "on,requested,print" << std::optional<bool>(false) << std::optional<bool>(true)
            << int(Estado::falhou) << int(Estado::concluida);
        // Nothing was announced, so the run still holds its initial assumption that a document is
        // expected. That is why the lone failure marks both lines as failed and both results as
        // false.
        QTest::newRow("a failure before the fiscal step was announced")
            << "fail" << std::optional<bool>(false) << std::optional<bool>(false)
            << int(Estado::falhou) << int(Estado::falhou);
        QTest::newRow("a failure during printing keeps the authorised document")
            << "on,authorized,fail" << std::optional<bool>(true) << std::optional<bool>(false)
            << int(Estado::concluida) << int(Estado::falhou);
        // Having announced that no document is expected, the run leaves the fiscal result empty on
        // failure. The fiscal line stays at emAndamento because no report closed it; in the first
        // row the "none" step does, and the line ends as concluida.
        QTest::newRow("a failure without a document expected names only the print")
            << "off,fail" << none << std::optional<bool>(false) << int(Estado::emAndamento)
            << int(Estado::falhou);
    }
    void eachEndShowsItsSteps() {
        QFETCH(QString, path);
        QFETCH(std::optional<bool>, fiscal);
        QFETCH(std::optional<bool>, printed);
        QFETCH(int, fiscalLine);
        QFETCH(int, printLine);
        FinalizacaoVendaController run;
        // Replays the path one word at a time. "on,authorized,fail" becomes iniciarFiscal(true),
        // concluirFiscal with that status, then falhar().
        for (const QString& step : path.split(QLatin1Char(','))) {
            // Words not matched by this chain are passed on as a fiscal status, so a misspelt step
            // name becomes an odd status instead of an error.
            if (step == QLatin1String("on") || step == QLatin1String("off"))
                run.iniciarFiscal(step == QLatin1String("on"));
            else if (step == QLatin1String("none"))
                run.concluirFiscal(std::nullopt);
            else if (step == QLatin1String("print"))
                run.concluirImpressao(true);
            else if (step == QLatin1String("fail"))
                run.falhar();
            else
                run.concluirFiscal(FakeFiscalDocumentLookup::withStatus(step));
        }
        const Seen s = seen(run);
        QVERIFY(run.concluido());
        QCOMPARE(s.fiscal, fiscal);
        QCOMPARE(s.printed, printed);
        QCOMPARE(int(s.fiscalLine), fiscalLine);
        QCOMPARE(int(s.printLine), printLine);
    }

    void theOutcomeLineFollowsBothResults_data() {
        QTest::addColumn<std::optional<bool>>("expected");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("text");
        const std::optional<bool> off(false);
        const std::optional<bool> on(true);
        // The tone follows what was expected: sucesso when everything wanted was done, aviso when
        // only one of document and print worked, erro when nothing did. Without an expected
        // document the print alone decides, so its failure is already erro.
        QTest::newRow("no document, printed")
            << off << QString() << true << int(Tom::sucesso) << "Documento impresso com sucesso.";
        QTest::newRow("no document, not printed")
            << off << QString() << false << int(Tom::erro) << "Não foi possível imprimir.";
        QTest::newRow("authorised and printed")
            << on << "authorized" << true << int(Tom::sucesso)
            << "Documento fiscal gerado e impresso com sucesso.";
        QTest::newRow("authorised, not printed")
            << on << "authorized" << false << int(Tom::aviso)
            << "A nota fiscal foi gerada, mas não foi possível imprimir.";
        QTest::newRow("refused, printed")
            << on << "rejeitada" << true << int(Tom::aviso)
            << "O documento foi impresso, mas a nota fiscal não foi gerada — confira no "
               "Relatório Fiscal.";
        QTest::newRow("refused, not printed")
            << on << "rejeitada" << false << int(Tom::erro)
            << "A nota fiscal não foi gerada e a impressão também falhou.";
    }
    void theOutcomeLineFollowsBothResults() {
        QFETCH(std::optional<bool>, expected);
        QFETCH(QString, status);
        QFETCH(bool, printed);
        QFETCH(int, tone);
        QFETCH(QString, text);
        FinalizacaoVendaController run;
        run.iniciarFiscal(*expected);
        run.concluirFiscal(FakeFiscalDocumentLookup::withStatus(status));
        run.concluirImpressao(printed);
        QCOMPARE(int(run.resultado().tom), tone);
        QCOMPARE(run.resultado().texto, text);
        // Only the document counts here: the row that is authorised but not printed must still
        // allow sharing.
        QCOMPARE(run.podeCompartilhar(), status == QLatin1String("authorized"));
    }

    void theSummaryLeavesOutWhatIsMissing() {
        FiscalDocumentStatus document = FakeFiscalDocumentLookup::withStatus("authorized");
        // The value is written with two decimals and a point, so 52.3 must come out as 52.30.
        QCOMPARE(FinalizacaoVendaShare::resumo(document, 77, 52.3),
                 QStringLiteral("Nota Fiscal - Pedido #77\nValor: 52.30\n"
                                "Chave de Acesso: 35250312345678000199650010000001231000001234\n"
                                "Protocolo: 135250000012345\n"
                                "Consulte em: https://nfce.fazenda.sp.gov.br/qrcode?p=3525"));
        // One field is emptied and the other reset, and each must take its whole line with it,
        // label and preceding line break included.
        document.protocolo = QString();
        document.qrCodeUrl.reset();
        QCOMPARE(FinalizacaoVendaShare::resumo(document, 77, 52.3),
                 QStringLiteral("Nota Fiscal - Pedido #77\nValor: 52.30\n"
                                "Chave de Acesso: 35250312345678000199650010000001231000001234"));
    }

    void theSummaryAndTheXmlAreSharedUnderTheirSubjects() {
        RecordingSnackbarSink snackbars;
        FakeShareSheet sheet;
        QList<qint64> asked;
        // The captures of a coroutine lambda live in the lambda object, not in the coroutine
        // frame. The helper and the captured locals therefore have to outlive each task, which
        // holds because awaitTask finishes before the test goes on.
        FinalizacaoVendaShare share({[&sheet] { return &sheet; },
                                     [&asked](qint64 id) -> QCoro::Task<std::optional<QString>> {
                                         asked.append(id);
                                         co_return QStringLiteral("<NFe>77</NFe>");
                                     }});
        awaitTask(
            share.compartilharResumo(FakeFiscalDocumentLookup::withStatus("authorized"), 77, 10));
        awaitTask(share.compartilharXml(77));

        QCOMPARE(sheet.shared.size(), 2);
        QCOMPARE(sheet.shared[0].subject, QStringLiteral("Nota fiscal - Pedido #77"));
        QVERIFY(sheet.shared[0].text.startsWith(QStringLiteral("Nota Fiscal - Pedido #77\n")));
        QCOMPARE(sheet.shared[1].subject, QStringLiteral("XML - Pedido #77"));
        QCOMPARE(sheet.shared[1].text, QStringLiteral("<NFe>77</NFe>"));
        QCOMPARE(sheet.shared[1].fileName, QStringLiteral("nfce_pedido_77.xml"));
        // One request with the order's number: sharing the XML asks for it, and sharing the
        // summary does not.
        QCOMPARE(asked, QList<qint64>{77});
        QVERIFY(snackbars.app.isEmpty());
    }

    void nothingToShareSaysWhy_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("no fiscal status held") << "resumo"
                                               << "Indisponível"
                                               << "Dados da nota ainda não disponíveis.";
        QTest::newRow("no XML yet") << "none"
                                    << "Indisponível"
                                    << "Ainda não há XML pra essa nota.";
        QTest::newRow("the XML request failed")
            << "throw"
            << "Erro"
            << "Não foi possível compartilhar o XML: tempo esgotado";
    }
    void nothingToShareSaysWhy() {
        QFETCH(QString, what);
        QFETCH(QString, title);
        QFETCH(QString, message);
        RecordingSnackbarSink snackbars;
        FakeShareSheet sheet;
        FinalizacaoVendaShare share({[&sheet] { return &sheet; },
                                     [what](qint64) -> QCoro::Task<std::optional<QString>> {
                                         // The co_return below makes this lambda a coroutine, so
                                         // the exception is kept in the task and surfaces when it
                                         // is awaited. Its text must end up after the colon in the
                                         // message shown.
                                         if (what == QLatin1String("throw"))
                                             throw std::runtime_error("tempo esgotado");
                                         co_return std::nullopt;
                                     }});
        if (what == QLatin1String("resumo"))
            awaitTask(share.compartilharResumo(std::nullopt, 5, 10));
        else
            awaitTask(share.compartilharXml(5));
        // In each row the sheet stays untouched and exactly one message appears, so a refusal is
        // neither silent nor reported twice.
        QVERIFY(sheet.shared.isEmpty());
        QCOMPARE(snackbars.app.size(), 1);
        QCOMPARE(snackbars.app[0].title, title);
        QCOMPARE(snackbars.app[0].message, message);
    }
};

}  // namespace FinalizacaoVendaTest

// Runs the class under a QCoreApplication: the tests need an event loop but no windows. The moc
// include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(FinalizacaoVendaTest::TestFinalizacaoVenda)
#include "tst_finalizacao_venda.moc"
