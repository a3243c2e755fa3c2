/*
 * Checks the fiscal report from JSON to result: how rows and totals are read, which query and
 * bodies are sent, and how answers become return values. The model cases parse literal JSON
 * directly. The service cases build a fixture, script an answer for one address, await the call
 * and then compare its result, often with the recorded request as well. Most cases come as a pair,
 * where the _data slot fills a table and the slot of the same name runs once per row, fetching
 * columns by name and type.
 */
#include <QtTest>

#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

// Lets the filters be stored in a test table column and fetched again. The macro specialises a
// template of Qt, so it has to stand outside the namespace below.
Q_DECLARE_METATYPE(FiscalReportFilters)

namespace FiscalReportServiceTest {

namespace {

// Root of the addresses used here; the cases append parts such as /812/cancelar, /31/status or
// /entrada/812/xml to it.
const QString listPath = AppConstants::fiscalReportUri;

// The repository is built from the client of api and the service from the repository, so the
// members must stay declared in this order.
struct Fixture {
    Fixture() : repository(api.client()), service(repository) {}

    // Asks for a fixed range and kind, for cases that look at the answer and not at the query. An
    // empty optional means the answer could not be used, which differs from a list without rows.
    std::optional<FiscalReportList> list(FiscalReportFilters filters = {}) {
        return awaitTask(service.getList(QDate(2026, 3, 1), QDate(2026, 3, 15),
                                         QStringLiteral("todos"), std::move(filters)));
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    FiscalReportRepository repository;
    FiscalReportService service;
};

// Lets whatever fromJson throws pass through, which the case on unreadable rows relies on.
FiscalReportItemModel row(const char* json) {
    return FiscalReportItemModel::fromJson(Json::parse(json));
}

// The same amount comes once as the text "45.9" and once as the number 45.9, so one row covers
// both forms. The null error fields must be accepted as absent.
const char* const fullRow = R"({
            "tipo":"saida","id":5,"order_id":812,"restaurant_id":3,"document_type":"nfce",
            "provider":"x","ambiente":"producao","status":"authorized","chave_acesso":"3526",
            "protocolo":"1352","serie":1,"qr_code_url":"https:\/\/q","error_code":null,
            "error_message":null,"retryable":0,"arquivada":0,"created_at":"2026-03-02 10:11:12",
            "order_amount":"45.9","order_type":"pos","valor":45.9,"foi_reemitida":0})";

const char* const voidedRange = R"({"tipo":"inutilizacao","id":3,"modelo":"nfe",
            "numero_inicial":10,"numero_final":20,"justificativa":"Salto de numeração"})";

// The ids run 2, 1 so that any sorting would show. Text and number forms are mixed on purpose, as
// in qtd_entrada, and the balance is 10 - 30.25 = -20.25.
const char* const rowsWithTotals = R"({"data":[
                {"id":2,"order_id":120,"status":"authorized","valor":10},
                {"id":1,"tipo":"entrada","supplier_name":"Atacadão","valor":"30.25"}],
                "resumo":{"total_saida":10,"total_entrada":30.25,"saldo":-20.25,
                          "qtd_saida":1,"qtd_entrada":"1"}})";

// The totals claim four sales while the list is empty, which tells totals taken from the answer
// apart from totals counted over the rows.
const char* const noRowsSomeTotals = R"({"data":[],
                                    "resumo":{"qtd_saida":4}})";

}  // namespace

class TestFiscalReportService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The status vocabulary: its label and which colour group it belongs to.
    void eachStatusHasItsLabelAndGroup_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("autorizada");
        QTest::addColumn<bool>("falha");
        QTest::addColumn<bool>("confirmada");
        // The last flag defaults to false because just one row, the completed purchase, sets it.
        // Labels go through fromUtf8 since they hold accented letters.
        auto add = [](const char* name, const char* json, const char* label, bool a, bool f,
                      bool c = false) {
            QTest::newRow(name) << QByteArray(json) << QString::fromUtf8(label) << a << f << c;
        };
        // A row without a status gets the label of one still waiting to be sent, and belongs to
        // none of the three groups.
        add("no status is created", R"({"id":1})", "Aguardando envio", false, false);
        add("skipped", R"({"id":1,"status":"skipped_disabled"})", "Emissão fiscal desligada", false,
            false);
        add("requested", R"({"id":1,"status":"requested"})", "Enviada, aguardando SEFAZ", false,
            false);
        add("authorized", R"({"id":1,"status":"authorized"})", "Autorizada", true, false);
        add("autorizada", R"({"id":1,"status":"autorizada"})", "Autorizada", true, false);
        add("re-issued and authorised", R"({"id":1,"status":"autorizada","foi_reemitida":1})",
            "Autorizada (reemitida)", true, false);
        // The flag is compared with 1 and not taken as "non-zero": 2 leaves the plain label.
        add("re-issued flag 2 is no", R"({"id":1,"status":"authorized","foi_reemitida":2})",
            "Autorizada", true, false);
        // The re-issue mark changes the label of an authorised row only; a failed row keeps its
        // failure label even with the flag set.
        add("re-issued but failed", R"({"id":1,"status":"failed","foi_reemitida":1})",
            "Rejeitada / falhou", false, true);
        add("erro", R"({"id":1,"status":"erro"})", "Rejeitada / falhou", false, true);
        add("rejeitada", R"({"id":1,"status":"rejeitada"})", "Rejeitada / falhou", false, true);
        add("blocked", R"({"id":1,"status":"blocked_missing_fiscal_data"})",
            "Bloqueada: falta NCM/CFOP/CSOSN", false, true);
        // The purchase rows have statuses of their own: completed sets the third flag, not the
        // authorised one, and pending sets none.
        add("pending purchase", R"({"id":1,"tipo":"entrada","status":"pending"})",
            "Aguardando confirmação", false, false);
        add("completed purchase", R"({"id":1,"tipo":"entrada","status":"completed"})",
            "Confirmada (em estoque)", false, false, true);
        add("cancelada", R"({"id":1,"status":"cancelada"})", "Cancelada", false, false);
        add("inutilizada", R"({"id":1,"tipo":"inutilizacao","status":"inutilizada"})",
            "Inutilizada", false, false);
        // The label matches only because an unrecognised status is shown as it was sent. The group
        // flag is what proves that the comparison is case-sensitive.
        add("capital A is not authorised", R"({"id":1,"status":"Autorizada"})", "Autorizada", false,
            false);
        add("unknown shows as sent", R"({"id":1,"status":"em_analise"})", "em_analise", false,
            false);
    }
    void eachStatusHasItsLabelAndGroup() {
        QFETCH(QByteArray, json);
        QFETCH(QString, label);
        QFETCH(bool, autorizada);
        QFETCH(bool, falha);
        QFETCH(bool, confirmada);
        const FiscalReportItemModel item = row(json.constData());
        QCOMPARE(item.statusLabel(), label);
        QCOMPARE(item.isAutorizada(), autorizada);
        QCOMPARE(item.isFalha(), falha);
        QCOMPARE(item.isConfirmada(), confirmada);
    }

    // Follows the reading of a row from the barest one, where only the id is given, to a full one,
    // then to amounts in odd forms and a voided range.
    void aRowIsReadWithItsDefaultsAndAmounts() {
        const FiscalReportItemModel bare = row(R"({"id":9})");
        QCOMPARE(bare.tipo, QStringLiteral("saida"));
        QVERIFY(!bare.isEntrada() && !bare.isInutilizacao());
        // The two amounts differ when absent: valor becomes 0.0, while orderAmount stays empty, so
        // a caller can tell "not sent" from zero.
        QCOMPARE(bare.valor, 0.0);
        QCOMPARE(bare.orderAmount, std::nullopt);

        const FiscalReportItemModel full = row(fullRow);
        QCOMPARE(full.orderId, std::optional<qint64>(812));
        QCOMPARE(full.serie, std::optional<qint64>(1));
        QCOMPARE(full.createdAt, std::optional<QString>("2026-03-02 10:11:12"));
        QCOMPARE(full.orderAmount, std::optional<double>(45.9));
        QCOMPARE(full.valor, 45.9);
        // The JSON escapes its slashes as \/, and the parser turns them back into plain ones.
        QCOMPARE(full.qrCodeUrl, std::optional<QString>("https://q"));

        // Amounts are read from their text with "." as the decimal point only.
        QCOMPARE(row(R"({"id":1,"valor":"12.5"})").valor, 12.5);
        // A comma makes the whole text unreadable, so "12,5" gives 0 and not 12. For order_amount
        // below, unreadable text gives an empty value instead.
        QCOMPARE(row(R"({"id":1,"valor":"12,5"})").valor, 0.0);
        QCOMPARE(row(R"({"id":1,"order_amount":"doze"})").orderAmount, std::nullopt);
        // A whole number without a decimal point is accepted as an amount too.
        QCOMPARE(row(R"({"id":1,"order_amount":7})").orderAmount, std::optional<double>(7));

        const FiscalReportItemModel range = row(voidedRange);
        QVERIFY(range.isInutilizacao());
        QCOMPARE(range.numeroInicial, std::optional<qint64>(10));
        QCOMPARE(range.numeroFinal, std::optional<qint64>(20));
    }

    // Each row breaks a single key. The id is required and must be an integer; other typed keys
    // may be absent, as the bare row above shows, but not of another type.
    void aRowWithATypedKeyOfAnotherTypeCannotBeRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no id") << QByteArray(R"({"status":"authorized"})");
        QTest::newRow("id as text") << QByteArray(R"({"id":"5"})");
        QTest::newRow("status a number") << QByteArray(R"({"id":5,"status":3})");
        QTest::newRow("carried key of another type")
            << QByteArray(R"({"id":5,"restaurant_id":"3"})");
        // A number written 1.0 is a fraction to the parser, even though its value is whole, so it
        // does not pass for an integer.
        QTest::newRow("series a fraction") << QByteArray(R"({"id":5,"serie":1.0})");
    }
    void aRowWithATypedKeyOfAnotherTypeCannotBeRead() {
        QFETCH(QByteArray, json);
        // The exception type matters: a different one fails the case as surely as none at all.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, row(json.constData()));
    }

    // Totals are more lenient than rows. A value that cannot be read becomes 0 here, where a wrong
    // type in a row's id or series throws.
    void theTotalsReadTheirTextFormAndCountsAsIntegers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("totalSaida");
        QTest::addColumn<qint64>("qtdSaida");
        QTest::newRow("numbers") << QByteArray(R"({"total_saida":10.5,"qtd_saida":3})") << 10.5
                                 << qint64(3);
        QTest::newRow("texts") << QByteArray(R"({"total_saida":"10.5","qtd_saida":"3"})") << 10.5
                               << qint64(3);
        // Text "3" is taken as a count but 3.0 is not: it gives 0, with no rounding or cutting to
        // 3.
        QTest::newRow("a count as a fraction is 0")
            << QByteArray(R"({"total_saida":1,"qtd_saida":3.0})") << 1.0 << qint64(0);
        QTest::newRow("unreadable and null are 0")
            << QByteArray(R"({"total_saida":"dez","qtd_saida":null})") << 0.0 << qint64(0);
    }
    void theTotalsReadTheirTextFormAndCountsAsIntegers() {
        QFETCH(QByteArray, json);
        QFETCH(double, totalSaida);
        QFETCH(qint64, qtdSaida);
        const FiscalReportResumoModel resumo =
            FiscalReportResumoModel::fromJson(Json::parse(json.constData()));
        QCOMPARE(resumo.totalSaida, totalSaida);
        QCOMPARE(resumo.qtdSaida, qtdSaida);
    }

    // The expected texts are complete queries, so a changed order, an extra key or a different
    // date form fails. The archive filter has three states: unset sends all, true sends 1 and
    // false sends 0.
    void theListQueryKeepsTheBackEndsOrder_data() {
        QTest::addColumn<FiscalReportFilters>("filters");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("query");
        const QString base = QStringLiteral("date_from=2026-03-01&date_to=2026-03-15");
        QTest::newRow("no filters")
            << FiscalReportFilters{} << "todos" << base + "&tipo=todos&arquivada=all";
        // Here the status is set but empty, unlike the row above where it is not set at all; both
        // must send the same query apart from the kind.
        QTest::newRow("an empty status adds nothing")
            << FiscalReportFilters{QString(), std::nullopt, std::nullopt} << "saida"
            << base + "&tipo=saida&arquivada=all";
        // With everything set, status and caixa_session_id stand between tipo and arquivada.
        QTest::newRow("every filter")
            << FiscalReportFilters{QStringLiteral("failed"), 42, true} << "entrada"
            << base + "&tipo=entrada&status=failed&caixa_session_id=42&arquivada=1";
        QTest::newRow("not archived only") << FiscalReportFilters{std::nullopt, std::nullopt, false}
                                           << "todos" << base + "&tipo=todos&arquivada=0";
    }
    void theListQueryKeepsTheBackEndsOrder() {
        QFETCH(FiscalReportFilters, filters);
        QFETCH(QString, tipo);
        QFETCH(QString, query);
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", listPath,
                                ScriptedResponse::json(200, {{"data", Json::array()}}));
        // Calls the service directly and not through the fixture's list(), because the kind varies
        // from row to row.
        QVERIFY(awaitTask(f.service.getList(QDate(2026, 3, 1), QDate(2026, 3, 15), tipo, filters)));
        const QList<RecordedRequest> sent = f.api.backend().requestsTo(listPath);
        QCOMPARE(sent.size(), 1);
        // Compared as one text and not key by key, so that the order counts.
        QCOMPARE(sent.first().query, query);
    }

    void theListGivesRowsInOrderWithTheirTotals() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", listPath,
                                ScriptedResponse::json(200, Json::parse(rowsWithTotals)));
        const std::optional<FiscalReportList> list = f.list();
        QVERIFY(list);
        QCOMPARE(list->items.size(), 2);
        // Order 120 belongs to the first row sent, so the order of the answer is kept.
        QCOMPARE(list->items.at(0).orderId, std::optional<qint64>(120));
        QVERIFY(list->items.at(1).isEntrada());
        QCOMPARE(list->resumo.saldo, -20.25);
        QCOMPARE(list->resumo.qtdEntrada, qint64(1));
    }

    // Neither part is required to hold something: a missing resumo gives the default totals, and
    // an empty data list is still a result.
    void anAnswerWithoutTotalsOrRowsIsStillAResult() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", listPath,
                                ScriptedResponse::json(200, Json::parse(R"({"data":[{"id":1}]})")));
        std::optional<FiscalReportList> list = f.list();
        QVERIFY(list);
        QCOMPARE(list->items.size(), 1);
        QCOMPARE(list->resumo, FiscalReportResumoModel{});

        f.api.backend().respond("GET", listPath,
                                ScriptedResponse::json(200, Json::parse(noRowsSomeTotals)));
        // Only the second filter, the cash session, is set here; the totals must come through
        // although there is no row.
        list = f.list({std::nullopt, 7, std::nullopt});
        QVERIFY(list);
        QVERIFY(list->items.isEmpty());
        QCOMPARE(list->resumo.qtdSaida, qint64(4));
    }

    // Covers the ways a list can be refused: a status other than 200, a body that is not an
    // object, data that is not a list, and a row that cannot be read.
    void anAnswerThatDoesNotCarryTheRowsGivesNone_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"falhou"})");
        QTest::newRow("201 is not a read's success") << 201 << QByteArray(R"({"data":[]})");
        QTest::newRow("body a list") << 200 << QByteArray(R"([{"id":1}])");
        QTest::newRow("data an object") << 200 << QByteArray(R"({"data":{"id":1}})");
        // The second id is a text, so that row throws. The good first row is not handed out alone:
        // the whole list is given up.
        QTest::newRow("one unreadable row")
            << 200 << QByteArray(R"({"data":[{"id":1},{"id":"2"}]})");
    }
    void anAnswerThatDoesNotCarryTheRowsGivesNone() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Fixture f;
        QVERIFY(f.api.ready());
        // The body is sent as raw text so that each malformed shape reaches the client exactly as
        // written in the table.
        f.api.backend().respond("GET", listPath,
                                ScriptedResponse::text(status, body, "application/json"));
        // An unreadable row must end as an empty result here; the exception may not reach the
        // caller.
        QCOMPARE(f.list().has_value(), false);
        QVERIFY(f.api.settle());
    }

    // The result reads the other way round from the usual: an empty optional is success, and a
    // text is the reason for the refusal, ready to be shown.
    void theCancellationSendsTheJustificationAndReadsItsResult_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<std::optional<QString>>("result");
        const QByteArray jsonType = "application/json";
        QTest::newRow("200") << 200 << QByteArray(R"({"message":"ok"})") << jsonType
                             << std::optional<QString>();
        // Unlike the list, which takes 201 as a failure, this call accepts it.
        QTest::newRow("201 counts as success")
            << 201 << QByteArray("{}") << jsonType << std::optional<QString>();
        QTest::newRow("the back end's message")
            << 422 << QByteArray(R"({"message":"Prazo de cancelamento expirado"})") << jsonType
            << std::optional<QString>("Prazo de cancelamento expirado");
        // Without a usable message the text is made up from the status, so 422 appears in it. The
        // plain text body below takes the same path with 500.
        QTest::newRow("a null message")
            << 422 << QByteArray(R"({"message":null})") << jsonType
            << std::optional<QString>("Não foi possível cancelar a nota (HTTP 422).");
        QTest::newRow("plain text")
            << 500 << QByteArray("Internal Server Error") << QByteArray("text/plain")
            << std::optional<QString>("Não foi possível cancelar a nota (HTTP 500).");
    }
    void theCancellationSendsTheJustificationAndReadsItsResult() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(std::optional<QString>, result);
        Fixture f;
        QVERIFY(f.api.ready());
        const QString path = listPath + "/812/cancelar";
        f.api.backend().respond("POST", path, ScriptedResponse::text(status, body, contentType));
        QCOMPARE(awaitTask(f.service.cancelar(812, QStringLiteral("Cliente desistiu da compra"))),
                 result);
        const QList<RecordedRequest> sent = f.api.backend().requestsTo(path);
        QCOMPARE(sent.size(), 1);
        // The exact bytes are compared: one key, and no blanks around the colon.
        QCOMPARE(sent.first().body,
                 QByteArray(R"({"justificativa":"Cliente desistiu da compra"})"));
        // The caller shows the refusal itself: the client's own report stays off.
        QVERIFY(f.snackbars.custom.isEmpty() && f.snackbars.app.isEmpty());
    }

    // A dropped connection has no HTTP status, so the fallback text carries the code 1 in its
    // place.
    void anUnreachableServerEndsTheCancellationTextWithCodeOne() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("POST", listPath + "/5/cancelar", ScriptedResponse::dropped());
        QCOMPARE(awaitTask(f.service.cancelar(5, QStringLiteral("Justificativa de teste"))),
                 std::optional<QString>("Não foi possível cancelar a nota (HTTP 1)."));
    }

    // The answer decides whether a document may be cancelled, so anything but a real true counts
    // as no, including 1 and the text "true".
    void onlyTheJsonTrueMakesADocumentCancellable_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("cancellable");
        QTest::newRow("true") << 200 << QByteArray(R"({"data":{"cancelable":true}})") << true;
        QTest::newRow("false") << 200 << QByteArray(R"({"data":{"cancelable":false}})") << false;
        QTest::newRow("1") << 200 << QByteArray(R"({"data":{"cancelable":1}})") << false;
        QTest::newRow("text true")
            << 200 << QByteArray(R"({"data":{"cancelable":"true"}})") << false;
        QTest::newRow("data a list") << 200 << QByteArray(R"({"data":[true]})") << false;
        // The body says true, but the status alone is enough to turn it into no.
        QTest::newRow("not found") << 404 << QByteArray(R"({"data":{"cancelable":true}})") << false;
    }
    void onlyTheJsonTrueMakesADocumentCancellable() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, cancellable);
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", listPath + "/31/status",
                                ScriptedResponse::text(status, body, "application/json"));
        QCOMPARE(awaitTask(f.service.temNotaCancelavel(31)), cancellable);
        // A failed lookup stays silent too: the 404 row must not leave a message on either
        // snackbar list.
        QVERIFY(f.snackbars.custom.isEmpty() && f.snackbars.app.isEmpty());
    }

    // Both 200 and 201 count as accepted, as for the cancellation; the result is a plain yes or
    // no, so the message in the answer is not passed on.
    void theReissueSendsAnEmptyObject_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("409") << 409 << false;
    }
    void theReissueSendsAnEmptyObject() {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        Fixture f;
        QVERIFY(f.api.ready());
        const QString path = listPath + "/77/reemitir";
        f.api.backend().respond("POST", path, ScriptedResponse::json(status, {{"message", "m"}}));
        QCOMPARE(awaitTask(f.service.reemitir(77)), accepted);
        // The POST carries an empty JSON object, not an empty body.
        QCOMPARE(f.api.backend().requestsTo(path).first().body, QByteArray("{}"));
    }

    // Sales and purchases share the number 812 but not the address: the purchase path has /entrada
    // before it. The differing XML texts show which one was read.
    void theXmlComesFromTheSaleOrThePurchaseAddress_data() {
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QString>>("xml");
        const QString sale = listPath + "/812/xml";
        const QString purchase = listPath + "/entrada/812/xml";
        QTest::newRow("sale") << false << sale << QByteArray(R"({"data":{"xml":"<a/>"}})")
                              << std::optional<QString>("<a/>");
        QTest::newRow("purchase") << true << purchase << QByteArray(R"({"data":{"xml":"<b/>"}})")
                                  << std::optional<QString>("<b/>");
        QTest::newRow("xml null") << false << sale << QByteArray(R"({"data":{"xml":null}})")
                                  << std::optional<QString>();
        // The xml key exists but lies outside data, so it is not picked up.
        QTest::newRow("no data") << true << purchase << QByteArray(R"({"xml":"<b/>"})")
                                 << std::optional<QString>();
    }
    void theXmlComesFromTheSaleOrThePurchaseAddress() {
        QFETCH(bool, entrada);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, xml);
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", path, ScriptedResponse::text(200, body, "application/json"));
        // The answer is scripted for the address in the table alone, so calling the wrong method
        // of the two would leave the request count at 0.
        QCOMPARE(awaitTask(entrada ? f.service.getXmlEntrada(812) : f.service.getXml(812)), xml);
        QCOMPARE(f.api.backend().requestCount(path), 1);
    }
};

}  // namespace FiscalReportServiceTest

// Runs the slots in turn; a _data slot is not run as a case of its own but called to fill the
// table of its partner.
QTEST_MAIN(FiscalReportServiceTest::TestFiscalReportService)
#include "tst_fiscal_report_service.moc"
