/*
 * Shows the sale completion dialog over a hosted navigator and moves it along by calling the run
 * controller directly, in place of the flows that would do it. The run takes the fiscal step first
 * and then the printing step; the dialog follows it and shows the outcome and its buttons once
 * both have ended. Reprinting and sharing go through callbacks that the tests script. The run is
 * shared between the test and the dialog, so it can be finished after the dialog has closed.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <qcoro/qcorotimer.h>

#include "common/widgets/application_theme.h"
#include "common/widgets/circular_progress_widget.h"
#include "features/printer/widgets/finalizacao_venda_dialog.h"
#include "support/event_loop.h"
#include "support/fake_fiscal.h"
#include "support/fake_share_sheet.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace FinalizacaoVendaDialogTest {

namespace {

using Estado = FinalizacaoVendaController::EtapaEstado;

const QColor accent(0xFF, 0x7A, 0x00);

// Expects the light theme to be in force on entry and puts it back at the end, so the next picture
// starts from the same state. Queued events run after each change so that the widgets have taken
// the theme. Both pictures are attempted even if the first one fails, because the results are
// joined only at the end.
bool screenshots(HostedNavigator& hosted, const QString& name) {
    const bool light = Screenshot::save(hosted.host(), name);
    applyApplicationTheme(buildDarkTheme(accent));
    EventLoop::runQueued();
    const bool dark = Screenshot::save(hosted.host(), name + QStringLiteral("_dark"));
    applyApplicationTheme(buildLightTheme(accent));
    EventLoop::runQueued();
    return light && dark;
}

QString text(QWidget* view, const char* name) {
    auto* label = view->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// The dialog over a hosted navigator, as the flows open it.
struct Opened {
    // Opens the dialog at once. Without a reprint callback it supplies one that succeeds, so tests
    // that do not look at reprinting need not pass any.
    explicit Opened(FinalizacaoVendaDialog::Reimpressao reimprimir = {})
        : hosted(QSize(900, 640)), run(std::make_shared<FinalizacaoVendaController>()) {
        // The first callback captures this, so an Opened must stay where it was built and not be
        // copied or moved. The second ignores the id it is given and answers with a fixed text,
        // which the sharing test looks for.
        FinalizacaoVendaShare share({[this] { return &sheet; },
                                     [](qint64) -> QCoro::Task<std::optional<QString>> {
                                         co_return QStringLiteral("<nfeProc/>");
                                     }});
        if (!reimprimir) reimprimir = []() -> QCoro::Task<bool> { co_return true; };
        // The order number 4321 comes back in the subject of the shared text, and 52.3 in the
        // total line as 52.30.
        showFinalizacaoVendaDialog(run, std::move(reimprimir), 4321, 52.3, std::move(share));
        EventLoop::runQueued();
    }
    // Asks for the top view, so it finds the dialog only while nothing else, such as the share
    // sheet, is open above it.
    FinalizacaoVendaDialog* dialog() const { return hosted.top<FinalizacaoVendaDialog>(); }
    FinalizacaoEtapaLinha* line(const char* name) const {
        return dialog()->findChild<FinalizacaoEtapaLinha*>(QLatin1String(name));
    }
    QToolButton* button(const char* name) const {
        return dialog()->findChild<QToolButton*>(QLatin1String(name));
    }

    // Declared before the navigator, so the sink is in place before the dialog can open and is
    // destroyed after the navigator.
    RecordingSnackbarSink snackbars;
    HostedNavigator hosted;
    FakeShareSheet sheet;
    // Held by the test as well as by the dialog, which keeps the run alive when the dialog is
    // closed in the middle of it.
    std::shared_ptr<FinalizacaoVendaController> run;
};

}  // namespace

// The tests build their own Opened, so a run is never reused: its steps move forward from waiting
// to ended.
class TestFinalizacaoVendaDialog final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(accent));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void whileTheDocumentIsAwaitedOnlyTheStepsShow() {
        Opened o;
        // isVisible() is true only when the parents are shown too, so the visibility checks mean
        // nothing until the window is up.
        QVERIFY(o.hosted.exposed());
        QVERIFY(o.dialog());
        QCOMPARE(text(o.dialog(), "finalizacaoTitulo"), QStringLiteral("Registrando"));
        // Nothing has been started on the run yet, so both steps are still waiting;
        // iniciarFiscal() below moves the fiscal one alone.
        QCOMPARE(o.line("finalizacaoEtapaFiscal")->estado(), Estado::aguardando);
        QCOMPARE(o.line("finalizacaoEtapaImpressao")->estado(), Estado::aguardando);

        // True says that a fiscal document is expected, which keeps the fiscal line on show; the
        // outcome rows below also try false, which hides it.
        o.run->iniciarFiscal(true);
        EventLoop::runQueued();
        QCOMPARE(o.line("finalizacaoEtapaFiscal")->estado(), Estado::emAndamento);
        QCOMPARE(text(o.line("finalizacaoEtapaFiscal"), "etapaLabel"),
                 QStringLiteral("Gerando Documento Fiscal"));
        QCOMPARE(text(o.line("finalizacaoEtapaImpressao"), "etapaLabel"),
                 QStringLiteral("Enviando Impressão"));
        // The result and both buttons stay hidden while a step is still open, so the cashier
        // cannot share or reprint something unfinished.
        QVERIFY(!o.dialog()->findChild<QFrame*>("finalizacaoResultado")->isVisible());
        QVERIFY(!o.button("finalizacaoCompartilhar")->isVisible());
        QVERIFY(!o.button("finalizacaoReimprimir")->isVisible());
        QCOMPARE(text(o.dialog(), "finalizacaoTotal"), QStringLiteral("Total: 52.30"));
        QVERIFY(screenshots(o.hosted, QStringLiteral("finalizacao_venda_aguardando_nota")));
    }

    // Each row of the outcome table, as the cashier sees it.
    void eachOutcomeShowsItsLineAndButtons_data() {
        // An empty status stands for no document at all. A document still "requested" at the end
        // counts as not issued, as a refused one does, so both rows expect a failed fiscal line,
        // and the wording then depends on whether the printing worked.
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("shot");
        QTest::newRow("printed, no fiscal document")
            << false << QString() << true << "Documento impresso com sucesso."
            << "sem_nota_impresso";
        QTest::newRow("not printed, no fiscal document")
            << false << QString() << false << "Não foi possível imprimir."
            << "sem_nota_falhou";
        QTest::newRow("issued and printed")
            << true << "authorized" << true << "Documento fiscal gerado e impresso com sucesso."
            << "nota_impressa";
        QTest::newRow("issued, not printed")
            << true << "authorized" << false
            << "A nota fiscal foi gerada, mas não foi possível imprimir."
            << "nota_sem_impressao";
        QTest::newRow("pending to the end, printed")
            << true << "requested" << true
            << "O documento foi impresso, mas a nota fiscal não foi gerada — confira no "
               "Relatório Fiscal."
            << "nota_pendente_impressa";
        QTest::newRow("refused, not printed")
            << true << "rejeitada" << false
            << "A nota fiscal não foi gerada e a impressão também falhou."
            << "nota_recusada_falhou";
    }
    void eachOutcomeShowsItsLineAndButtons() {
        QFETCH(bool, expected);
        QFETCH(QString, status);
        QFETCH(bool, printed);
        QFETCH(QString, outcome);
        QFETCH(QString, shot);
        Opened o;
        QVERIFY(o.hosted.exposed());
        o.run->iniciarFiscal(expected);
        // The null status of the first two rows becomes an empty optional; the others become a
        // document with that status. For "issued, not printed" the fiscal line ends as concluida,
        // the printing line as falhou, and sharing stays enabled.
        o.run->concluirFiscal(status.isEmpty()
                                  ? std::nullopt
                                  : std::optional(FakeFiscalDocumentLookup::withStatus(status)));
        o.run->concluirImpressao(printed);
        EventLoop::runQueued();

        // Among the statuses in this table, "authorized" is the one that counts as issued; it
        // decides both the fiscal line and whether sharing is enabled.
        const bool authorised = status == QLatin1String("authorized");
        QCOMPARE(o.line("finalizacaoEtapaFiscal")->isVisible(), expected);
        if (expected)
            QCOMPARE(o.line("finalizacaoEtapaFiscal")->estado(),
                     authorised ? Estado::concluida : Estado::falhou);
        QCOMPARE(o.line("finalizacaoEtapaImpressao")->estado(),
                 printed ? Estado::concluida : Estado::falhou);
        QVERIFY(o.dialog()->findChild<QFrame*>("finalizacaoResultado")->isVisible());
        QCOMPARE(text(o.dialog(), "finalizacaoResultadoTexto"), outcome);
        QVERIFY(o.button("finalizacaoCompartilhar")->isVisible());
        // Sharing is shown in all the outcomes but enabled only for an issued document, while
        // reprinting is offered in all of them, including after a failed print.
        QCOMPARE(o.button("finalizacaoCompartilhar")->isEnabled(), authorised);
        QCOMPARE(o.button("finalizacaoCompartilhar")->toolTip(), QStringLiteral("Compartilhar"));
        QVERIFY(o.button("finalizacaoReimprimir")->isEnabled());
        QCOMPARE(o.button("finalizacaoReimprimir")->toolTip(), QStringLiteral("Reimprimir"));
        QVERIFY(screenshots(o.hosted, QStringLiteral("finalizacao_venda_") + shot));
    }

    void aReprintCannotBePressedTwiceAndSaysHowItWent() {
        // Both locals are declared before the dialog because the callback holds references to them
        // and may still read them while the dialog exists.
        int calls = 0;
        bool answer = true;
        Opened o([&calls, &answer]() -> QCoro::Task<bool> {
            ++calls;
            // The pause keeps the first reprint running while the busy state is checked and the
            // second press is tried. The answer is read after it, when the callback resumes.
            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
            co_return answer;
        });
        QVERIFY(o.hosted.exposed());
        o.run->iniciarFiscal(false);
        o.run->concluirFiscal(std::nullopt);
        o.run->concluirImpressao(true);
        EventLoop::runQueued();

        o.button("finalizacaoReimprimir")->click();
        // Checked with no event processing in between: the busy state has to be set within the
        // click itself, or a quick second press would get through.
        QVERIFY(o.dialog()->reimprimindo());
        QVERIFY(!o.button("finalizacaoReimprimir")->isVisible());
        QVERIFY(
            o.dialog()->findChild<CircularProgressWidget*>("finalizacaoReimprimindo")->isVisible());
        // A second request while the first is still running must not reach the callback, so the
        // count stays at 1 and a single message appears below.
        awaitTask(o.dialog()->reimprimir());
        QCOMPARE(calls, 1);
        QTRY_VERIFY(!o.dialog()->reimprimindo());
        QVERIFY(o.button("finalizacaoReimprimir")->isVisible());
        QCOMPARE(o.snackbars.app.size(), 1);
        QCOMPARE(o.snackbars.app[0].title, QStringLiteral("Reimpresso"));
        QCOMPARE(o.snackbars.app[0].message,
                 QStringLiteral("Documento fiscal e comprovante reenviados pra impressora."));

        // The callback reads this by reference, so the next reprint fails. Its count of 2 also
        // shows that the busy state was released after the first one.
        answer = false;
        awaitTask(o.dialog()->reimprimir());
        QCOMPARE(calls, 2);
        QCOMPARE(o.snackbars.app.last().title, QStringLiteral("Falha"));
        QCOMPARE(o.snackbars.app.last().message, QStringLiteral("Não foi possível reimprimir."));
    }

    void theShareSheetOffersTheSummaryAndTheXmlOfAnIssuedDocument() {
        Opened o;
        QVERIFY(o.hosted.exposed());
        o.run->iniciarFiscal(true);
        // The Portuguese status counts as issued too, like the "authorized" of the outcome rows.
        o.run->concluirFiscal(FakeFiscalDocumentLookup::withStatus(QStringLiteral("autorizada")));
        o.run->concluirImpressao(true);
        EventLoop::runQueued();

        // compartilhar() waits for a choice on the sheet, so it is started and kept; the handle is
        // waited on after the click.
        StartedTask<void> sharing = startTask(o.dialog()->compartilhar());
        EventLoop::runQueued();
        auto* sheet = o.hosted.top<FinalizacaoShareSheet>();
        QVERIFY(sheet);
        QVERIFY(screenshots(o.hosted, QStringLiteral("finalizacao_venda_compartilhar")));
        auto* resumo = sheet->findChild<QPushButton*>("finalizacaoShareResumo");
        QVERIFY(resumo && resumo->isEnabled());
        QCOMPARE(sheet->findChild<QPushButton*>("finalizacaoShareXml")->accessibleName(),
                 QStringLiteral("XML da nota"));
        // The choice closes the wait: the task must end and leave exactly one entry on the fake
        // share sheet.
        resumo->click();
        QVERIFY(sharing.wait());
        QCOMPARE(o.sheet.shared.size(), 1);
        QCOMPARE(o.sheet.shared[0].subject, QStringLiteral("Nota fiscal - Pedido #4321"));

        StartedTask<void> xml = startTask(o.dialog()->compartilhar());
        EventLoop::runQueued();
        // The second round opens a new sheet, so it is looked up again and the pointer from the
        // first round is not used.
        o.hosted.top<FinalizacaoShareSheet>()
            ->findChild<QPushButton*>("finalizacaoShareXml")
            ->click();
        QVERIFY(xml.wait());
        QCOMPARE(o.sheet.shared.size(), 2);
        // This is the text returned by the callback in Opened, which shows that the XML was
        // fetched through it and passed on unchanged.
        QCOMPARE(o.sheet.shared[1].text, QStringLiteral("<nfeProc/>"));
    }

    void closingTheDialogDuringTheWaitLeavesTheRunGoingOn() {
        Opened o;
        QVERIFY(o.hosted.exposed());
        o.run->iniciarFiscal(true);
        EventLoop::runQueued();
        // The guarded pointer turns null when the dialog is destroyed, which lets the test tell a
        // deleted dialog from one that is merely hidden.
        QPointer<FinalizacaoVendaDialog> dialog = o.dialog();
        o.button("finalizacaoFechar")->click();
        EventLoop::runQueued();
        // Qt does not carry out a deferred delete in just any round of event processing, so these
        // events are sent explicitly before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        // The dialog is gone by now, and the run must still accept both results without touching
        // it and reach its end.
        o.run->concluirFiscal(std::nullopt);
        o.run->concluirImpressao(true);
        EventLoop::runQueued();
        QVERIFY(o.run->concluido());
    }
};

}  // namespace FinalizacaoVendaDialogTest

QTEST_MAIN(FinalizacaoVendaDialogTest::TestFinalizacaoVendaDialog)
#include "tst_finalizacao_venda_dialog.moc"
