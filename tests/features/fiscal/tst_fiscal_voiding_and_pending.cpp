/*
 * Drives two fiscal features, the voiding of number ranges and the list of pending documents, from
 * controller down to HTTP against a scripted backend. Each fixture wires client, repository,
 * service and controller, so a test scripts its replies first, awaits a controller call, then
 * checks the recorded requests and the controller's state. The form check, the query builder and
 * the labels are called directly, with no backend. Where a slot has a twin ending in _data, Qt
 * Test runs the twin first and then the slot once per row, so column names must match those in
 * QFETCH.
 */
#include <QtTest>

#include "features/fiscal/controllers/fiscal_pending_document_controller.h"
#include "features/fiscal/controllers/inutilizacao_controller.h"
#include "features/fiscal/domain/repositories/fiscal_pending_document_repository.h"
#include "features/fiscal/domain/repositories/inutilizacao_repository.h"
#include "features/fiscal/domain/services/fiscal_pending_document_service.h"
#include "features/fiscal/domain/services/inutilizacao_service.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/money_text.h"

// Lets the filters travel as a test data column, which stores its values by metatype. The macro
// has to stand outside any namespace and ahead of the first use in addColumn.
Q_DECLARE_METATYPE(FiscalPendingFilters)

namespace FiscalVoidingAndPendingTest {

namespace {

const QString voidPath = AppConstants::fiscalInutilizacoesUri;
const QString pendingPath = AppConstants::fiscalPendingDocumentsUri;

// The amount is text in one row and missing in the others, and the archive flag is 0, 1 or absent.
// Tests address rows by position and by id, so keep both when adding a row.
const char* const pendingRows = R"({"data":[
    {"id":1,"order_id":70,"status":"blocked_missing_fiscal_data","canal":"mesa","table_number":7,
     "order_amount":"12.5","arquivada":0},
    {"id":2,"order_id":71,"status":"erro","canal":"mesa","arquivada":1},
    {"id":3,"order_id":72,"status":"requested","canal":"ifood","order_type":"delivery"}]})";

// Members are built in declaration order, whatever the initialiser list says, and each layer is
// given the one before it. Moving api below repository would ask an object not yet constructed for
// its client.
struct Voiding {
    Voiding() : repository(api.client()), service(repository), controller(service) {}
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    InutilizacaoRepository repository;
    InutilizacaoService service;
    InutilizacaoController controller;
};

struct Pending {
    Pending() : repository(api.client()), service(repository), controller(service) {}
    // Keeps the order in which the requests were recorded, so an index stands for the nth load and
    // the size tells how many were sent.
    QStringList queries() {
        QStringList out;
        for (const RecordedRequest& r : api.backend().requestsTo(pendingPath)) out << r.query;
        return out;
    }
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    FiscalPendingDocumentRepository repository;
    FiscalPendingDocumentService service;
    FiscalPendingDocumentController controller;
};

InutilizacaoModel range(qint64 serie, qint64 from, qint64 to, const QString& why) {
    InutilizacaoModel m;
    m.serie = serie;
    m.numeroInicial = from;
    m.numeroFinal = to;
    m.justificativa = why;
    return m;
}

}  // namespace

class TestFiscalVoidingAndPending : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first four rows walk through the checks in turn: each gets past the one that stopped the
    // row before, so swapping two checks changes a message. Numbers are cast because a streamed
    // value must have exactly its column's type; a bare 0 would be an int, not a qint64.
    void theVoidingFormChecksInOrder_data() {
        QTest::addColumn<qint64>("serie");
        QTest::addColumn<qint64>("inicial");
        QTest::addColumn<qint64>("final");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("error");
        const QString fifteen = QStringLiteral("Salto numeração");  // 15 characters
        QTest::newRow("untouched")
            << qint64(0) << qint64(0) << qint64(0) << QString() << "Informe a série.";
        QTest::newRow("letters read as 0") << qint64(1) << qint64(0) << qint64(5) << fifteen
                                           << "Informe o número inicial e o número final.";
        QTest::newRow("final below first")
            << qint64(1) << qint64(10) << qint64(9) << fifteen
            << "O número final não pode ser menor que o número inicial.";
        QTest::newRow("14 characters")
            << qint64(1) << qint64(5) << qint64(5) << fifteen.left(14)
            << "A justificativa precisa ter pelo menos 15 caracteres (exigência da SEFAZ).";
        // Thirteen characters and four blanks make 17, but the outer blanks do not count, which
        // leaves 13.
        QTest::newRow("15 only with blanks")
            << qint64(1) << qint64(5) << qint64(5) << QStringLiteral("  ") + fifteen.left(13) + "  "
            << "A justificativa precisa ter pelo menos 15 caracteres (exigência da SEFAZ).";
        QTest::newRow("one number, exactly 15")
            << qint64(1) << qint64(5) << qint64(5) << fifteen << QString();
    }
    void theVoidingFormChecksInOrder() {
        QFETCH(qint64, serie);
        QFETCH(qint64, inicial);
        QFETCH(qint64, final);
        QFETCH(QString, why);
        QFETCH(QString, error);
        QCOMPARE(inutilizacaoFormError(serie, inicial, final, why).value_or(QString()), error);
    }

    void aNewVoidingIsSentWithNullsAndItsCreationCounts_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error");
        QTest::newRow("200") << 200 << QByteArray("{}") << true << QString();
        QTest::newRow("201 is created, not refused")
            << 201 << QByteArray(R"({"id":9})") << true << QString();
        QTest::newRow("refused with a message")
            << 422 << QByteArray(R"({"message":"Faixa já inutilizada"})") << false
            << "Faixa já inutilizada";
        // The body is labelled JSON but is not, so no message can be read from it and the text is
        // built from the status code.
        QTest::newRow("refused without one")
            << 500 << QByteArray("oops") << false
            << "Não foi possível registrar a inutilização (HTTP 500).";
    }
    void aNewVoidingIsSentWithNullsAndItsCreationCounts() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, success);
        QFETCH(QString, error);
        Voiding v;
        QVERIFY(v.api.ready());
        v.api.backend().respond("POST", voidPath,
                                ScriptedResponse::text(status, answer, "application/json"));
        const InutilizacaoAddResult result = awaitTask(
            v.controller.add(range(1, 5, 8, QStringLiteral("Numeração pulada pelo sistema"))));
        QCOMPARE(result.success, success);
        QCOMPARE(result.errorMessage, error);
        // The comparison is byte for byte, so key order and the explicit nulls count. range() sets
        // neither modelo nor status: nfce and pendente are the model's defaults. first() takes the
        // earliest request to this path, which is the creation.
        QCOMPARE(v.api.backend().requestsTo(voidPath).first().body,
                 QByteArray(R"({"id":null,"modelo":"nfce","serie":1,"numero_inicial":5,)"
                            R"("numero_final":8,"justificativa":"Numeração pulada pelo sistema",)"
                            R"("status":"pendente","created_at":null})"));
        // After a refusal the list is still unset, not empty.
        QCOMPARE(v.controller.list().has_value(), success);
        QVERIFY(!v.controller.isSaving());
        // A refusal reaches the caller through errorMessage alone, with no snackbar beside it.
        QVERIFY(v.snackbars.custom.isEmpty() && v.snackbars.app.isEmpty());
    }

    void voidingsAreReadWithTheirDefaults() {
        Voiding v;
        QVERIFY(v.api.ready());
        v.api.backend().respond(
            "GET", voidPath,
            ScriptedResponse::json(200, Json::parse(R"({"data":[{"id":1,"modelo":"NFE",
                "serie":1,"numero_inicial":3,"numero_final":4,"status":"homologada"},
                {"id":2,"modelo":"nfe"}]})")));
        awaitTask(ended(v.controller.getList()));
        QVERIFY(v.controller.list());
        // The match is case-sensitive: NFE is not recognised and falls back to nfce, while nfe is
        // read as itself.
        QCOMPARE(v.controller.list()->at(0).modelo, InutilizacaoModelo::nfce);
        QCOMPARE(v.controller.list()->at(1).modelo, InutilizacaoModelo::nfe);
        QCOMPARE(v.controller.list()->at(1).status, QStringLiteral("pendente"));
    }

    void theDefaultPeriodRunsAMonthBackFromMidnight_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::newRow("15 January") << QDate(2026, 1, 15) << QDate(2025, 12, 15);
        // One month before 31 March is 31 February, and the surplus days carry over: 31 - 28 = 3,
        // hence 3 March. In 2028 February has 29 days, so the next row gives 2 March.
        // QDate::addMonths would stop at the last day of February instead.
        QTest::newRow("31 March") << QDate(2026, 3, 31) << QDate(2026, 3, 3);
        QTest::newRow("31 March, leap year") << QDate(2028, 3, 31) << QDate(2028, 3, 2);
        QTest::newRow("1 March") << QDate(2026, 3, 1) << QDate(2026, 2, 1);
    }
    void theDefaultPeriodRunsAMonthBackFromMidnight() {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        Pending p;
        QVERIFY(p.api.ready());
        p.api.backend().respond("GET", pendingPath,
                                ScriptedResponse::json(200, Json::parse(pendingRows)));
        Clock::set(QDateTime(today, QTime(10, 30)));
        awaitTask(ended(p.controller.loadDefaultPeriodIfNeeded()));
        // Only the first opening sets it.
        Clock::set(QDateTime(today.addDays(3), QTime(9, 0)));
        awaitTask(ended(p.controller.loadDefaultPeriodIfNeeded()));
        // The reset comes before the checks because a failing QCOMPARE returns from the slot at
        // once, which would leave the clock frozen for later tests.
        Clock::reset();
        QCOMPARE(*p.controller.start(), QDateTime(start, QTime(0, 0)));
        QCOMPARE(*p.controller.end(), QDateTime(today, QTime(10, 30)));
        // Comparing the whole list also shows that two calls sent one request. The query carries
        // dates without times, although the end keeps its 10:30.
        QCOMPARE(p.queries(), QStringList{"date_from=" + start.toString(Qt::ISODate) + "&date_to=" +
                                          today.toString(Qt::ISODate) + "&arquivada=0"});
    }

    void theQueryAddsEachSetFilterInOrder_data() {
        QTest::addColumn<FiscalPendingFilters>("filters");
        QTest::addColumn<QString>("tail");
        // An unset archive flag is still sent, as all, whereas the other unset filters add
        // nothing.
        QTest::newRow("all archives")
            << FiscalPendingFilters{std::nullopt, {}, {}, {}, {}} << "&arquivada=all";
        // The query has its own order, not the struct's: the archive flag is the first field but
        // the last parameter. In the item, blanks become + and the ampersand becomes %26, as a
        // bare one would start a new parameter.
        QTest::newRow("every filter, item encoded")
            << FiscalPendingFilters{true, QStringLiteral("Pão de queijo & café"), 812, 3,
                                    QStringLiteral("mesa")}
            << "&serie=3&order_id=812&tipo=mesa&item=P%C3%A3o+de+queijo+%26+caf%C3%A9&arquivada=1";
        QTest::newRow("an empty item adds nothing")
            << FiscalPendingFilters{false, QString(), {}, {}, {}} << "&arquivada=0";
    }
    void theQueryAddsEachSetFilterInOrder() {
        QFETCH(FiscalPendingFilters, filters);
        QFETCH(QString, tail);
        QCOMPARE(FiscalPendingDocumentRepository::listUri(QDate(2026, 1, 1), QDate(2026, 1, 31),
                                                          filters),
                 pendingPath + "?date_from=2026-01-01&date_to=2026-01-31" + tail);
    }

    void eachKeystrokeReloadsAndTheBadgeCounts() {
        Pending p;
        QVERIFY(p.api.ready());
        p.api.backend().respond("GET", pendingPath,
                                ScriptedResponse::json(200, Json::parse(pendingRows)));
        awaitTask(ended(p.controller.setDateRange(QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                                  QDateTime(QDate(2026, 1, 31), QTime(0, 0)))));
        QCOMPARE(p.controller.activeFilterCount(), 0);
        awaitTask(ended(p.controller.setOptionsFilter(false, 1)));
        awaitTask(ended(p.controller.setOptionsFilter(false, 12)));
        awaitTask(ended(p.controller.setOptionsFilter(std::nullopt, 12)));
        // Showing all archives departs from the default and counts one; series 12 counts the
        // other.
        QCOMPARE(p.controller.activeFilterCount(), 2);
        // An empty item is no filter, so the count stays at 2, yet the call still loads the list:
        // that is the fifth request.
        awaitTask(ended(p.controller.setItem(QString())));
        QCOMPARE(p.controller.activeFilterCount(), 2);
        const QStringList queries = p.queries();
        QCOMPARE(queries.size(), 5);
        // The closing ampersand matters, since &serie=1 alone would also be found in &serie=12.
        // Index 0 is the load caused by the date range.
        QVERIFY(queries[1].contains("&serie=1&"));
        QVERIFY(queries[2].contains("&serie=12&"));
        QVERIFY(queries[3].endsWith("&arquivada=all"));
    }

    void archivingUnderNotArchivedRemovesTheCard() {
        Pending p;
        QVERIFY(p.api.ready());
        p.api.backend().respond("GET", pendingPath,
                                ScriptedResponse::json(200, Json::parse(pendingRows)));
        p.api.backend().respond("POST", pendingPath + "/1/archive",
                                ScriptedResponse::json(200, {}));
        awaitTask(ended(p.controller.setDateRange(QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                                  QDateTime(QDate(2026, 1, 31), QTime(0, 0)))));
        awaitTask(ended(p.controller.toggleArchived(1)));
        QCOMPARE(p.api.backend().requestsTo(pendingPath + "/1/archive").first().body,
                 QByteArray(R"({"arquivada":true})"));
        // Three rows less the toggled one. Row 2 stays although its own flag is set: the scripted
        // reply ignores the query, and the list does not filter the rows it receives.
        QCOMPARE(p.controller.documents()->size(), 2);
        // With every archive shown, the card stays and only its flag changes.
        awaitTask(ended(p.controller.setOptionsFilter(std::nullopt, std::nullopt)));
        p.api.backend().respond("POST", pendingPath + "/2/archive",
                                ScriptedResponse::json(200, {}));
        awaitTask(ended(p.controller.toggleArchived(2)));
        QCOMPARE(p.controller.documents()->size(), 3);
        QVERIFY(!p.controller.documents()->at(1).arquivada);
        // A refused request changes nothing.
        p.api.backend().respond("POST", pendingPath + "/3/archive",
                                ScriptedResponse::json(500, {}));
        awaitTask(ended(p.controller.toggleArchived(3)));
        QVERIFY(!p.controller.documents()->at(2).arquivada);
    }

    void thePendingLabelsAreTheListsOwn() {
        const Json rows = Json::parse(pendingRows)["data"];
        const FiscalPendingDocumentModel mesa7 = FiscalPendingDocumentModel::fromJson(rows[0]);
        const FiscalPendingDocumentModel mesa = FiscalPendingDocumentModel::fromJson(rows[1]);
        const FiscalPendingDocumentModel other = FiscalPendingDocumentModel::fromJson(rows[2]);
        QCOMPARE(mesa7.canalLabel(), QStringLiteral("Mesa 7"));
        QCOMPARE(mesa.canalLabel(), QStringLiteral("Mesa"));
        QCOMPARE(other.canalLabel(), QStringLiteral("delivery"));
        QCOMPARE(mesa.statusLabel(), QStringLiteral("Erro na emissão"));
        QVERIFY(mesa.isErrorTone() && mesa7.isErrorTone() && !other.isErrorTone());
        // The amount arrives as the text 12.5 and is shown with two decimals and a point. A
        // missing amount stays unset instead of becoming zero.
        QCOMPARE(pointMoney(*mesa7.orderAmount), QStringLiteral("R$ 12.50"));
        QVERIFY(!mesa.orderAmount);
    }
};

}  // namespace FiscalVoidingAndPendingTest

// Supplies the main() that runs the private slots. The .moc include has to follow, because a
// Q_OBJECT class defined in a .cpp gets its meta-object code from there.
QTEST_MAIN(FiscalVoidingAndPendingTest::TestFiscalVoidingAndPending)
#include "tst_fiscal_voiding_and_pending.moc"
