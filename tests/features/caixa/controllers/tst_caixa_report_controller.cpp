/*
 * Drives a cash report controller against a scripted back end, checking the query strings sent and
 * the state shown afterwards. init fixes the clock, starts the fixture, installs the double and
 * builds the repository and the controller on top of it; cleanup takes this down from the top. A
 * test calls the controller, waits with awaitTask for a task it was handed or with reloaded for
 * one a filter started, then looks up the recorded requests by path and index. The rows the double
 * answers with come from _state, which tests fill directly.
 */
#include <QtTest>

#include "features/caixa/caixa_backend_double.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/clock.h"
#include "util/json.h"

namespace CaixaReportControllerTest {

namespace {

// Pages and exports go to separate paths, so the request counts and indexes of one are not shifted
// by the other.
const QString periodoPath = QStringLiteral("/api/v1/vendor/caixa/transacoes-periodo");
const QString exportPath = QStringLiteral("/api/v1/vendor/caixa/transacoes-periodo-export");

// The order counts: the first test compares the whole query as one string, and searchIsSentEncoded
// relies on crediario closing the list.
const QString allFilters = QStringLiteral(
    "&tipos[]=mesa&tipos[]=delivery&tipos[]=pdv&tipos[]=retirada&tipos[]=suprimento"
    "&tipos[]=sangria&login[]=guest&login[]=logged&login[]=app&retirada_tipo[]=comer"
    "&retirada_tipo[]=levar&payment_methods[]=dinheiro&payment_methods[]=pix"
    "&payment_methods[]=credito&payment_methods[]=debito&payment_methods[]=crediario");

}  // namespace

// The period cash report's data against the double: the query each filter sends, the pages, the
// totals and the rows of an export.
class TestCaixaReportController : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    // Shared with the installed double, so a row added here shows up in its next answer. A second
    // install hands back a new state, and the tests that do this must assign it here before adding
    // rows.
    std::shared_ptr<CaixaBackendDouble::State> _state;
    // Built from the fixture's client and used to build the controller, hence declared between the
    // two: members are destroyed in reverse order.
    std::unique_ptr<CaixaReportRepository> _repository;
    std::unique_ptr<CaixaReportController> _report;
    // Serves twice: as the fixed time of the clock and as the moment handed to the controller,
    // whose default period ends on this day.
    const QDateTime _created{QDate(2026, 12, 16), QTime(15, 40)};

    BackendDouble& backend() { return _api->backend(); }
    CaixaReportController& report() { return *_report; }

    // Each movement is worth 10 and belongs to session 1, so expected sums are simply the count
    // times 10.
    void addMovements(int count, const QString& tipo = "venda", const QString& metodo = "pix") {
        for (int i = 0; i < count; ++i)
            CaixaBackendDouble::addMovement(*_state, 1, tipo, metodo, 10,
                                            "Venda PDV " + QString::number(i));
    }
    // Waits for the reloads a filter starts by itself.
    bool reloaded(int requests) {
        // The number is the running total for the path, not the new requests: after four reloads,
        // the next one is awaited with 5. If it does not arrive, settle is not run and the result
        // is false.
        return backend().waitForRequestsTo(periodoPath, requests) && _api->settle();
    }

private Q_SLOTS:
    void init() {
        // The double dates its movements by the clock and answers a period by those dates.
        Clock::set(_created);
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _state = CaixaBackendDouble::install(backend());
        _repository = std::make_unique<CaixaReportRepository>(_api->client());
        _report = std::make_unique<CaixaReportController>(*_repository, _created);
    }
    // Pending work is settled while the objects it uses still exist; only then are they released,
    // each before the one it was built on.
    void cleanup() {
        QVERIFY(_api->settle());
        _report.reset();
        _repository.reset();
        _api.reset();
        Clock::reset();
    }

    void theFirstRequestAsksForEverything() {
        awaitTask(report().fetchTransacoes(true));
        const RecordedRequest r = backend().requestsTo(periodoPath).at(0);
        // Decoding first lets the brackets be compared as plain text. The offset is a page number
        // starting at 1, not a count of rows to skip, as the paging test shows with 1, 2, 3.
        QCOMPARE(QUrl::fromPercentEncoding(r.query.toUtf8()),
                 "limit=20&offset=1&from=2020-01-01&to=2026-12-16" + allFilters);
        QCOMPARE(report().dateFromStr(), QStringLiteral("2020-01-01"));
        QCOMPARE(report().dateFrom().time(), QTime(0, 0));
    }

    void chosenSessionsReplaceThePeriod() {
        CaixaReportFilters f;
        f.sessionIds = {4, 9};
        f.from = "2026-01-01";
        f.to = "2026-01-31";
        f.tipos = {"pdv"};
        f.paymentMethods = {"pix"};
        // Tested on the query builder alone, without a request. Although from and to are set,
        // neither appears once there are session ids, and the filter lists left untouched add no
        // parameter.
        QCOMPARE(CaixaReportRepository::_buildQuery(f),
                 QStringLiteral("caixa_session_id[]=4&caixa_session_id[]=9&tipos[]=pdv"
                                "&payment_methods[]=pix"));
    }

    void searchIsSentEncoded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        QTest::newRow("space") << "Venda PDV"
                               << "&search=Venda%20PDV";
        // Sent raw, the & would end the search and start another parameter named b.
        QTest::newRow("ampersand") << "a&b=c"
                                   << "&search=a%26b%3Dc";
        // Each accented letter is two bytes in UTF-8, so ç becomes %C3%A7 and ã becomes %C3%A3.
        QTest::newRow("accent") << "Devolução"
                                << "&search=Devolu%C3%A7%C3%A3o";
        QTest::newRow("empty means none") << ""
                                          << "";
    }
    void searchIsSentEncoded() {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        report().setSearchText(text);
        QVERIFY(reloaded(1));
        const QString query = backend().requestsTo(periodoPath).at(0).query;
        // The search is the last parameter, so checking the end of the query also proves that
        // nothing follows it; with an empty text the query has to stop at the last payment method.
        QVERIFY2(query.endsWith("payment_methods[]=crediario" + sent), qPrintable(query));
        QCOMPARE(query.contains("search="), !text.isEmpty());
        QCOMPARE(report().searchText().has_value(), !text.isEmpty());
    }

    void aFilterNeverGoesEmpty() {
        // Each toggle takes one method out and causes one request: four toggles, four requests,
        // and only crediario is left.
        for (const char* m : {"dinheiro", "pix", "credito", "debito"})
            report().togglePaymentMethod(m);
        QVERIFY(reloaded(4));
        QCOMPARE(report().paymentMethods(), QStringList{"crediario"});
        report().togglePaymentMethod("crediario");
        // A request that must not happen cannot be waited for, so one gets 50 ms to show up before
        // the count is checked to be still 4.
        QTest::qWait(50);
        QCOMPARE(backend().requestCount(periodoPath), 4);
        QCOMPARE(report().paymentMethods(), QStringList{"crediario"});
        // A value added back goes to the end, and so does its parameter.
        report().togglePaymentMethod("pix");
        QVERIFY(reloaded(5));
        QVERIFY(backend()
                    .requestsTo(periodoPath)
                    .at(4)
                    .query.endsWith("payment_methods[]=crediario&payment_methods[]=pix"));
    }

    void removingAnOriginResetsItsOwnFilters() {
        report().toggleLogin("guest");
        report().toggleRetiradaTipo("comer");
        QVERIFY(reloaded(2));
        QCOMPARE(report().login(), (QStringList{"logged", "app"}));
        // Taking delivery out brings back the full login list, guest included, but leaves the
        // pickup types as narrowed; those return, in their original order, once retirada is taken
        // out below.
        report().toggleTipo("delivery");
        QVERIFY(reloaded(3));
        QCOMPARE(report().login(), (QStringList{"guest", "logged", "app"}));
        QCOMPARE(report().retiradaTipo(), QStringList{"levar"});
        report().toggleTipo("retirada");
        QVERIFY(reloaded(4));
        QCOMPARE(report().retiradaTipo(), (QStringList{"comer", "levar"}));
    }

    void pagesFollowTheScrollUntilEveryRowIsLoaded() {
        addMovements(40);
        addMovements(5, "sangria", "dinheiro");
        awaitTask(report().fetchTransacoes(true));
        QCOMPARE(report().transacoes()->size(), 20);
        QCOMPARE(report().totalLinhas(), std::optional<qint64>(45));
        // With 45 rows in pages of 20, two of these four calls bring 20 and 5 rows. The other two
        // find everything loaded and send nothing, which is why only three offsets are recorded.
        for (int i = 0; i < 4; ++i) awaitTask(report().fetchTransacoes(false));
        QCOMPARE(report().transacoes()->size(), 45);
        QStringList offsets;
        for (const RecordedRequest& r : backend().requestsTo(periodoPath))
            offsets << QUrlQuery(r.query).queryItemValue("offset");
        QCOMPARE(offsets, (QStringList{"1", "2", "3"}));
        QCOMPARE(report().somaVendas(), 400.0);
        // Entries are the top-ups: the sales are not counted again.
        QCOMPARE(report().somaEntradas(), 0.0);
        QCOMPARE(report().somaSaidas(), 50.0);
        QCOMPARE(report().page(), 3);
    }

    void aFailedNextPageIsAskedForAgain() {
        addMovements(25);
        awaitTask(report().fetchTransacoes(true));
        backend().respond("GET", periodoPath, ScriptedResponse::json(500, Json::object()));
        awaitTask(report().fetchTransacoes(false));
        // A failed page costs nothing already loaded: the rows stay and the page number remains 1,
        // so the next call asks for page 2 again.
        QCOMPARE(report().transacoes()->size(), 20);
        QVERIFY(!report().isLoadingMore());
        QCOMPARE(report().page(), 1);
        // The back end answers again: the same page is asked for, not the one after it.
        const auto movements = _state->movements;
        // The rows were copied beforehand because the new state replaces the old one, and page 2
        // must still have its five rows to give.
        _state = CaixaBackendDouble::install(backend());
        _state->movements = movements;
        awaitTask(report().fetchTransacoes(false));
        // Index 2 is the retry: 0 was the first page and 1 the failed request, which was recorded
        // as well.
        QCOMPARE(QUrlQuery(backend().requestsTo(periodoPath).at(2).query).queryItemValue("offset"),
                 QStringLiteral("2"));
        QCOMPARE(report().transacoes()->size(), 25);
    }

    void anUnreadablePageEndsTheLoading() {
        // The answer succeeds and announces three rows but has no list of them. The load must
        // still finish, with an empty list rather than none, or the page would wait for ever.
        backend().respond(
            "GET", periodoPath,
            ScriptedResponse::json(200, Json{{"total_size", 3}, {"total_vendas", "9"}}));
        awaitTask(report().fetchTransacoes(true));
        QVERIFY(!report().isLoading());
        QVERIFY(report().transacoes());
        QVERIFY(report().transacoes()->isEmpty());
    }

    void anOlderAnswerDoesNotReplaceANewerReset() {
        // The held answer has one row and the later one three, so the size of the list tells which
        // of them is shown.
        backend().respond(
            "GET", periodoPath,
            ScriptedResponse::json(200, Json{{"total_size", 1}, {"transacoes", {{{"id", 999}}}}})
                .held());
        // Started without waiting, since this request stays unanswered until releaseHeld.
        auto old = startTask(report().fetchTransacoes(true));
        QVERIFY(backend().waitForHeld(1));
        // The user changed a filter meanwhile: the newer list is the one shown.
        _state = CaixaBackendDouble::install(backend());
        addMovements(3);
        report().toggleTipo(QStringLiteral("venda"));
        QTRY_VERIFY_WITH_TIMEOUT(!report().isLoading(), TestWaits::limitMs);
        QCOMPARE(report().transacoes()->size(), 3);
        // The old answer arrives last. It must change neither the rows nor the total, nor switch
        // the loading flag back on.
        backend().releaseHeld();
        QVERIFY(old.wait());
        QCOMPARE(report().transacoes()->size(), 3);
        QCOMPARE(report().totalLinhas(), std::optional<qint64>(3));
        QVERIFY(!report().isLoading());
    }

    void exportingReturnsTheTickedRowsOrAll_data() {
        QTest::addColumn<QList<qint64>>("ticked");
        QTest::addColumn<int>("rows");
        QTest::newRow("none ticked") << QList<qint64>{} << 5;
        QTest::newRow("two ticked") << QList<qint64>{2, 4} << 2;
    }
    void exportingReturnsTheTickedRowsOrAll() {
        QFETCH(QList<qint64>, ticked);
        QFETCH(int, rows);
        addMovements(5);
        report().toggleSelectionMode();
        // Ticking an empty block selects nothing, and an export with nothing ticked returns all
        // five rows.
        report().toggleIdsSelected(ticked);
        const QList<CaixaTransacaoModel> out = awaitTask(report().fetchExportRows());
        QCOMPARE(out.size(), rows);
        for (const CaixaTransacaoModel& row : out)
            QVERIFY(ticked.isEmpty() || ticked.contains(*row.id));
        const RecordedRequest r = backend().requestsTo(exportPath).at(0);
        // An export is not paged: where a page request opens with limit and offset, this one
        // starts directly with the period.
        QVERIFY(!r.query.contains("limit="));
        QVERIFY(r.query.startsWith("from=2020-01-01&to=2026-12-16&tipos[]=mesa"));
        QVERIFY(!report().isExporting());
    }

    void selectingBlocksOfRows() {
        // An empty block does not count as selected, although it has no unselected row.
        QVERIFY(!report().areIdsSelected({}));
        report().toggleIdsSelected({1, 2});
        QVERIFY(report().areIdsSelected({1, 2}));
        // A block is cleared only when all its rows are selected; otherwise the missing ones are
        // added. With 1 and 2 selected, toggling 2 and 3 adds 3 and keeps 2, and toggling 1, 2, 3
        // then clears them all.
        report().toggleIdsSelected({2, 3});
        QVERIFY(report().areIdsSelected({1, 2, 3}));
        report().toggleIdsSelected({1, 2, 3});
        QVERIFY(report().selectedIds().isEmpty());
        report().toggleSelectionMode();
        report().toggleIdsSelected({7});
        // Leaving selection mode also forgets the ticked rows.
        report().toggleSelectionMode();
        QVERIFY(!report().selectionMode());
        QVERIFY(report().selectedIds().isEmpty());
    }

    void aNewPeriodDropsTheChosenSessions() {
        report().setDateRange(QDateTime(QDate(2026, 11, 1), QTime(0, 0)),
                              QDateTime(QDate(2026, 11, 30), QTime(23, 59)));
        QVERIFY(reloaded(1));
        QVERIFY(!report().isSessionMode());
        QVERIFY(backend()
                    .requestsTo(periodoPath)
                    .at(0)
                    .query.contains("from=2026-11-01&to=2026-11-30"));
    }

    void theSessionList() {
        _state->sessions.push_back(Json{{"id", 1},
                                        {"status", "closed"},
                                        {"fundo_inicial", "10.00"},
                                        {"opened_at", "2026-12-01 08:00:00"}});
        awaitTask(report().loadSessoes());
        QVERIFY(report().sessoes());
        QCOMPARE(report().sessoes()->size(), 1);
        // Comparing the whole target shows that the session list is asked for without any query.
        QCOMPARE(backend().requestsTo("/api/v1/vendor/caixa/historico").at(0).target(),
                 QStringLiteral("/api/v1/vendor/caixa/historico"));
        backend().respond("GET", "/api/v1/vendor/caixa/historico",
                          ScriptedResponse::json(500, Json::object()));
        awaitTask(report().loadSessoes());
        // Unlike a failed next page, a failed reload of the sessions does not keep the earlier
        // list: it becomes empty, but is still there to read.
        QVERIFY(report().sessoes()->isEmpty());
    }
};

}  // namespace CaixaReportControllerTest

// Generates a main with a QCoreApplication, so no display is needed while timers and network
// replies still have an event loop. The moc include below is required because the Q_OBJECT class
// is defined in a source file.
QTEST_GUILESS_MAIN(CaixaReportControllerTest::TestCaixaReportController)
#include "tst_caixa_report_controller.moc"
