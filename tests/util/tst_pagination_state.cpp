/*
 * Follows a list that loads page by page. beginNextPage hands out the next page number and marks
 * the state as loading, finishPage ends that, and applyOffset lets the owner move the position.
 * The footer and the fetch at the end of scrolling are derived from this state together with the
 * total and the window width. The column count of the grid is checked here as well.
 */
#include <QtTest>

#include "util/entity_grid.h"
#include "util/pagination_state.h"

// Has to stand at global scope, outside the namespace, because the macro specializes a Qt
// template.
Q_DECLARE_METATYPE(PaginationFooter)

namespace PaginationStateTest {

class TestPaginationState final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 25 items are three pages: 2, then 3, then nothing however often the end is reached.
    void pagesAreAskedOnceEach() {
        PaginationState state;
        const std::optional<qint64> total = 25;
        QCOMPARE(PaginationState::pageCount(25), 3);
        // A new state counts page 1 as already asked, since the owner loads it, so the first page
        // handed out is 2.
        QCOMPARE(state.beginNextPage(total), std::optional<int>(2));
        QVERIFY(state.isLoading());
        // The end of the list can be reached many times while a page is on its way, and none of
        // these may start another fetch.
        QVERIFY(!state.shouldFetchAtEnd(total, true, false));
        state.finishPage();
        QCOMPARE(state.beginNextPage(total), std::optional<int>(3));
        state.finishPage();
        for (int i = 0; i < 3; ++i) QCOMPARE(state.beginNextPage(total), std::nullopt);
        // The three refused calls must leave no trace in the list of asked pages.
        QCOMPARE(state.askedPages(), (QList<int>{1, 2, 3}));
    }

    void nothingToAskFor_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("known");
        QTest::newRow("ten items") << qint64(10) << true;
        QTest::newRow("three items") << qint64(3) << true;
        QTest::newRow("no items") << qint64(0) << true;
        QTest::newRow("no total") << qint64(0) << false;
    }
    void nothingToAskFor() {
        QFETCH(qint64, total);
        QFETCH(bool, known);
        // An unknown total is not the same as zero items, so a second column says whether the
        // number counts. Both end in no request.
        const std::optional<qint64> totalSize = known ? std::optional<qint64>(total) : std::nullopt;
        PaginationState state;
        QCOMPARE(state.beginNextPage(totalSize), std::nullopt);
        // A refused request must not set the loading flag, or a spinner would wait for a page that
        // nobody asked for.
        QVERIFY(!state.isLoading());
        QCOMPARE(state.footer(totalSize, true), PaginationFooter::none);
        QCOMPARE(state.footer(totalSize, false), PaginationFooter::none);
    }

    // An owner that reports page 1 again (a refresh) makes page 2 askable once more.
    void offsetMovesTheList() {
        PaginationState state;
        // Reporting page 3 counts the pages before it as asked too, so the next one is 4.
        state.applyOffset(3);
        QCOMPARE(state.askedPages(), (QList<int>{1, 2, 3}));
        QCOMPARE(state.beginNextPage(qint64(50)), std::optional<int>(4));
        state.finishPage();
        state.applyOffset(1);
        QCOMPARE(state.beginNextPage(qint64(50)), std::optional<int>(2));
        state.finishPage();
        // No offset means no news: the position stays at page 2 and does not fall back to the
        // start.
        state.applyOffset(std::nullopt);
        QCOMPARE(state.currentPage(), 2);
    }

    void endOfScroll_data() {
        QTest::addColumn<bool>("paging");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("fetches");
        QTest::newRow("narrow with paging") << true << false << true;
        QTest::newRow("paging off") << false << false << false;
        QTest::newRow("wide window uses its button") << true << true << false;
    }
    void endOfScroll() {
        QFETCH(bool, paging);
        QFETCH(bool, wide);
        QFETCH(bool, fetches);
        PaginationState state;
        QCOMPARE(state.shouldFetchAtEnd(qint64(25), paging, wide), fetches);
        // Without a total there is no telling whether more pages exist, so even a narrow list with
        // paging on does not fetch.
        QVERIFY(!state.shouldFetchAtEnd(std::nullopt, true, false));
    }

    void footer() {
        PaginationState state;
        QCOMPARE(state.footer(qint64(25), true), PaginationFooter::viewMoreButton);
        QCOMPARE(state.footer(qint64(25), false), PaginationFooter::none);
        state.beginNextPage(qint64(25));
        // While a page loads the spinner wins for both values of the flag, so the button cannot be
        // pressed a second time.
        QCOMPARE(state.footer(qint64(25), false), PaginationFooter::spinner);
        QCOMPARE(state.footer(qint64(25), true), PaginationFooter::spinner);
    }

    void gridColumns_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("499") << 499.0 << 2;
        // The width is compared as a fraction: rounding 499.9 to 500 first would give three
        // columns. The limits 500 and 900 belong to the wider layout.
        QTest::newRow("499.9") << 499.9 << 2;
        QTest::newRow("500") << 500.0 << 3;
        QTest::newRow("899") << 899.0 << 3;
        QTest::newRow("900") << 900.0 << 5;
        QTest::newRow("1920") << 1920.0 << 5;
    }
    void gridColumns() {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(entityGridCrossAxisCount(width), columns);
    }
};

}  // namespace PaginationStateTest

QTEST_GUILESS_MAIN(PaginationStateTest::TestPaginationState)
#include "tst_pagination_state.moc"
