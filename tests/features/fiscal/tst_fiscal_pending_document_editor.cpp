/*
 * Corrects the tax codes of a blocked fiscal document and asks for its reissue, against a scripted
 * back end. Loading groups the items by product into shared entries, the setters change those
 * entries, and a save compares each item with its entry and posts only the codes that differ. A
 * reissue saves first and asks for the new document only if every update went through. Fixture
 * builds the editor, and a test has to load it before editing. The remaining tests cover the
 * helpers for codes and dates, and the list controller's archive switch and filters.
 */
#include <QtTest>

#include "features/fiscal/controllers/fiscal_pending_document_controller.h"
#include "features/fiscal/controllers/fiscal_pending_document_editor.h"
#include "features/fiscal/domain/repositories/fiscal_pending_document_repository.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/repositories/ncm_verification_repository.h"
#include "features/fiscal/domain/services/fiscal_pending_document_service.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "features/fiscal/domain/services/ncm_verification_service.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace FiscalPendingDocumentEditorTest {

namespace {

const QString pendingPath = AppConstants::fiscalPendingDocumentsUri;
const QString updatePath = AppConstants::fiscalNcmBulkUpdateUri;
// The reissue is addressed by the order id, 813, while the pending document is read by its own id,
// 31.
const QString reissuePath = AppConstants::fiscalReportUri + QStringLiteral("/813/reemitir");

// A blocked sale: two lines of the pastel (the later one with other codes), a drink with every
// code and a line the menu does not know.
const char* const detail = R"json({"data":{"id":31,"order_id":813,
    "status":"blocked_missing_fiscal_data","canal":"delivery","order_amount":42.9,
    "created_at":"2026-03-14 13:02:44","itens":[
    {"produto_id":1,"nome":"Pastel de carne","quantidade":2,"ncm":null,"cfop":"5102",
     "csosn_cst":"102"},
    {"produto_id":2,"nome":"Caldo de cana","ncm":"22029900","cfop":"5933","csosn_cst":"102"},
    {"produto_id":1,"nome":"Pastel de carne (meia)","quantidade":1,"ncm":"19022000",
     "cfop":"5102","csosn_cst":"500"},
    {"nome":"Taxa de embalagem","ncm":null,"cfop":null,"csosn_cst":null}]}})json";

// The editor gets plain pointers to the three services and does not own them, so it must not be
// used after the Fixture is gone. The members are declared in the order they depend on each other,
// each repository before its service.
struct Fixture {
    Fixture()
        : pendingRepository(api.client()),
          pending(pendingRepository),
          codesRepository(api.client()),
          codes(codesRepository),
          reportRepository(api.client()),
          report(reportRepository) {
        editor = std::make_shared<FiscalPendingDocumentEditor>(
            31, FiscalPendingDocumentEditorDeps{&pending, &codes, &report});
    }
    // Scripts the answer for document 31 and runs the editor's load to its end. True does not mean
    // that a document was read: a 404 ends the load as well, so tests check detail() for that.
    bool load(const char* answer = detail) {
        api.backend().respond("GET", pendingPath + "/31",
                              ScriptedResponse::json(200, Json::parse(answer)));
        return awaitTask(ended(editor->load()));
    }
    // The bodies posted to the update path in sending order, refused ones included. The list grows
    // over the whole test and is not cleared between saves.
    QList<Json> updates() {
        QList<Json> out;
        for (const RecordedRequest& r : api.backend().requestsTo(updatePath)) out << r.json();
        return out;
    }
    QStringList messages() const {
        QStringList out;
        for (const RecordingSnackbarSink::Custom& c : snackbars.custom) out << c.message;
        return out;
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    FiscalPendingDocumentRepository pendingRepository;
    FiscalPendingDocumentService pending;
    NcmVerificationRepository codesRepository;
    NcmVerificationService codes;
    FiscalReportRepository reportRepository;
    FiscalReportService report;
    std::shared_ptr<FiscalPendingDocumentEditor> editor;
};

// Builds an item as the back end stored it; an empty optional stands for a code the item does not
// have.
FiscalPendingDocumentItemModel item(std::optional<QString> ncm, std::optional<QString> cfop,
                                    std::optional<QString> csosn) {
    FiscalPendingDocumentItemModel out;
    out.produtoId = 1;
    out.ncm = std::move(ncm);
    out.cfop = std::move(cfop);
    out.csosnCst = std::move(csosn);
    return out;
}

}  // namespace

class TestFiscalPendingDocumentEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyChangedCodesAreSent_data() {
        // "sent" lists the codes expected in the update, joined by spaces; when it is empty, no
        // update may be made at all.
        QTest::addColumn<QString>("ncmText");
        QTest::addColumn<QString>("cfop");
        QTest::addColumn<QString>("csosn");
        QTest::addColumn<QString>("sent");
        // The item was built with NCM 19022000, CFOP 5102 and no CSOSN.
        QTest::newRow("untouched") << "1902.20.00"
                                   << "5102" << QString() << QString();
        // A blank NCM field means the stored code stays, not that it is erased.
        QTest::newRow("blank NCM field") << "  "
                                         << "5102" << QString() << QString();
        // The spaces and dots are removed before comparing, so " 2202.99.00 " becomes 22029900,
        // which differs from 19022000 and is sent in that form.
        QTest::newRow("new NCM, without its dots") << " 2202.99.00 "
                                                   << "5102" << QString() << "ncm=22029900";
        QTest::newRow("new CFOP only") << "1902.20.00"
                                       << "5405" << QString() << "cfop=5405";
        QTest::newRow("a CSOSN where there was none") << "1902.20.00"
                                                      << "5102"
                                                      << "500"
                                                      << "csosn=500";
    }
    void onlyChangedCodesAreSent() {
        QFETCH(QString, ncmText);
        QFETCH(QString, cfop);
        QFETCH(QString, csosn);
        QFETCH(QString, sent);
        // An empty CSOSN column becomes an empty optional, meaning none was chosen.
        const FiscalPendingCodeEntry entry{
            ncmText, cfop, csosn.isEmpty() ? std::nullopt : std::optional<QString>(csosn)};
        const std::optional<FiscalPendingCodeUpdate> update =
            pendingCodesToSend(item(QStringLiteral("19022000"), QStringLiteral("5102"), {}), entry);
        QStringList parts;
        if (update && update->ncm) parts << "ncm=" + *update->ncm;
        if (update && update->cfop) parts << "cfop=" + *update->cfop;
        if (update && update->csosn) parts << "csosn=" + *update->csosn;
        QCOMPARE(parts.join(QLatin1Char(' ')), sent);
        // With nothing to change the whole update is absent, so a caller need not look for one
        // with all its fields empty.
        QCOMPARE(update.has_value(), !sent.isEmpty());
    }

    void itemsOfOneProductShareTheLaterItemsCodes() {
        Fixture f;
        QVERIFY(f.api.ready());
        QVERIFY(f.load());
        QVERIFY(!f.editor->isLoading());
        QCOMPARE(f.editor->detail()->itens.size(), 4);
        // Both pastel lines edit one entry, filled from the later line; a stored eight-digit NCM
        // shows with its mask.
        QCOMPARE(f.editor->entry(1), (FiscalPendingCodeEntry{"1902.20.00", "5102", "500"}));
        QCOMPARE(f.editor->entry(2), (FiscalPendingCodeEntry{"2202.99.00", "5933", "102"}));
        // The packaging line has no produto_id, so its codes are found under key 0 and start out
        // empty.
        QCOMPARE(f.editor->entry(0), (FiscalPendingCodeEntry{QString(), {}, {}}));
    }

    void aSaveComparesEachItemWithItsOwnCodes() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("POST", updatePath, ScriptedResponse::json(200, {}));
        QVERIFY(f.load());
        // The line without a product can be edited but is never sent.
        f.editor->setNcmText(0, QStringLiteral("4819.10.00"));
        QVERIFY(awaitTask(f.editor->salvar()));
        // The shared entry differs from the first pastel line (no NCM, CSOSN 102), not from the
        // second; the drink and the line without a product send nothing.
        QCOMPARE(f.updates(),
                 QList<Json>{Json::parse(R"({"product_ids":[1],"ncm":"19022000","csosn":"500"})")});
        // One notice for the whole save, however many requests it took.
        QCOMPARE(f.messages(), QStringList{"Dados fiscais salvos."});
        QVERIFY(!f.snackbars.custom.last().isError);
        QVERIFY(!f.editor->isSaving());

        // Saved codes are the items' codes now: the same save sends nothing more.
        QVERIFY(awaitTask(f.editor->salvar()));
        // A save with nothing to send still reports success. The count covers the whole test, so
        // the 1 is the first save's request, and mid(1) below skips it.
        QCOMPARE(f.updates().size(), 1);

        // One change for both lines goes once for each of them.
        f.editor->setCfop(1, QStringLiteral("5405"));
        QVERIFY(awaitTask(f.editor->salvarAlteracoes()));
        // Updates are made per item and not merged per product, so two pastel lines with CFOP 5102
        // give two equal requests for 5405.
        QCOMPARE(f.updates().mid(1),
                 (QList<Json>{Json::parse(R"({"product_ids":[1],"cfop":"5405"})"),
                              Json::parse(R"({"product_ids":[1],"cfop":"5405"})")}));
    }

    void aRefusedSaveStopsThereAndNeverAsksTheReissue() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The answers are used up in order, one for each POST: the first update is accepted, the
        // second refused.
        f.api.backend().respondSequence(
            "POST", updatePath,
            {ScriptedResponse::json(200, {}), ScriptedResponse::json(422, {{"message", "NCM"}})});
        f.api.backend().respond("POST", reissuePath, ScriptedResponse::json(200, {}));
        QVERIFY(f.load());
        // Product 1 now differs from both of its lines and product 2 from the drink, so three
        // updates would be due in item order. The refusal of the second keeps the third from being
        // sent.
        f.editor->setNcmText(1, QStringLiteral("1902.30.00"));
        f.editor->setCfop(2, QStringLiteral("5102"));
        QCOMPARE(int(awaitTask(f.editor->reemitir())),
                 int(FiscalPendingDocumentEditor::Reissue::saveFailed));
        // The pastel went through; the drink was refused and the second pastel line never sent.
        QCOMPARE(f.updates().size(), 2);
        QCOMPARE(f.updates().at(1), Json::parse(R"({"product_ids":[2],"cfop":"5102"})"));
        // A document must not be reissued with codes that were only partly saved.
        QCOMPARE(f.api.backend().requestCount(reissuePath), 0);
        QVERIFY(f.messages().contains(
            QStringLiteral("Não foi possível salvar os dados fiscais de \"Caldo de cana\".")));
        QVERIFY(!f.editor->isBusy());
        // Each item takes its new codes as soon as its own update is accepted. The first line
        // therefore holds 19023000 while the refused drink keeps 5933, and another save would send
        // the drink again but not the first line.
        QCOMPARE(f.editor->detail()->itens.at(0).ncm, QStringLiteral("19023000"));
        QCOMPARE(f.editor->detail()->itens.at(1).cfop, QStringLiteral("5933"));
    }

    void theReissueSaysWhatTheBackEndAnswered_data() {
        // Both 200 and 201 count as accepted, and a 500 brings the notice to try again.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << 200 << int(FiscalPendingDocumentEditor::Reissue::accepted)
                                  << "Reemissão solicitada. A nota deve ficar pronta em instantes.";
        QTest::newRow("created counts as accepted")
            << 201 << int(FiscalPendingDocumentEditor::Reissue::accepted)
            << "Reemissão solicitada. A nota deve ficar pronta em instantes.";
        QTest::newRow("refused") << 500 << int(FiscalPendingDocumentEditor::Reissue::refused)
                                 << "Não foi possível solicitar a reemissão. Tente novamente.";
    }
    void theReissueSaysWhatTheBackEndAnswered() {
        QFETCH(int, status);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.api.ready());
        // Needed although nothing is edited here: after loading, the shared pastel entry already
        // differs from the first line, so the reissue has an update to send first.
        f.api.backend().respond("POST", updatePath, ScriptedResponse::json(200, {}));
        f.api.backend().respond("POST", reissuePath, ScriptedResponse::json(status, {}));
        QVERIFY(f.load());
        QCOMPARE(int(awaitTask(f.editor->reemitir())), outcome);
        // The reissue carries an empty JSON object, not an empty body.
        QCOMPARE(f.api.backend().requestsTo(reissuePath).first().body, QByteArray("{}"));
        QVERIFY(f.messages().contains(message));
        // The save inside a reissue gives no notice of its own; the user sees just the outcome of
        // the reissue.
        QVERIFY(!f.messages().contains(QStringLiteral("Dados fiscais salvos.")));
        QVERIFY(!f.editor->isBusy());
    }

    void aPageClosedDuringTheRequestsChangesNothing() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("POST", updatePath, ScriptedResponse::json(200, {}));
        // Held back, so the page can close while the request is still under way. The update before
        // it is answered at once.
        f.api.backend().respond("POST", reissuePath, ScriptedResponse::json(200, {}).held());
        QVERIFY(f.load());
        // Starts the reissue without waiting for its result, which leaves the test free to act in
        // the middle of it.
        StartedTask<FiscalPendingDocumentEditor::Reissue> reissue(f.editor->reemitir());
        QVERIFY(f.api.backend().waitForHeld(1));
        QVERIFY(f.editor->isReissuing());
        // From here the answer may neither show a notice nor count as accepted: although the back
        // end answers 200, the result is Reissue::closed.
        f.editor->closed();
        // The page let go of it; the request keeps it alive to its end.
        std::weak_ptr<FiscalPendingDocumentEditor> alive = f.editor;
        // Gives up the test's own reference. If the running reissue did not hold one too, the
        // editor would be destroyed in the middle of its coroutine.
        f.editor.reset();
        QVERIFY(!alive.expired());
        f.api.backend().releaseHeld();
        QVERIFY(reissue.wait());
        QCOMPARE(int(reissue.result()), int(FiscalPendingDocumentEditor::Reissue::closed));
        QVERIFY(f.snackbars.custom.isEmpty());
        // Polled instead of checked once, since the last reference may be released in a later turn
        // of the event loop.
        QTRY_VERIFY(alive.expired());
    }

    void aDocumentThatCannotBeReadLeavesNothingToEdit_data() {
        // The failure may lie in the status, in the shape of "data" or in a single item. In the
        // last row one name that is a number is enough to reject the whole document, not only that
        // line.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found") << 404 << QByteArray(R"({"message":"Nota não encontrada."})");
        QTest::newRow("no data object") << 200 << QByteArray(R"({"data":[]})");
        QTest::newRow("an item of another type")
            << 200 << QByteArray(R"({"data":{"id":31,"order_id":813,"itens":[{"nome":7}]}})");
    }
    void aDocumentThatCannotBeReadLeavesNothingToEdit() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", pendingPath + "/31",
                                ScriptedResponse::text(status, body, "application/json"));
        // Loading comes to its end and leaves the loading state even when nothing could be read,
        // so the page does not stay waiting.
        QVERIFY(awaitTask(ended(f.editor->load())));
        QVERIFY(!f.editor->isLoading());
        QVERIFY(!f.editor->detail());
        // Without a document there is nothing to save or reissue, so the call returns before any
        // update is posted.
        QCOMPARE(int(awaitTask(f.editor->reemitir())),
                 int(FiscalPendingDocumentEditor::Reissue::nothingLoaded));
        QCOMPARE(f.api.backend().requestCount(updatePath), 0);
    }

    void theCreationTimeIsShownAsWritten_data() {
        // Readable times are shown as day/month/year with hours and minutes, without the seconds.
        // Text that cannot be read as a time comes back unchanged.
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("back end's form") << "2026-03-14 13:02:44"
                                         << "14/03/2026 13:02";
        QTest::newRow("ISO with fraction") << "2026-03-14T13:02:44.000000"
                                           << "14/03/2026 13:02";
        // The hour is not moved to the local time zone: 16:02Z is shown as 16:02.
        QTest::newRow("UTC stays UTC") << "2026-03-14T16:02:44Z"
                                       << "14/03/2026 16:02";
        // 23:30 at three hours behind UTC is 02:30 UTC on the following day, so the date shown
        // moves from the 14th to the 15th.
        QTest::newRow("an offset is read in UTC") << "2026-03-14T23:30:00-03:00"
                                                  << "15/03/2026 02:30";
        QTest::newRow("a date alone") << "2026-03-14"
                                      << "14/03/2026 00:00";
        QTest::newRow("not a date") << "ontem à noite"
                                    << "ontem à noite";
        // It has the form of a date, but there is no month 13, so the text is kept instead of
        // being rolled over into the next year.
        QTest::newRow("month 13") << "2026-13-01 10:00:00"
                                  << "2026-13-01 10:00:00";
    }
    void theCreationTimeIsShownAsWritten() {
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        QCOMPARE(pendingCreatedAtText(createdAt), shown);
    }

    // A switch the back end answers as created is done as well.
    void anArchiveAnsweredAsCreatedIsDone() {
        // Builds the list controller directly, because Fixture is made around the editor.
        ApiFixture api;
        QVERIFY(api.ready());
        RecordingSnackbarSink snackbars;
        FiscalPendingDocumentRepository repository(api.client());
        FiscalPendingDocumentService service(repository);
        FiscalPendingDocumentController controller(service);
        api.backend().respond(
            "GET", pendingPath,
            ScriptedResponse::json(200, Json::parse(R"({"data":[{"id":1,"order_id":70}]})")));
        api.backend().respond("POST", pendingPath + "/1/archive", ScriptedResponse::json(201, {}));
        QVERIFY(awaitTask(ended(controller.setOptionsFilter(std::nullopt, std::nullopt))));
        QVERIFY(
            awaitTask(ended(controller.setDateRange(QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                                    QDateTime(QDate(2026, 1, 31), QTime(0, 0))))));
        QVERIFY(awaitTask(ended(controller.toggleArchived(1))));
        // The listed document came without an archived flag, so the true here is the result of the
        // accepted switch.
        QVERIFY(controller.documents()->first().arquivada);
    }

    // Filters changed before the previous answer came: the list shown is the latest filters'.
    void anOlderAnswerNeverReplacesTheLatest() {
        ApiFixture api;
        QVERIFY(api.ready());
        RecordingSnackbarSink snackbars;
        FiscalPendingDocumentRepository repository(api.client());
        FiscalPendingDocumentService service(repository);
        FiscalPendingDocumentController controller(service);
        // The answer depends on the query: without serie=2 it is document 1 and is held back, with
        // it document 2 at once. The older request therefore finishes after the newer one.
        api.backend().on("GET", pendingPath, [](const RecordedRequest& r) {
            const bool serie = r.query.contains(QStringLiteral("serie=2"));
            ScriptedResponse answer = ScriptedResponse::json(
                200, Json::parse(serie ? R"({"data":[{"id":2,"order_id":2}]})"
                                       : R"({"data":[{"id":1,"order_id":1}]})"));
            if (!serie) answer.held();
            return answer;
        });
        StartedTask<bool> first(
            ended(controller.setDateRange(QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                          QDateTime(QDate(2026, 1, 31), QTime(0, 0)))));
        // Makes sure the first request has reached the back end before the filter changes;
        // otherwise the two might not overlap.
        QVERIFY(api.backend().waitForHeld(1));
        QVERIFY(awaitTask(ended(controller.setOptionsFilter(false, 2))));
        // The newer answer ends the loading state, although the older request is still open.
        QVERIFY(!controller.isLoading());
        api.backend().releaseHeld();
        // The older call still runs to its end, but its answer is dropped: document 1 must not
        // replace document 2, and the loading state must not come back.
        QVERIFY(first.wait());
        QCOMPARE(controller.documents()->size(), 1);
        QCOMPARE(controller.documents()->first().id, 2);
        QVERIFY(!controller.isLoading());
    }
};

}  // namespace FiscalPendingDocumentEditorTest

QTEST_MAIN(FiscalPendingDocumentEditorTest::TestFiscalPendingDocumentEditor)
#include "tst_fiscal_pending_document_editor.moc"
