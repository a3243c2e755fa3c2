/*
 * Drives the fiscal report, document detail and voiding screens as a user would, over real
 * repositories and services whose client talks to a scripted back end. Each test scripts the
 * answers it needs, shows a screen in a HostedNavigator, acts on widgets found by object name, and
 * checks the widgets, messages and requests that follow. Showing and loading are asynchronous, so
 * state is awaited with QTRY macros before it is read. Several tests run once per theme and save
 * pictures along the way.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/entity_grid_view.h"
#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/controllers/inutilizacao_controller.h"
#include "features/fiscal/domain/repositories/fiscal_document_repository.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/repositories/inutilizacao_repository.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "features/fiscal/domain/services/inutilizacao_service.h"
#include "features/fiscal/screens/fiscal_document_detail_screen.h"
#include "features/fiscal/screens/fiscal_report_screen.h"
#include "features/fiscal/screens/inutilizacao_screens.h"
#include "features/fiscal/widgets/fiscal_report_widgets.h"
#include "interface/caixa_sale_cancellation.h"
#include "support/api_fixture.h"
#include "support/fake_share_sheet.h"
#include "support/hosted_navigator.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "theme/material_icons.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace FiscalDocumentsScreensTest {

namespace {

// Ends the picture names, so that the dark run does not overwrite the light run's files.
QString mode(bool dark) {
    return dark ? QStringLiteral("dark") : QStringLiteral("light");
}

// Four rows of different shapes: valor comes as a number and as the text "42.9", and the last two
// rows have no order_id. The totals agree with the rows: 65 + 42.9 = 107.9 going out, and 107.9 -
// 1250.4 = -1142.5 as the balance.
const char* const reportRows = R"({"data":[
    {"id":1,"order_id":812,"status":"authorized","order_type":"pos","valor":65,"order_amount":65,
     "serie":1,"chave_acesso":"35260312345678000199650010000008121000008121",
     "created_at":"2026-03-14 12:31:08"},
    {"id":2,"order_id":813,"status":"failed","order_type":"delivery","valor":"42.9",
     "error_message":"Rejeição 778: NCM inexistente","created_at":"2026-03-14 13:02:44"},
    {"id":3,"tipo":"entrada","supplier_name":"Atacadão Distribuidora","status":"completed",
     "valor":1250.4,"created_at":"2026-03-10 09:00:00"},
    {"id":4,"tipo":"inutilizacao","status":"inutilizada","modelo":"nfce","numero_inicial":10,
     "numero_final":20,"justificativa":"Falha de sequência no sistema"}],
    "resumo":{"total_saida":107.9,"total_entrada":1250.4,"saldo":-1142.5,"qtd_saida":2,
              "qtd_entrada":1}})";

// A sale whose cancellation the back end accepts.
class AcceptingSales final : public CaixaSaleCancellation {
public:
    // Finishes at once without looking at its arguments, so the sale's half of a cancellation
    // cannot fail or delay a test.
    QCoro::Task<bool> cancelarVendaDoPedido(qint64, QString, QString, double) override {
        co_return true;
    }
};

// The sale that the detail tests open. Its id is 1 but its order_id is 812, and it is the 812 that
// shows up in request paths, the summary title and the file name.
FiscalReportItemModel authorisedSale() {
    return FiscalReportItemModel::fromJson(Json::parse(R"({"id":1,"order_id":812,
        "status":"authorized","order_type":"pos","valor":65,"serie":1,
        "chave_acesso":"35260312345678000199650010000008121000008121",
        "protocolo":"135260000008121","qr_code_url":"https:\/\/nfce.example\/qr?p=812",
        "created_at":"2026-03-14 12:31:08"})"));
}

// The report's chain from client to controller, built anew in each test so that no recorded
// request or message carries over.
struct Fixture {
    Fixture()
        : api(ApiFixture::fastOptions()),
          repository(api.client()),
          service(repository),
          controller(service) {}
    // The order of these members matters: C++ initialises them as declared, and each layer takes a
    // reference to the one above it. Destruction runs backwards, so the controller goes before the
    // service, repository and client it relies on.
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    FiscalReportRepository repository;
    FiscalReportService service;
    FiscalReportController controller;
    AcceptingSales sales;
};

}  // namespace

class TestFiscalDocumentsScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Theme and clock outlive a test's local objects. Without this a dark row or a fixed date
    // would leak into the next test.
    void cleanup() {
        TestTheme::apply(false);
        Clock::reset();
    }

    void theReportShowsRowsThenItsEmptySearch_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Loads the four rows, then searches for an order that is not among them, and expects the
    // empty text in place of the list.
    void theReportShowsRowsThenItsEmptySearch() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        // Set before the fixture builds the controller, because the period asked for is worked out
        // from this moment.
        Clock::set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        Fixture f;
        QVERIFY(f.api.ready());
        // Scripted before the screen is shown, since opening it already sends the request.
        f.api.backend().respond("GET", AppConstants::fiscalReportUri,
                                ScriptedResponse::json(200, Json::parse(reportRows)));
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        auto* screen = new FiscalReportScreen(f.controller, FiscalReportScreenDeps{});
        nav.host().resize(720, 900);
        runDetachedShow(nav, screen);
        // Waiting for the items also makes sure that the request has been recorded; first() below
        // must not be called on an empty list.
        QTRY_VERIFY(f.controller.items().has_value());
        // Opening on 15 March at 10:00 asks for 1 to 15 March.
        QCOMPARE(
            f.api.backend().requestsTo(AppConstants::fiscalReportUri).first().query,
            QStringLiteral("date_from=2026-03-01&date_to=2026-03-15&tipo=todos&arquivada=all"));
        QTRY_COMPARE(screen->list()->rowCount(), 4);
        QVERIFY(Screenshot::saveAtRest(nav.host(), "fiscal_report_rows_" + mode(dark)));

        auto* search = screen->findChild<QLineEdit*>("fiscalReportSearch");
        // The rows hold orders 812 and 813, so 999 matches neither and the list must drop from
        // four rows to none.
        search->setText(QStringLiteral("999"));
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_COMPARE(screen->list()->rowCount(), 0);
        auto* empty = screen->findChild<QLabel*>("fiscalReportEmptyText");
        QTRY_COMPARE(empty->text(), QStringLiteral("Nenhum pedido encontrado com esse ID."));
        QVERIFY(Screenshot::saveAtRest(nav.host(), "fiscal_report_empty_" + mode(dark)));
        QVERIFY(f.api.settle());
    }

    void theDetailCancelsAndShowsItCancelled_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Follows a cancellation of both document and sale through its two dialogs, then checks the
    // button, the status, the message, the request body and the summary.
    void theDetailCancelsAndShowsItCancelled() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        Fixture f;
        QVERIFY(f.api.ready());
        // The path carries the order's number, 812, and not the document's id, 1.
        f.api.backend().respond("POST", AppConstants::fiscalReportUri + "/812/cancelar",
                                ScriptedResponse::json(200, Json::object()));
        HostedNavigator nav(QSize(560, 980));
        QVERIFY(nav.exposed());
        FiscalDocumentDetailDeps deps;
        deps.service = &f.service;
        // The screen gets its collaborators through callables that refer to f. As f is declared
        // before nav, it is destroyed after it and outlives the hosted views.
        deps.cancellation.service = [&f]() -> FiscalReportServiceInterface* { return &f.service; };
        deps.cancellation.sales = [&f]() -> CaixaSaleCancellation* { return &f.sales; };
        // Grants the permission without asking, so the next view to wait for is the choice dialog.
        deps.cancellation.authorize = [](QStringList, QString) -> QCoro::Task<bool> {
            co_return true;
        };
        auto* screen = new FiscalDocumentDetailScreen(authorisedSale(), deps);
        runDetachedShow(nav, screen);
        QTRY_VERIFY(screen->isVisible());
        QVERIFY(screen->findChild<QPushButton*>("fiscalDetailCancel")->isVisible());
        QVERIFY(Screenshot::saveAtRest(nav.host(), "fiscal_detail_authorised_" + mode(dark)));

        QTest::mouseClick(screen->findChild<QPushButton*>("fiscalDetailCancel"), Qt::LeftButton);
        // The dialogs open asynchronously, and topView() can be null in between, hence the null
        // check before its name is read.
        QTRY_VERIFY(nav.topView() && nav.topView()->objectName() == "fiscalCancelChoiceDialog");
        QVERIFY(Screenshot::saveAtRest(nav.host(), "fiscal_cancel_choice_" + mode(dark)));
        QTest::mouseClick(nav.topView()->findChild<QPushButton*>("fiscalCancelBoth"),
                          Qt::LeftButton);
        QTRY_VERIFY(nav.topView() &&
                    nav.topView()->objectName() == "fiscalCancelJustificationDialog");
        auto* field = nav.topView()->findChild<QPlainTextEdit*>("fiscalCancelJustification");
        auto* confirm = nav.topView()->findChild<QPushButton*>("fiscalCancelConfirm");
        // SEFAZ takes a justification of at least 15 characters. This text reaches 15 only with
        // its two leading spaces and has 13 without them, so the disabled button shows that
        // padding does not count.
        field->setPlainText(QStringLiteral("  14 caracteres"));
        QVERIFY(!confirm->isEnabled());
        // At 26 characters this is long enough, and the button must come on without any further
        // action.
        field->setPlainText(QStringLiteral("Cliente desistiu da compra"));
        QVERIFY(confirm->isEnabled());
        QVERIFY(Screenshot::saveAtRest(nav.host(), "fiscal_cancel_justification_" + mode(dark)));
        QTest::mouseClick(confirm, Qt::LeftButton);
        // The click only starts the work. Waiting for this flag first keeps the checks below from
        // reading the screen before the cancellation has gone through.
        QTRY_VERIFY(screen->cancelledHere());
        QTRY_VERIFY(!screen->findChild<QPushButton*>("fiscalDetailCancel")->isVisible());
        QCOMPARE(screen->findChild<FiscalDocumentWidgets::Pill*>("fiscalDetailStatus")->text(),
                 QStringLiteral("Cancelada"));
        QTRY_VERIFY(!f.snackbars.app.isEmpty());
        // The message names both the SEFAZ and the sale, as "fiscalCancelBoth" was chosen in the
        // first dialog.
        QCOMPARE(f.snackbars.app.last().message,
                 QStringLiteral("Cancelamento aceito pela SEFAZ e venda cancelada/estornada."));
        // Comparing the whole body byte for byte also shows that nothing but the justification is
        // sent.
        QCOMPARE(f.api.backend()
                     .requestsTo(AppConstants::fiscalReportUri + "/812/cancelar")
                     .first()
                     .body,
                 QByteArray(R"({"justificativa":"Cliente desistiu da compra"})"));
        QVERIFY(Screenshot::saveAtRest(nav.host(), "fiscal_detail_cancelled_" + mode(dark)));
        // The summary keeps the row's own status.
        QVERIFY(screen->summaryText().contains(QStringLiteral("Status: Autorizada")));
        // The 44 digits of the access key are shown as eleven groups of four, while the model
        // holds them without spaces.
        QVERIFY(screen->summaryText().contains(QStringLiteral(
            "Chave de Acesso: 3526 0312 3456 7800 0199 6500 1000 0008 1210 0000 8121")));
        QVERIFY(f.api.settle());
    }

    // "Resumo" hands the summary to the program's share sheet, titled as the screen and saved
    // under the name the XML gets, with the text's extension.
    void theDetailSharesItsSummaryThroughTheShareSheet() {
        Fixture f;
        QVERIFY(f.api.ready());
        HostedNavigator nav(QSize(560, 980));
        QVERIFY(nav.exposed());
        FakeShareSheet sheet;
        // The cancellation callables are left unset here, as this test never presses the cancel
        // button.
        FiscalDocumentDetailDeps deps;
        deps.service = &f.service;
        deps.shareSheet = [&sheet]() -> ShareSheet* { return &sheet; };
        auto* screen = new FiscalDocumentDetailScreen(authorisedSale(), deps);
        runDetachedShow(nav, screen);
        QTRY_VERIFY(screen->isVisible());
        screen->findChild<QToolButton*>("fiscalDetailShare")->click();
        QTRY_VERIFY(nav.topView() && nav.topView()->objectName() == "fiscalShareSheet");
        // The suffix is the position in the sheet: entry 0 is the one that shares the summary.
        QTest::mouseClick(nav.topView()->findChild<QPushButton*>("fiscalShareSheet_0"),
                          Qt::LeftButton);
        QTRY_COMPARE(sheet.shared.size(), 1);
        QCOMPARE(sheet.shared.first().text, screen->summaryText());
        // The full text was compared with summaryText() just above; this pins down how it begins,
        // so that both sides being empty could not pass.
        QVERIFY(sheet.shared.first().text.startsWith(
            QStringLiteral("Nota Fiscal - Pedido #812\nValor: ")));
        QCOMPARE(sheet.shared.first().subject, screen->titulo());
        QCOMPARE(sheet.shared.first().fileName, QStringLiteral("nfce_pedido_812.txt"));
        QVERIFY(f.api.settle());
    }

    void theVoidingFormChecksThenRegisters_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Saves an empty form to meet the first check, then fills it in and saves again, which must
    // close the form and add the voiding to the list.
    void theVoidingFormChecksThenRegisters() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        ApiFixture api;
        QVERIFY(api.ready());
        RecordingSnackbarSink snackbars;
        InutilizacaoRepository repository(api.client());
        InutilizacaoService service(repository);
        InutilizacaoController controller(service);
        api.backend().respond("POST", AppConstants::fiscalInutilizacoesUri,
                              ScriptedResponse::json(201, {{"data", {{"id", 5}}}}));
        HostedNavigator nav(QSize(820, 620));
        QVERIFY(nav.exposed());
        // open() yields its result only when the form closes, so the task is started and kept
        // while the test works on the form, and waited for at the end.
        StartedTask<bool> added(InutilizacaoFormScreen::open(&controller));
        QTRY_VERIFY(nav.top<InutilizacaoFormScreen>());
        auto* form = nav.top<InutilizacaoFormScreen>();
        QTest::mouseClick(form->findChild<QPushButton*>("inutilizacaoSave"), Qt::LeftButton);
        // One message, although several fields are empty: checking stops at the first one missing,
        // the série, and the form stays open for the second try.
        QTRY_COMPARE(snackbars.custom.size(), 1);
        QCOMPARE(snackbars.custom.first().message, QStringLiteral("Informe a série."));
        // Fills in série 1 and the numbers 10 to 20. The model is not touched, so the form's own
        // initial choice is what gets saved.
        for (const auto& [name, value] :
             QList<QPair<const char*, const char*>>{{"inutilizacaoSerie", "1"},
                                                    {"inutilizacaoInicial", "10"},
                                                    {"inutilizacaoFinal", "20"}}) {
            auto* field = form->findChild<QLineEdit*>(name);
            field->setText(QString::fromLatin1(value));
        }
        form->findChild<QPlainTextEdit*>("inutilizacaoJustificativa")
            ->setPlainText(QStringLiteral("Numeração pulada por falha do sistema"));
        QVERIFY(Screenshot::saveAtRest(nav.host(), "fiscal_voiding_form_" + mode(dark)));
        QTest::mouseClick(form->findChild<QPushButton*>("inutilizacaoSave"), Qt::LeftButton);
        // The wait ends once the form has closed by itself after the save; a true result tells the
        // caller that a voiding was added.
        QVERIFY(added.wait());
        QVERIFY(added.result());
        QCOMPARE(snackbars.custom.last().message,
                 QStringLiteral("Inutilização registrada com sucesso."));
        // Only the POST is scripted, so this one entry comes from the registration and not from
        // loading the list.
        QCOMPARE(controller.list()->size(), 1);
        QVERIFY(api.settle());
    }

    // The outlined actions carry their icons; each shows a spinner with its text while its own
    // work runs, and only its own button is held.
    void theDetailActionsShowTheirIconsThenTheirWork() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Both answers are held back until releaseHeld(), which keeps the screen in its working
        // state for as long as the checks and the picture need.
        f.api.backend().respond(
            "GET", AppConstants::fiscalDocumentsByOrderUri + "/812",
            ScriptedResponse::json(200, Json::parse(R"({"data":{"status":"authorized",
                "chave_acesso":"35260312345678000199650010000008121000008121"}})"))
                .held());
        f.api.backend().respond("POST", AppConstants::fiscalReportUri + "/812/cancelar",
                                ScriptedResponse::json(200, Json::object()).held());
        FiscalDocumentRepository documents(f.api.client());
        HostedNavigator nav(QSize(560, 980));
        QVERIFY(nav.exposed());
        FiscalDocumentDetailDeps deps;
        deps.service = &f.service;
        deps.documents = [&documents]() -> FiscalDocumentLookup* { return &documents; };
        deps.defaultPrinterPaper = []() -> std::optional<QString> {
            return QStringLiteral("80mm");
        };
        deps.cancellation.service = [&f]() -> FiscalReportServiceInterface* { return &f.service; };
        deps.cancellation.sales = [&f]() -> CaixaSaleCancellation* { return &f.sales; };
        deps.cancellation.authorize = [](QStringList, QString) -> QCoro::Task<bool> {
            co_return true;
        };
        auto* screen = new FiscalDocumentDetailScreen(authorisedSale(), deps);
        runDetachedShow(nav, screen);
        QTRY_VERIFY(screen->isVisible());
        auto* reprint = screen->findChild<QPushButton*>("fiscalDetailReprint");
        auto* cancel = screen->findChild<QPushButton*>("fiscalDetailCancel");
        // Looks inside the given button only, because both buttons have children with the same
        // object names.
        const auto part = [](QPushButton* button, const char* name) {
            return button->findChild<QWidget*>(QString::fromLatin1(name));
        };
        const auto caption = [](QPushButton* button) {
            return button->findChild<QLabel*>(QStringLiteral("buttonCaption"))->text();
        };
        QCOMPARE(reprint->findChild<QLabel*>("buttonIcon")->text(), MaterialIcons::print);
        QCOMPARE(cancel->findChild<QLabel*>("buttonIcon")->text(), MaterialIcons::cancel);
        // At rest both buttons show the icon and hide the spinner; the two swap places while work
        // runs.
        for (QPushButton* button : {reprint, cancel}) {
            QVERIFY(part(button, "buttonIcon")->isVisible());
            QVERIFY(!part(button, "buttonSpinner")->isVisible());
        }
        QCOMPARE(caption(reprint), QStringLiteral("Reimprimir nota fiscal"));

        QTest::mouseClick(reprint, Qt::LeftButton);
        // Once the request is held at the back end, the work cannot finish by itself, so the busy
        // state checked below is stable.
        QVERIFY(f.api.backend().waitForHeld(1));
        QTRY_VERIFY(part(reprint, "buttonSpinner")->isVisible());
        QVERIFY(!part(reprint, "buttonIcon")->isVisible());
        QCOMPARE(caption(reprint), QStringLiteral("Enviando…"));
        QVERIFY(!reprint->isEnabled());
        // Reprinting must not block cancelling: each button follows its own work.
        QVERIFY(cancel->isEnabled());
        // Long enough for the spinner's arc to show in the picture.
        QTest::qWait(500);
        // Uses save() and not saveAtRest(), since the spinner is still turning when the picture is
        // taken.
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("fiscal_detail_reprinting_light")));
        f.api.backend().releaseHeld();
        // With the answer released the button must return to its first state: enabled, with its
        // old caption, and its icon back in place of the spinner.
        QTRY_VERIFY(reprint->isEnabled());
        QCOMPARE(caption(reprint), QStringLiteral("Reimprimir nota fiscal"));
        QVERIFY(part(reprint, "buttonIcon")->isVisible());
        QVERIFY(!part(reprint, "buttonSpinner")->isVisible());

        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(nav.topView() && nav.topView()->objectName() == "fiscalCancelChoiceDialog");
        // Takes the other choice, the document alone, where the earlier test cancelled the sale as
        // well.
        QTest::mouseClick(nav.topView()->findChild<QPushButton*>("fiscalCancelDocument"),
                          Qt::LeftButton);
        QTRY_VERIFY(nav.topView() &&
                    nav.topView()->objectName() == "fiscalCancelJustificationDialog");
        nav.topView()
            ->findChild<QPlainTextEdit*>("fiscalCancelJustification")
            ->setPlainText(QStringLiteral("Cliente desistiu da compra"));
        QTest::mouseClick(nav.topView()->findChild<QPushButton*>("fiscalCancelConfirm"),
                          Qt::LeftButton);
        // The reprint's answer was released above, so the one held now belongs to the
        // cancellation.
        QVERIFY(f.api.backend().waitForHeld(1));
        QTRY_VERIFY(part(cancel, "buttonSpinner")->isVisible());
        QCOMPARE(caption(cancel), QStringLiteral("Cancelando…"));
        QVERIFY(!cancel->isEnabled());
        // The same independence the other way round: while the cancellation runs, reprinting stays
        // available.
        QVERIFY(reprint->isEnabled());
        // Long enough for the spinner's arc to show in the picture.
        QTest::qWait(500);
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("fiscal_detail_cancelling_light")));
        // Without this release the cancellation would never be answered and the wait for
        // cancelledHere() below would time out.
        f.api.backend().releaseHeld();
        QTRY_VERIFY(screen->cancelledHere());
        QVERIFY(f.api.settle());
    }

    // Wider than 720 the model and the three numbers share a row; narrower the model stands
    // above them.
    void theVoidingFormStacksTheModelWhenNarrow() {
        // No answer is scripted, because the form is only laid out and then left without saving.
        ApiFixture api;
        QVERIFY(api.ready());
        InutilizacaoRepository repository(api.client());
        InutilizacaoService service(repository);
        InutilizacaoController controller(service);
        // Starts at 820, above the limit of 720; the later resize to 700 crosses it while the form
        // is open, so the layout has to change on the spot.
        HostedNavigator nav(QSize(820, 620));
        QVERIFY(nav.exposed());
        StartedTask<bool> added(InutilizacaoFormScreen::open(&controller));
        QTRY_VERIFY(nav.top<InutilizacaoFormScreen>());
        auto* form = nav.top<InutilizacaoFormScreen>();
        const auto at = [form](const char* name) {
            // Where the field's part (its label above it) stands.
            QWidget* part = form->findChild<QWidget*>(QString::fromLatin1(name))->parentWidget();
            // Mapped to the form's own coordinates, since positions relative to different parents
            // could not be compared.
            return part->mapTo(form, QPoint(0, 0));
        };
        QTRY_VERIFY(form->isWide());
        // Equal heights mean one row, and the smaller x below puts the model to the left of the
        // série.
        QTRY_COMPARE(at("inutilizacaoModelo").y(), at("inutilizacaoSerie").y());
        QVERIFY(at("inutilizacaoModelo").x() < at("inutilizacaoSerie").x());
        nav.host().resize(700, 620);
        QTRY_VERIFY(!form->isWide());
        // Stacked now: the model is higher up but starts at the same left edge as the série, while
        // the série and the final number still share a row.
        QTRY_VERIFY(at("inutilizacaoModelo").y() < at("inutilizacaoSerie").y());
        QCOMPARE(at("inutilizacaoModelo").x(), at("inutilizacaoSerie").x());
        QCOMPARE(at("inutilizacaoSerie").y(), at("inutilizacaoFinal").y());
        QVERIFY(
            Screenshot::saveAtRest(nav.host(), QStringLiteral("fiscal_voiding_form_narrow_light")));
        // Leaving by the back button ends the task too, with false, so a caller can tell it from a
        // saved voiding.
        QTest::mouseClick(form->findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QVERIFY(added.wait());
        QVERIFY(!added.result());
    }

    // A desktop has no pull gesture: F5 loads the voidings again.
    void theVoidingListLoadsAgainOnF5() {
        ApiFixture api;
        QVERIFY(api.ready());
        RecordingSnackbarSink snackbars;
        InutilizacaoRepository repository(api.client());
        InutilizacaoService service(repository);
        InutilizacaoController controller(service);
        // An empty list is enough, as the test counts requests and not rows.
        api.backend().respond("GET", AppConstants::fiscalInutilizacoesUri,
                              ScriptedResponse::json(200, Json::parse(R"({"data":[]})")));
        HostedNavigator nav(QSize(720, 600));
        QVERIFY(nav.exposed());
        auto* screen = new InutilizacaoListScreen(controller);
        runDetachedShow(nav, screen);
        // Opening the screen loads once. Waiting for that count first makes the step from 1 to 2
        // below the work of the key alone.
        QTRY_COMPARE(api.backend().requestCount(AppConstants::fiscalInutilizacoesUri), 1);
        // The key reaches the screen's shortcut only once the screen shows, and its first load
        // has ended.
        QTRY_VERIFY(screen->isVisible());
        QVERIFY(api.settle());
        nav.host().activateWindow();
        // Qt delivers shortcuts only in the active window, so the key is held back until the
        // activation has really happened.
        QVERIFY(QTest::qWaitForWindowActive(&nav.host()));
        QTest::keyClick(&nav.host(), Qt::Key_F5);
        QTRY_COMPARE(api.backend().requestCount(AppConstants::fiscalInutilizacoesUri), 2);
        QVERIFY(api.settle());
    }

private:
    // Shows a screen as a page without waiting for it to close. The task handle is dropped on
    // return while the screen stays up, so callers must wait for it to be visible or loaded before
    // they act on it.
    static void runDetachedShow(HostedNavigator& nav, QWidget* screen) {
        // Becomes null if the screen is deleted, so the builder can never hand the navigator a
        // dangling pointer.
        QPointer<QWidget> view(screen);
        StartedTask<QVariant> shown(
            nav.navigator().showView(ViewKind::page, [view] { return view.data(); }));
        Q_UNUSED(shown)
    }
};

}  // namespace FiscalDocumentsScreensTest

// Widgets need a QApplication, which this macro creates; the guiless variant would give only a
// QCoreApplication.
QTEST_MAIN(FiscalDocumentsScreensTest::TestFiscalDocumentsScreens)
#include "tst_fiscal_documents_screens.moc"
