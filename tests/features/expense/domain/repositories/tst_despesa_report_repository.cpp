/*
 * Checks the requests the expense report repository sends and what it makes of the answers. A test
 * builds its own Fixture, scripts an answer for a path, awaits the repository call and then looks
 * at the recorded request or the result. Targets are compared as whole strings, so parameter order
 * and percent-encoding are held fixed too. Failed or unreadable answers must come out as an empty
 * optional for the list and as no rows for the export, not as exceptions.
 */
#include <QtTest>

#include "features/expense/domain/repositories/despesa_report_repository.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

// Lets addColumn and QFETCH carry the filter struct through the data table; the macro has to stand
// at global scope, outside the namespaces.
Q_DECLARE_METATYPE(DespesaReportFilters)

namespace DespesaReportRepositoryTest {

namespace {

// The kinds in the same order as filters() holds them, so the two must change together. The
// leading ampersand lets the text be appended to a target that already has a parameter.
const QString allKinds =
    "&tipos[]=discount_on_product&tipos[]=free_delivery&tipos[]=coupon_discount"
    "&tipos[]=sangria&tipos[]=cancelado_com_estorno&tipos[]=cancelado_sem_estorno";

// Each call returns a fresh value, so a test can change its copy freely. The date basis keeps its
// default, which the first target below expects to be lancamento.
DespesaReportFilters filters() {
    DespesaReportFilters f;
    f.from = QStringLiteral("2020-01-01");
    f.to = QStringLiteral("2025-06-30");
    f.tipos = {"discount_on_product", "free_delivery", "coupon_discount", "sangria",
               "cancelado_com_estorno", "cancelado_sem_estorno"};
    return f;
}

struct Fixture {
    // The repository is built from api's client, so api has to stay declared above it: members are
    // initialised in declaration order.
    Fixture() : repository(api.client()) {}
    // What the last request of the path asked for, its query included.
    QString lastTarget(const QString& path) {
        // last() needs at least one recorded request, so this is for use after an awaited call
        // that reached the server.
        const RecordedRequest last = api.backend().requestsTo(path).last();
        return last.path + QLatin1Char('?') + last.query;
    }
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    DespesaReportRepository repository;
};

}  // namespace

class TestDespesaReportRepository final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What reaches the back end, read from the request it got.
    void theListAsksForItsPage_data() {
        QTest::addColumn<DespesaReportFilters>("filters");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("target");
        QTest::newRow("the period with every kind")
            << filters() << 1
            << "/api/v1/vendor/get-expense-unificado?limit=20&offset=1&from=2020-01-01"
               "&to=2025-06-30&date_basis=lancamento" + allKinds;
        // The offset parameter carries the page number itself: page 3 gives offset=3, not the 40
        // rows that come before it. The kinds are shuffled to show that they are sent as held, not
        // sorted.
        DespesaReportFilters finished = filters();
        finished.dateBasis = DateBasis::finalizacao;
        finished.tipos = {"discount_on_product", "coupon_discount", "cancelado_com_estorno",
                          "cancelado_sem_estorno", "sangria"};
        QTest::newRow("by completion, kinds in the order held, on page 3")
            << finished << 3
            << "/api/v1/vendor/get-expense-unificado?limit=20&offset=3&from=2020-01-01"
               "&to=2025-06-30&date_basis=finalizacao&tipos[]=discount_on_product"
               "&tipos[]=coupon_discount&tipos[]=cancelado_com_estorno"
               "&tipos[]=cancelado_sem_estorno&tipos[]=sangria";
        // Period and basis are still set in this filter, yet a chosen session must keep from, to
        // and date_basis out of the target.
        DespesaReportFilters one = filters();
        one.sessionIds = {7};
        one.dateBasis = DateBasis::finalizacao;
        QTest::newRow("one session: no period, no basis")
            << one << 1
            << "/api/v1/vendor/get-expense-unificado?limit=20&offset=1&caixa_session_id[]=7" +
                   allKinds;
        DespesaReportFilters several = filters();
        several.sessionIds = {12, 3, 9};
        several.tipos = {"sangria"};
        QTest::newRow("several sessions in the order chosen")
            << several << 2
            << "/api/v1/vendor/get-expense-unificado?limit=20&offset=2&caixa_session_id[]=12"
               "&caixa_session_id[]=3&caixa_session_id[]=9&tipos[]=sangria";
        DespesaReportFilters searched = filters();
        searched.search = QStringLiteral("Tom & Jerry #12 a=b+c");
        QTest::newRow("a search is one value, its &, #, = and + kept")
            << searched << 1
            << "/api/v1/vendor/get-expense-unificado?limit=20&offset=1&from=2020-01-01"
               "&to=2025-06-30&date_basis=lancamento" + allKinds +
                   "&search=Tom%20%26%20Jerry%20%2312%20a%3Db%2Bc";
        // The optional does hold a value here, an empty string; it must leave the parameter out
        // just as an unset search does.
        DespesaReportFilters empty = filters();
        empty.search = QString();
        QTest::newRow("an empty search is none")
            << empty << 1
            << "/api/v1/vendor/get-expense-unificado?limit=20&offset=1&from=2020-01-01"
               "&to=2025-06-30&date_basis=lancamento" + allKinds;
    }
    void theListAsksForItsPage() {
        // QFETCH declares a local named filters, which hides the function of that name for the
        // rest of this body.
        QFETCH(DespesaReportFilters, filters);
        QFETCH(int, page);
        QFETCH(QString, target);
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", AppConstants::expenseUnificadoUri,
                                ScriptedResponse::json(200, Json::parse(R"({"total_size":0})")));
        QVERIFY(awaitTask(f.repository.getDespesas(filters, page)));
        QCOMPARE(f.lastTarget(AppConstants::expenseUnificadoUri), target);
        // The back end reads the search back as one value.
        if (filters.search && !filters.search->isEmpty()) {
            const QUrlQuery query(f.api.backend().requestsTo(AppConstants::expenseUnificadoUri)
                                      .last()
                                      .query);
            QCOMPARE(query.queryItemValue("search", QUrl::FullyDecoded), *filters.search);
        }
    }

    // Neither target here has a limit or an offset, since the export is not paged. The sessions
    // again replace the period, and the second call shows the period coming back once no session
    // is chosen.
    void theExportAsksForEveryRowOfTheFilter() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond(
            "GET", AppConstants::expenseUnificadoExportUri,
            ScriptedResponse::json(200, Json::parse(R"({"items":[{"uid":"x","kind":"sangria"},
                                                                 {"uid":"y"}]})")));
        DespesaReportFilters several = filters();
        several.sessionIds = {4, 5};
        several.search = QStringLiteral("R&D");
        const QList<DespesaItem> rows = awaitTask(f.repository.getDespesasExport(several));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).kind, std::optional<QString>("sangria"));
        QCOMPARE(f.lastTarget(AppConstants::expenseUnificadoExportUri),
                 "/api/v1/vendor/get-expense-unificado-export?caixa_session_id[]=4"
                 "&caixa_session_id[]=5" + allKinds + "&search=R%26D");
        QVERIFY(awaitTask(f.repository.getDespesasExport(filters())).size() == 2);
        QCOMPARE(f.lastTarget(AppConstants::expenseUnificadoExportUri),
                 "/api/v1/vendor/get-expense-unificado-export?from=2020-01-01&to=2025-06-30"
                 "&date_basis=lancamento" + allKinds);
    }

    // Anything but a readable 200 gives nothing: no page, no export rows.
    void whatDoesNotReadGivesNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 500 << QByteArray(R"({"errors":[{"message":"Falhou"}]})");
        QTest::newRow("not an object") << 200 << QByteArray(R"([{"uid":"a"}])");
        // Reading such rows throws in the model, so the repository has to turn the exception into
        // an empty result.
        QTest::newRow("rows that are not records") << 200 << QByteArray(R"({"items":[1,2]})");
        QTest::newRow("no rows") << 200 << QByteArray(R"({"total_size":3})");
    }
    void whatDoesNotReadGivesNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Fixture f;
        QVERIFY(f.api.ready());
        const ScriptedResponse answer = ScriptedResponse::json(status, Json::parse(body.data()));
        f.api.backend().respond("GET", AppConstants::expenseUnificadoUri, answer);
        f.api.backend().respond("GET", AppConstants::expenseUnificadoExportUri, answer);
        // Only the "no rows" case expects a page: its items key is absent, which the model reads
        // as an empty optional, while the export has no rows to return.
        const std::optional<DespesaReportResponse> page =
            awaitTask(f.repository.getDespesas(filters(), 1));
        // A page without rows still carries its totals.
        QCOMPARE(bool(page), QTest::currentDataTag() == QByteArray("no rows"));
        QVERIFY(awaitTask(f.repository.getDespesasExport(filters())).isEmpty());
    }

    void anUnreachableServerGivesNothing() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Closed only after ready() has passed, so the failure comes from the requests themselves
        // and not from the setup.
        f.api.backend().close();
        QVERIFY(!awaitTask(f.repository.getDespesas(filters(), 1)));
        QVERIFY(awaitTask(f.repository.getDespesasExport(filters())).isEmpty());
    }
};

}  // namespace DespesaReportRepositoryTest

QTEST_GUILESS_MAIN(DespesaReportRepositoryTest::TestDespesaReportRepository)
#include "tst_despesa_report_repository.moc"
