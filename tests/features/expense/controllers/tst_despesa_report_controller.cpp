/*
 * Exercises the expense report controller against doubles of the expense and cash session back
 * ends. A fixture joins the client, the repositories and the controller at a fixed time, so the
 * default period is known. The tests change filters, load pages or export, wait for the work to
 * end, and then check both the controller's state and the query it sent. Counting requests matters
 * as much as the rows, since several actions must start a reload and others must send nothing.
 * Changes that start a reload without handing back a task are waited for by settling the client.
 */
#include <QtTest>

#include "features/caixa/caixa_backend_double.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/domain/repositories/despesa_report_repository.h"
#include "features/expense/expense_backend_double.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace DespesaReportControllerTest {

namespace {

const QString listPath = ExpenseBackendDouble::listPath;
const QString exportPath = ExpenseBackendDouble::exportPath;

// A row of the double dated the given day of June 2025.
ExpenseBackendDouble::Row row(const char* uid, const char* kind, double amount, int day,
                              std::optional<qint64> session = std::nullopt) {
    // The row carries its JSON and, beside it, the fields the double filters by. One day fills
    // both dates, so these rows match a period the same way under either date basis.
    Json item{{"kind", kind}, {"amount", amount}};
    // A null uid leaves the field out altogether, which gives a row that cannot be selected.
    if (uid) item["uid"] = uid;
    const QDate date(2025, 6, day);
    return {item, date, date, session};
}

// Only the id is filled in; passing nullopt gives a session without one.
CaixaSessionModel session(std::optional<qint64> id) {
    CaixaSessionModel s;
    s.id = id;
    return s;
}

// Members are built in the order they are declared, whatever the initializer list says. The client
// must exist before the doubles and repositories that use it, and the controller comes last
// because it refers to the repositories; destruction runs the other way round. The fixed time, 30
// June 2025 at 18:00, becomes the end of the default period.
struct Fixture {
    explicit Fixture(ApiClientOptions options = ApiFixture::fastOptions())
        : api(options),
          expenses(ExpenseBackendDouble::install(api.backend())),
          caixa(CaixaBackendDouble::install(api.backend())),
          repository(api.client()),
          caixaReports(api.client()),
          controller(repository, caixaReports, QDateTime(QDate(2025, 6, 30), QTime(18, 0))) {}

    // True starts again from the first page, while next() passes false to ask for the page after
    // the loaded ones.
    void reload() { awaitTask(ended(controller.fetchDespesas(true))); }
    void next() { awaitTask(ended(controller.fetchDespesas(false))); }
    QString lastQuery(const QString& path = listPath) {
        // Needs at least one request to the path, because last() must not be called on an empty
        // list.
        return api.backend().requestsTo(path).last().query;
    }
    // The requests of the list once the reload a toggle started has ended.
    int settledRequests() {
        // Settling comes first, or a reload still under way could be missing from the count.
        api.settle();
        return api.backend().requestCount(listPath);
    }
    QStringList uids() const {
        QStringList out;
        // The items are unset until a first load has ended, so an empty list stands in for them. A
        // row without uid appears as a dash, which keeps the number of rows visible.
        for (const DespesaItem& item : controller.items().value_or(QList<DespesaItem>{}))
            out << item.uid.value_or(QStringLiteral("-"));
        return out;
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    std::shared_ptr<ExpenseBackendDouble::State> expenses;
    std::shared_ptr<CaixaBackendDouble::State> caixa;
    DespesaReportRepository repository;
    CaixaReportRepository caixaReports;
    DespesaReportController controller;
};

}  // namespace

class TestDespesaReportController final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itStartsOnTheWholePeriodWithEveryKind() {
        Fixture f;
        QVERIFY(f.api.ready());
        QCOMPARE(f.controller.dateFromStr(), QStringLiteral("2020-01-01"));
        QCOMPARE(f.controller.dateFrom().time(), QTime(0, 0));
        QCOMPARE(f.controller.dateToStr(), QStringLiteral("2025-06-30"));
        QCOMPARE(f.controller.tipos(), DespesaKind::all());
        // Unset means not asked for yet, which differs from an empty list after a load.
        QVERIFY(!f.controller.items() && !f.controller.totalSize() && !f.controller.sessoes());
        QVERIFY(!f.controller.isSessionMode());
        f.reload();
        // The whole query is compared, so the order of the parameters and of the kinds is fixed
        // too.
        QCOMPARE(f.lastQuery(),
                 "limit=20&offset=1&from=2020-01-01&to=2025-06-30&date_basis=lancamento"
                 "&tipos[]=discount_on_product&tipos[]=free_delivery&tipos[]=coupon_discount"
                 "&tipos[]=sangria&tipos[]=cancelado_com_estorno&tipos[]=cancelado_sem_estorno");
    }

    // 45 rows: pages of 20, 40 and 45, then nothing more; the totals are the back end's, the
    // rows cancelled without a refund apart.
    void pagesFollowTheTotalAndCarryTheTotals() {
        Fixture f;
        QVERIFY(f.api.ready());
        for (int i = 0; i < 45; ++i) {
            const QByteArray uid = "r" + QByteArray::number(i);
            // Row 4 alone is cancelled without a refund. The other 44 rows at 2.5 give the total
            // of 110, and its 30 is reported apart. The double's row copies the uid, so the byte
            // array may go at the end of the pass.
            f.expenses->rows.append(row(uid.constData(),
                                        i == 4 ? "cancelado_sem_estorno" : "discount_on_product",
                                        i == 4 ? 30.0 : 2.5, 10));
        }
        f.reload();
        QCOMPARE(f.controller.items()->size(), 20);
        QCOMPARE(f.controller.totalSize(), std::optional<qint64>(45));
        QCOMPARE(f.controller.totalDespesas(), 110.0);
        QCOMPARE(f.controller.totalInformativo(), 30.0);
        f.next();
        QCOMPARE(f.controller.items()->size(), 40);
        // The offset is a page number and not a count of rows: the second page asks for offset=2,
        // not 20.
        QVERIFY(f.lastQuery().startsWith("limit=20&offset=2&"));
        f.next();
        QCOMPARE(f.controller.items()->size(), 45);
        QCOMPARE(f.uids().last(), QStringLiteral("r44"));
        // All 45 rows are loaded, so this call sends nothing: the request count and the page both
        // stay at 3.
        f.next();
        QCOMPARE(f.api.backend().requestCount(listPath), 3);
        QCOMPARE(f.controller.page(), 3);
        QVERIFY(!f.controller.isLoading() && !f.controller.isLoadingMore());
    }

    void anAnswerWithoutItsSizeStopsAfterThePage() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The answer holds two rows but neither total_size nor the totals.
        f.api.backend().respond(
            "GET", listPath,
            ScriptedResponse::json(200, Json::parse(R"({"items":[{"uid":"a"},{"uid":"b"}]})")));
        f.reload();
        QCOMPARE(f.uids(), (QStringList{"a", "b"}));
        QCOMPARE(f.controller.totalDespesas(), 0.0);
        // Without a size there is no sign of further rows, so the next page is not asked for. The
        // missing totals read as zero.
        f.next();
        QCOMPARE(f.api.backend().requestCount(listPath), 1);
    }

    // A failed first page empties the list and keeps the last totals; a failed further page keeps
    // the rows and is asked for again, so its rows are not skipped.
    void failuresKeepWhatTheyShould() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Numbers the rows from first on, so page(21, 5) gives u21 to u25, and repeats the same
        // totals in each page it builds.
        const auto page = [](int first, int count) {
            Json items = Json::array();
            for (int i = first; i < first + count; ++i)
                items.push_back(Json{{"uid", "u" + std::to_string(i)}});
            return ScriptedResponse::json(200, Json{{"total_size", 25},
                                                    {"total_despesas", 99.9},
                                                    {"total_informativo", 12},
                                                    {"items", items}});
        };
        // The answers are used up in this order: a good reload, a failed reload, a good reload, a
        // failed second page and the same page once more. Another request in between would shift
        // all that follow.
        f.api.backend().respondSequence("GET", listPath,
                                        {page(1, 20), ScriptedResponse::json(500, Json::object()),
                                         page(1, 20), ScriptedResponse::json(500, Json::object()),
                                         page(21, 5)});
        f.reload();
        QCOMPARE(f.controller.items()->size(), 20);
        f.reload();
        // The list is present but empty, so a failed load can be told from one that never ran.
        QVERIFY(f.controller.items() && f.controller.items()->isEmpty());
        QCOMPARE(f.controller.totalSize(), std::optional<qint64>(25));
        QCOMPARE(f.controller.totalDespesas(), 99.9);
        QCOMPARE(f.controller.totalInformativo(), 12.0);
        f.reload();
        f.next();
        QCOMPARE(f.controller.items()->size(), 20);
        // The page number moves on only when the rows have arrived; that is why the next call asks
        // for offset=2 again.
        QCOMPARE(f.controller.page(), 1);
        QVERIFY(!f.controller.isLoadingMore());
        f.next();
        QVERIFY(f.lastQuery().startsWith("limit=20&offset=2&"));
        QCOMPARE(f.controller.items()->size(), 25);
        // The last row is u25, so the repeated page was appended once and nothing was skipped.
        QCOMPARE(f.uids().last(), QStringLiteral("u25"));
        QVERIFY(f.api.settle());
    }

    // Filters changed quickly: the rows and totals shown are those of the latest filters, however
    // the answers arrive.
    void anEarlierFiltersAnswerIsDropped() {
        Fixture f(ApiFixture::heldAnswerOptions());
        QVERIFY(f.api.ready());
        f.expenses->rows = {row("old", "sangria", 5, 3), row("new", "sangria", 7, 20)};
        // Replaces the double's handler for the list but still lets the double work out the
        // answer. Only the period ending on 10 June is held back; the later one is answered at
        // once.
        f.api.backend().on("GET", listPath, [&f](const RecordedRequest& r) {
            ScriptedResponse answer = ExpenseBackendDouble::answer(*f.expenses, r, true);
            if (r.query.contains("to=2025-06-10")) answer.held();
            return answer;
        });
        // Started but not awaited, since its answer will not come until it is released.
        StartedTask<void> first(f.controller.setDateRange(QDateTime(QDate(2025, 6, 1), QTime(0, 0)),
                                                          QDateTime(QDate(2025, 6, 10), QTime(0, 0))));
        // Makes sure that the first request has reached the back end before the filter changes.
        // Otherwise the second could overtake it and the late answer would not be tested.
        QVERIFY(f.api.backend().waitForHeld(1, 60'000));
        awaitTask(ended(f.controller.setDateRange(QDateTime(QDate(2025, 6, 15), QTime(0, 0)),
                                                  QDateTime(QDate(2025, 6, 30), QTime(0, 0)))));
        QCOMPARE(f.uids(), QStringList{"new"});
        // The old answer arrives now, after the new rows are shown. Its task has to end normally,
        // but the row and the total of 5 it carries must not replace the 7.
        f.api.backend().releaseHeld();
        QVERIFY(first.wait(60'000));
        QCOMPARE(f.uids(), QStringList{"new"});
        QCOMPARE(f.controller.totalDespesas(), 7.0);
        QVERIFY(!f.controller.isLoading());
        QVERIFY(f.api.settle());
    }

    void kindsNeverGoEmptyAndComeBackLast() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Two toggles without waiting in between still send two requests, one for each change.
        f.controller.toggleTipo(DespesaKind::sangria);
        f.controller.toggleTipo(DespesaKind::freeDelivery);
        QCOMPARE(f.settledRequests(), 2);
        f.controller.toggleTipo(DespesaKind::sangria);
        QCOMPARE(f.settledRequests(), 3);
        // Sangria was the fourth kind at the start and now stands last: a kind put back is
        // appended.
        QVERIFY(f.lastQuery().endsWith(
            "&tipos[]=discount_on_product&tipos[]=coupon_discount&tipos[]=cancelado_com_estorno"
            "&tipos[]=cancelado_sem_estorno&tipos[]=sangria"));
        // Five kinds are selected at this point. Taking these four out leaves sangria alone and
        // adds four requests to the three before, which makes 7.
        for (const QString& kind : {DespesaKind::discountOnProduct, DespesaKind::couponDiscount,
                                    DespesaKind::canceladoComEstorno, DespesaKind::canceladoSemEstorno})
            f.controller.toggleTipo(kind);
        QCOMPARE(f.settledRequests(), 7);
        // The last kind left: nothing changes and nothing is sent.
        f.controller.toggleTipo(DespesaKind::sangria);
        QCOMPARE(f.settledRequests(), 7);
        QCOMPARE(f.controller.tipos(), QStringList{"sangria"});
    }

    // Sessions replace the period and its basis; the last one dropped brings both back as they
    // were kept. A session without id is no choice at all.
    void sessionsReplaceThePeriodWhileChosen() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Two rows belong to sessions 7 and 9 and the third to none, so the session filter must
        // drop it.
        f.expenses->rows = {row("s7", "sangria", 20, 28, 7), row("s9", "sangria", 15, 29, 9),
                            row("free", "coupon_discount", 3, 29)};
        // Sends nothing by itself; the period set next carries the new basis, and the count below
        // is therefore 1.
        f.controller.setDateBasis(DateBasis::finalizacao);
        awaitTask(ended(f.controller.setDateRange(QDateTime(QDate(2025, 6, 1), QTime(0, 0)),
                                                  QDateTime(QDate(2025, 6, 30), QTime(0, 0)))));
        QCOMPARE(f.uids(), (QStringList{"s7", "s9", "free"}));
        // Without an id there is nothing to put in the query, so the selection stays as it was and
        // no reload starts.
        f.controller.toggleCaixaSession(session(std::nullopt));
        QCOMPARE(f.settledRequests(), 1);
        f.controller.toggleCaixaSession(session(9));
        f.controller.toggleCaixaSession(session(7));
        QCOMPARE(f.settledRequests(), 3);
        QVERIFY(f.controller.isSessionMode());
        // The ids keep the order in which they were chosen, 9 before 7, and the query repeats that
        // order.
        QCOMPARE(f.controller.selectedSessionIds(), (QList<qint64>{9, 7}));
        QCOMPARE(f.controller.selectedSessions().size(), 2);
        QVERIFY(f.lastQuery().startsWith(
            "limit=20&offset=1&caixa_session_id[]=9&caixa_session_id[]=7&tipos[]="));
        QVERIFY(!f.lastQuery().contains("from=") && !f.lastQuery().contains("date_basis"));
        QCOMPARE(f.uids(), (QStringList{"s7", "s9"}));
        // Dropping 9 still leaves session 7, so that reload is by session; only dropping 7 goes
        // back to the period. Both send a request, from 3 to 5.
        f.controller.toggleCaixaSession(session(9));
        f.controller.toggleCaixaSession(session(7));
        QCOMPARE(f.settledRequests(), 5);
        QVERIFY(!f.controller.isSessionMode() && f.controller.selectedSessions().isEmpty());
        QVERIFY(f.lastQuery().startsWith(
            "limit=20&offset=1&from=2025-06-01&to=2025-06-30&date_basis=finalizacao&"));
        // Clearing the sessions and choosing a period both go back to the period.
        f.controller.toggleCaixaSession(session(7));
        // The toggle and the clearing reload once each, which takes the count from 5 to 7.
        f.controller.clearCaixaSessions();
        QCOMPARE(f.settledRequests(), 7);
        QVERIFY(!f.controller.isSessionMode());
        f.controller.toggleCaixaSession(session(7));
        // The period is chosen while the reload of the session toggle may still be running; the
        // state checked below must be that of the period.
        awaitTask(ended(f.controller.setDateRange(QDateTime(QDate(2025, 5, 1), QTime(0, 0)),
                                                  QDateTime(QDate(2025, 5, 31), QTime(0, 0)))));
        QVERIFY(!f.controller.isSessionMode());
        QVERIFY(f.lastQuery().startsWith("limit=20&offset=1&from=2025-05-01&to=2025-05-31&"));
        QVERIFY(f.api.settle());
    }

    void theSearchAndTheBasis() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.expenses->rows = {row("a", "sangria", 1, 2), row("b", "sangria", 1, 2)};
        // Only the second row gets a description, with characters that have a meaning in a query.
        f.expenses->rows[1].item["description"] = "Tom & Jerry #2";
        awaitTask(ended(f.controller.setSearchText(QStringLiteral("tom & jerry #2"))));
        QCOMPARE(f.uids(), QStringList{"b"});
        // The text is percent-encoded: a blank becomes %20, & becomes %26 and # becomes %23. A
        // bare & would end the parameter early, and a bare # would cut off the query.
        QVERIFY(f.lastQuery().endsWith("&search=tom%20%26%20jerry%20%232"));
        // An empty text removes the search: the controller holds none, and the parameter is left
        // out instead of being sent empty.
        awaitTask(ended(f.controller.setSearchText(QString())));
        QVERIFY(!f.controller.searchText());
        QVERIFY(!f.lastQuery().contains("search"));
        QCOMPARE(f.uids(), (QStringList{"a", "b"}));
        // The basis alone changes nothing; the next period takes it.
        f.controller.setDateBasis(DateBasis::finalizacao);
        // The two requests are those of the two searches; the basis added none.
        QCOMPARE(f.settledRequests(), 2);
        QCOMPARE(f.controller.dateBasis(), DateBasis::finalizacao);
    }

    // The sessions are read once, also when that read failed.
    void theSessionsAreReadOnce() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The session goes straight into the double's state, so it has to be there before the read
        // starts.
        f.caixa->sessions.push_back(Json{{"id", 3}, {"status", "closed"},
                                          {"opened_at", "2025-06-29 08:00:00"}, {"fundo_inicial", "100.00"}});
        awaitTask(ended(f.controller.loadSessoes()));
        QCOMPARE(f.controller.sessoes()->size(), 1);
        QCOMPARE(f.controller.sessoes()->first().id, std::optional<qint64>(3));

        Fixture failing;
        QVERIFY(failing.api.ready());
        failing.api.backend().respond("GET", QStringLiteral("/api/v1/vendor/caixa/historico"),
                                      ScriptedResponse::json(500, Json::object()));
        awaitTask(ended(failing.controller.loadSessoes()));
        // After a failed read the sessions are an empty list and no longer unset, which is how the
        // controller can tell that the read has been made.
        QVERIFY(failing.controller.sessoes() && failing.controller.sessoes()->isEmpty());
    }

    // The selection is of uids: rows without one are never picked, it outlives reloads and
    // filter changes, and only leaving the mode empties it. An export with a selection holds the
    // picked rows that the current filter still returns.
    void theSelectionIsWhatTheExportHolds() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.expenses->rows = {row("a", "sangria", 1, 2), row(nullptr, "sangria", 2, 2),
                            row("b", "coupon_discount", 3, 2), row("c", "sangria", 4, 2)};
        // The rows must be loaded first, because selecting all works on the loaded ones.
        f.reload();
        f.controller.toggleSelectionMode();
        f.controller.selectAllLoaded();
        // Four rows are loaded but three uids are picked, as the second row has none.
        QCOMPARE(f.controller.selectedUids(), (QSet<QString>{"a", "b", "c"}));
        f.controller.toggleUidSelected(QStringLiteral("c"));
        QVERIFY(!f.controller.isUidSelected(QStringLiteral("c")));
        // Four rows match the filter and c has just been taken out, so a and b are left.
        QCOMPARE(awaitTask(f.controller.fetchExportRows()).size(), 2);
        // This takes the kind of row b out of the filter. Its uid stays selected, but the export
        // no longer returns the row, so only a comes back.
        f.controller.toggleTipo(DespesaKind::couponDiscount);
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller.selectedUids(), (QSet<QString>{"a", "b"}));
        const QList<DespesaItem> picked = awaitTask(f.controller.fetchExportRows());
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().uid, std::optional<QString>("a"));
        QVERIFY(!f.controller.isExporting());
        f.controller.clearSelection();
        // With no uid picked the export is not narrowed: a, the row without uid and c are
        // returned, while b is still filtered out by its kind.
        QCOMPARE(awaitTask(f.controller.fetchExportRows()).size(), 3);
        f.controller.toggleUidSelected(QStringLiteral("a"));
        // The mode is on since the first toggle, so this one leaves it and must drop the uid
        // picked just before.
        f.controller.toggleSelectionMode();
        QVERIFY(f.controller.selectedUids().isEmpty() && !f.controller.selectionMode());
        // The export asks for every row of the filter, the period included.
        QVERIFY(f.lastQuery(exportPath).startsWith("from=2020-01-01&to=2025-06-30&date_basis="));
    }

    void aFailedExportGivesNoRows() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", exportPath, ScriptedResponse::json(500, Json::object()));
        // A failed export gives an empty list, just as one without matching rows would, so the
        // result alone does not tell a caller which it was.
        QVERIFY(awaitTask(f.controller.fetchExportRows()).isEmpty());
        // The flag has to be reset on the failing path too, or the controller would report an
        // export that never ends.
        QVERIFY(!f.controller.isExporting());
    }
};

}  // namespace DespesaReportControllerTest

// Runs the slots on a QCoreApplication, which provides the event loop the tasks need without a
// display.
QTEST_GUILESS_MAIN(DespesaReportControllerTest::TestDespesaReportController)
#include "tst_despesa_report_controller.moc"
