/*
 * Drives FiscalReportController through its real service and repository against a scripted back
 * end, covering search, sales tiles, filters, failures, overlapping loads and reissue. A case
 * scripts an answer, loads a fixed period, changes a filter or the search text, then reads the
 * shown rows, the totals or the recorded requests. Filter changes go to the back end as query
 * parameters, while the search works on the rows already loaded. The answer has to be scripted
 * before the call that fetches it, and the period has to be set before a filter change loads
 * anything.
 */
#include <QtTest>

#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace FiscalReportControllerTest {

namespace {

// Serves both as the path of the list request and as the base of the reissue path.
const QString listPath = AppConstants::fiscalReportUri;

// Sales of orders 12, 112, 120 and 21 (two authorised, one failed, one waiting), a failed purchase
// from a supplier whose name holds the token 12, and another purchase.
Json mixedRows() {
    // Rows 1, 3 and 4 count as authorised: both status spellings are accepted, and so is an amount
    // sent as a string, giving 10.5 + 30 + 40 = 80.5.
    return Json::parse(R"([
        {"id":1,"order_id":12,"status":"authorized","order_amount":10.5,"valor":10.5},
        {"id":2,"order_id":112,"status":"failed","order_amount":20,"valor":20},
        {"id":3,"order_id":120,"status":"autorizada","order_amount":"30","valor":30},
        {"id":4,"order_id":21,"status":"authorized","order_amount":40,"valor":40},
        {"id":5,"tipo":"entrada","supplier_name":"Distribuidora 12 Irmãos","status":"failed"},
        {"id":6,"tipo":"entrada","supplier_name":"Açougue Boi Gordo","status":"completed"},
        {"id":7,"order_id":33,"status":"requested","valor":5}
    ])");
}

// Suppliers whose names test the search's folding: capitals and accents, separators, text beyond
// Latin-1, blanks around, a name with only digits, an empty name, and a purchase with an order.
Json supplierRows() {
    // Row 7 is the only sale, so the tiles show 1 and 3.0 when a search keeps it and zero
    // otherwise. Row 6 pairs a negative order id with a name, to test the sign in a query.
    return Json::parse(R"([
        {"id":1,"tipo":"entrada","supplier_name":"  LATICÍNIOS Serra-Azul  "},
        {"id":2,"tipo":"entrada","supplier_name":"Coca-Cola Ribeirão"},
        {"id":3,"tipo":"entrada","supplier_name":"ΑΘΗΝΑ Importação"},
        {"id":4,"tipo":"entrada","supplier_name":"4521"},
        {"id":5,"tipo":"entrada","supplier_name":""},
        {"id":6,"tipo":"entrada","order_id":-45,"supplier_name":"Pão & Cia."},
        {"id":7,"order_id":9045,"status":"authorized","order_amount":3}
    ])");
}

struct Fixture {
    Fixture() : repository(api.client()), service(repository), controller(service, fast()) {}

    // Shortens the wait between an accepted reissue and its reload to 20 ms, so the case does not
    // sit through the normal delay.
    static FiscalReportOptions fast() {
        FiscalReportOptions options;
        options.reloadAfterReissueMs = 20;
        return options;
    }

    // Can be called again within a case: the loads that follow get the new rows. Without a resumo
    // the reply carries an empty object.
    void answer(const Json& rows, const Json& resumo = Json::object()) {
        api.backend().respond("GET", listPath,
                              ScriptedResponse::json(200, {{"data", rows}, {"resumo", resumo}}));
    }
    // Setting the range is what starts the first load. The end has a time of 10:00, yet the
    // request carries plain dates, as eachFilterChangeReloadsWithTheOthersKept shows. QVERIFY here
    // returns from this helper only, so a failure is recorded but the calling case runs on.
    void load() {
        QVERIFY(awaitTask(ended(controller.setDateRange(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                                        QDateTime(QDate(2026, 3, 15),
                                                                  QTime(10, 0))))));
    }
    // shownRows() holds indexes into items(), not ids. items() is dereferenced only inside the
    // loop, so it must hold rows whenever shownRows() is not empty.
    QList<qint64> shownIds() const {
        QList<qint64> ids;
        for (const int row : controller.shownRows()) ids.append(controller.items()->at(row).id);
        return ids;
    }

    // Members are built in the order of declaration: the repository takes the client from api, the
    // service takes the repository and the controller takes the service. Reordering them would
    // hand a constructor an object that does not exist yet.
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    FiscalReportRepository repository;
    FiscalReportService service;
    FiscalReportController controller;
};

}  // namespace

class TestFiscalReportController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSearchMatchesOrderDigitsOrSupplierWords_data() {
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<QList<qint64>>("ids");
        const QList<qint64> all{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("unset") << std::optional<QString>() << all;
        QTest::newRow("empty after Enter") << std::optional<QString>("") << all;
        QTest::newRow("blank") << std::optional<QString>("   ") << all;
        // Order ids match on any part of their digits: 12, 112 and 120 contain "12" while 21 does
        // not. Row 5 has no order and is kept for the "12" in its supplier's name.
        QTest::newRow("12 in order ids and a supplier's token")
            << std::optional<QString>("12") << QList<qint64>{1, 2, 3, 5};
        QTest::newRow("trimmed") << std::optional<QString>(" 21 ") << QList<qint64>{4};
        QTest::newRow("supplier without accents or case")
            << std::optional<QString>("acougue GORDO") << QList<qint64>{6};
        QTest::newRow("nothing") << std::optional<QString>("999") << QList<qint64>{};
    }
    void theSearchMatchesOrderDigitsOrSupplierWords() {
        QFETCH(std::optional<QString>, search);
        QFETCH(QList<qint64>, ids);
        Fixture f;
        QVERIFY(f.api.ready());
        f.answer(mixedRows());
        f.load();
        // Taken after the load, as the baseline that setSearchText must not raise.
        const int requests = f.api.backend().requestCount(listPath);
        f.controller.setSearchText(search);
        QCOMPARE(f.shownIds(), ids);
        // Searching narrows what was loaded; it asks the back end nothing.
        QCOMPARE(f.api.backend().requestCount(listPath), requests);
    }

    void theSearchFoldsNamesAndMatchesNumbersAsText_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("accents and capitals folded both ways")
            << QStringLiteral("laticinios SERRA") << QList<qint64>{1};
        QTest::newRow("the query's accents folded")
            << QStringLiteral("RIBEIRÃO") << QList<qint64>{2};
        QTest::newRow("words in any order") << QStringLiteral("azul serra") << QList<qint64>{1};
        // The name holds "Coca-Cola", so a query that joins the two words still has to match it.
        QTest::newRow("separators left out") << QStringLiteral("cocacola") << QList<qint64>{2};
        QTest::newRow("separators added") << QStringLiteral("serra azul") << QList<qint64>{1};
        QTest::newRow("beyond Latin-1 lower-cased") << QStringLiteral("αθηνα") << QList<qint64>{3};
        // "45" is found in the name "4521" and in the order ids -45 and 9045, giving rows 4, 6 and
        // 7.
        QTest::newRow("a name of digits and order ids")
            << QStringLiteral("45") << QList<qint64>{4, 6, 7};
        // The sign is part of a number's text; in a name's words it is a separator.
        QTest::newRow("a sign: the negative id, and the name's digits")
            << QStringLiteral("-45") << QList<qint64>{4, 6};
        // A query with no words left is not treated as blank, which would show all rows: only the
        // name that contains "&" is kept.
        QTest::newRow("a query of separators only") << QStringLiteral("&") << QList<qint64>{6};
        QTest::newRow("one word missing") << QStringLiteral("serra verde") << QList<qint64>{};
        // These are the Arabic-Indic digits four and five. Converted by digit value they would
        // read 45 and match three rows; compared as text they match none.
        QTest::newRow("a non-ASCII digit is no number")
            << QStringLiteral("\u0664\u0665") << QList<qint64>{};
        QTest::newRow("a tab around is trimmed") << QStringLiteral("\t9045\t") << QList<qint64>{7};
    }
    void theSearchFoldsNamesAndMatchesNumbersAsText() {
        QFETCH(QString, search);
        QFETCH(QList<qint64>, ids);
        Fixture f;
        QVERIFY(f.api.ready());
        f.answer(supplierRows());
        f.load();
        f.controller.setSearchText(search);
        QCOMPARE(f.shownIds(), ids);
        // Only a sale counts in the tiles, and only when it is kept.
        const bool saleKept = ids.contains(7);
        QCOMPARE(f.controller.quantidadeAutorizada(), saleKept ? 1 : 0);
        QCOMPARE(f.controller.totalAutorizado(), saleKept ? 3.0 : 0.0);
    }

    // The search is prepared from the documents of each load: a later load's rows are searched,
    // and clearing the text shows them all again.
    void aReloadSearchesTheNewDocuments() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.answer(mixedRows());
        f.load();
        f.controller.setSearchText(QStringLiteral("acougue"));
        QCOMPARE(f.shownIds(), QList<qint64>{6});
        f.answer(supplierRows());
        // The search text is still "acougue" when the new rows arrive, and it applies to them at
        // once: no supplier there matches, so nothing is shown.
        QVERIFY(awaitTask(ended(f.controller.setTipo(QStringLiteral("entrada")))));
        QCOMPARE(f.shownIds(), QList<qint64>{});
        f.controller.setSearchText(QStringLiteral("PAO"));
        QCOMPARE(f.shownIds(), QList<qint64>{6});
        f.controller.setSearchText(std::nullopt);
        // Row 7 is a sale, yet it is shown with the type set to "entrada": the type is a request
        // parameter, and the controller shows what the back end returned.
        QCOMPARE(f.shownIds(), (QList<qint64>{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(f.controller.quantidadeAutorizada(), 1);
    }

    void theSalesTilesCountTheSearchedRowsOnly() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.answer(mixedRows(), {{"total_saida", 105.5}, {"qtd_saida", 5}});
        f.load();
        QCOMPARE(f.controller.quantidadeAutorizada(), 3);
        // The failed purchase is a failure only for its badge: purchases count in no tile.
        QCOMPARE(f.controller.quantidadeFalha(), 1);
        QCOMPARE(f.controller.totalAutorizado(), 80.5);
        // The search keeps rows 1, 2, 3 and 5. Sales 1 and 3 are authorised, 10.5 + 30 = 40.5,
        // sale 2 is the one failure, and row 5 is a purchase and adds nothing.
        f.controller.setSearchText(QStringLiteral("12"));
        QCOMPARE(f.controller.quantidadeAutorizada(), 2);
        QCOMPARE(f.controller.quantidadeFalha(), 1);
        QCOMPARE(f.controller.totalAutorizado(), 40.5);
        // The back end's total stands for the whole period.
        QCOMPARE(f.controller.resumo().totalSaida, 105.5);
    }

    void eachFilterChangeReloadsWithTheOthersKept() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.answer(Json::array());
        f.load();
        QVERIFY(awaitTask(ended(f.controller.setTipo(QStringLiteral("saida")))));
        // The values are the status, the cash session and the archived flag, as the query below
        // shows. setFilters replaces all three together, so the next call drops the status by
        // passing nullopt for it and must repeat the other two.
        QVERIFY(awaitTask(ended(f.controller.setFilters({QStringLiteral("cancelada"), 9, false}))));
        // The type was set to "saida" as well, but it does not add to this count.
        QCOMPARE(f.controller.activeFilterCount(), 3);
        QVERIFY(awaitTask(ended(f.controller.setFilters({std::nullopt, 9, false}))));
        QCOMPARE(f.controller.activeFilterCount(), 2);
        const QList<RecordedRequest> sent = f.api.backend().requestsTo(listPath);
        QCOMPARE(sent.size(), 4);
        const QString period = QStringLiteral("date_from=2026-03-01&date_to=2026-03-15");
        QCOMPARE(sent.at(0).query, period + "&tipo=todos&arquivada=all");
        QCOMPARE(sent.at(1).query, period + "&tipo=saida&arquivada=all");
        QCOMPARE(sent.at(2).query,
                 period + "&tipo=saida&status=cancelada&caixa_session_id=9&arquivada=0");
        QCOMPARE(sent.at(3).query, period + "&tipo=saida&caixa_session_id=9&arquivada=0");
    }

    void nothingLoadsBeforeThePeriodIsSet() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The task still ends normally without a period; it just sends no request and leaves
        // items() empty.
        QVERIFY(awaitTask(ended(f.controller.setTipo(QStringLiteral("entrada")))));
        QCOMPARE(f.api.backend().requestCount(listPath), 0);
        QVERIFY(!f.controller.items());
    }

    void aFailedLoadClearsRowsAndTotals() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.answer(mixedRows(), {{"total_saida", 10}});
        f.load();
        QVERIFY(f.controller.items());
        // Replaces the good answer only after rows and a total are present, so the checks below
        // prove that a failure removes old data instead of leaving it under the new filter.
        f.api.backend().respond("GET", listPath, ScriptedResponse::json(500, {{"message", "x"}}));
        QVERIFY(awaitTask(ended(f.controller.setTipo(QStringLiteral("saida")))));
        QVERIFY(!f.controller.items());
        QVERIFY(f.controller.shownRows().isEmpty());
        QCOMPARE(f.controller.resumo(), FiscalReportResumoModel{});
        QVERIFY(!f.controller.isLoading());
    }

    void theLatestFiltersWinWhenReloadsOverlap() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.answer(Json::array());
        f.load();
        // The reply with row 1 is held back, so the older load stays pending while a newer one
        // starts and finishes.
        f.api.backend().respond(
            "GET", listPath,
            ScriptedResponse::json(200, {{"data", Json::parse(R"([{"id":1}])")}}).held());
        StartedTask<void> older(f.controller.setTipo(QStringLiteral("saida")));
        // The older request must have reached the back end before the answer is replaced;
        // otherwise it could be served the rows meant for the newer load.
        QTRY_COMPARE(f.api.backend().requestCount(listPath), 2);
        f.answer(Json::parse(R"([{"id":2},{"id":3}])"));
        QVERIFY(awaitTask(ended(f.controller.setTipo(QStringLiteral("entrada")))));
        QCOMPARE(f.shownIds(), (QList<qint64>{2, 3}));
        // Loading has ended as far as the user sees, although the older request is still open.
        QVERIFY(!f.controller.isLoading());
        // The late reply now arrives. It must neither replace rows 2 and 3 with row 1 nor disturb
        // the loading state.
        f.api.backend().releaseHeld();
        QVERIFY(older.wait());
        QCOMPARE(f.shownIds(), (QList<qint64>{2, 3}));
        QVERIFY(!f.controller.isLoading());
    }

    void anAcceptedReissueReloadsAfterItsWait() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.answer(mixedRows());
        f.load();
        // The reissue path takes the order id, 112, not the id of the report row, which is 2.
        f.api.backend().respond("POST", listPath + "/112/reemitir",
                                ScriptedResponse::json(200, {{"message", "ok"}}));
        // The task ends only after the wait and the reload, so the count can be checked straight
        // away: one request from load() and one from the reload.
        QVERIFY(awaitTask(f.controller.reemitir(112)));
        QCOMPARE(f.api.backend().requestCount(listPath), 2);

        f.api.backend().respond("POST", listPath + "/112/reemitir",
                                ScriptedResponse::json(422, {{"message", "Nota já autorizada"}}));
        // A refused reissue yields false and does not reload, so the count stays at 2.
        QVERIFY(!awaitTask(f.controller.reemitir(112)));
        QCOMPARE(f.api.backend().requestCount(listPath), 2);
    }
};

}  // namespace FiscalReportControllerTest

// The cases wait for tasks and use QTRY_COMPARE, which need the application object and event
// processing that this main sets up.
QTEST_MAIN(FiscalReportControllerTest::TestFiscalReportController)
#include "tst_fiscal_report_controller.moc"
