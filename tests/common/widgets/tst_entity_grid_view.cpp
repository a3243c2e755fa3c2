/*
 * Checks where EntityGridView places its cards, which of them it paints and measures, and how it
 * reports taps. CountingDelegate gives heights simple enough to work out each expected rectangle
 * by hand, and records the rows it is asked about. Window ties a model, a shown view and that
 * delegate together; two tests build the view themselves, one because it must start hidden, the
 * other because it sits inside a scrolling page. Tests that need real geometry wait until the
 * window is exposed, as viewport sizes aren't final before that.
 */
#include <QtTest>

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>

#include "common/widgets/entity_grid_view.h"

namespace EntityGridViewTest {

namespace {

// Rows of 50 (100 for a row whose text starts with "tall"), grid cells half as high as wide, one
// "remove" action in each card's top-right 20×20 corner; it counts what it paints and measures.
class CountingDelegate final : public EntityCardDelegate {
public:
    // Mutable because the delegate's methods are const. Rows are added in painting order and
    // nothing clears the list but the tests, which do so just before the repaint they want to look
    // at.
    mutable QList<int> painted;
    // The widths the list's rows were measured at, one for each row measured.
    mutable QList<int> measuredAt;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override {
        // Returns before the recording below, so measuredAt holds list measurements only.
        if (grid) return width / 2;
        // A call with an invalid index still gets a height of 50, since its text is empty, but it
        // doesn't count as a measured row.
        if (index.isValid()) measuredAt.append(width);
        return index.data().toString().startsWith(QLatin1String("tall")) ? 100 : 50;
    }
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool,
               bool) const override {
        painted.append(index.row());
        painter.fillRect(card, Qt::gray);
    }
    QList<Action> actions(const QRect& card, const QModelIndex&, bool) const override {
        // QRect::right() is the last column inside the card, hence 19 and not 20: a card from 0 to
        // 199 gets an action from 180 to 199, flush with its edge.
        return {{QStringLiteral("remove"), QRect(card.right() - 19, card.top(), 20, 20)}};
    }
};

// None of these names starts with "tall", so each row is 50 high unless a test replaces it.
QStringList names(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out.append(QStringLiteral("row %1").arg(i));
    return out;
}

// A window of the width given holding only the view, the view's delegate at hand.
struct Window {
    // The model is declared before the view, so the view is destroyed first and never outlives its
    // model.
    QStringListModel model;
    std::unique_ptr<EntityGridView> view;
    // Owned by the view; valid only as long as the view is.
    CountingDelegate* delegate = nullptr;

    Window(const QStringList& rows, EntityGridView::Options options, QSize size = {600, 400}) {
        model.setStringList(rows);
        auto owned = std::make_unique<CountingDelegate>();
        // The raw pointer is taken before the move, which leaves owned empty.
        delegate = owned.get();
        view = std::make_unique<EntityGridView>(&model, std::move(owned), options);
        view->resize(size);
        view->show();
    }
};

}  // namespace

class TestEntityGridView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listRowsStackWithTheirOwnHeights() {
        QStringList rows = names(5);
        rows[1] = QStringLiteral("tall one");
        // The options here are list mode, a gap of 10 between list rows, and margins of 10 left, 5
        // top, 10 right and 80 bottom.
        Window w(rows, {false, 10, QMargins(10, 5, 10, 80)});
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        // The width is the viewport's, not the window's, less the left and right margins of 10
        // each.
        const int width = w.view->viewport()->width() - 20;
        QCOMPARE(w.view->cardRect(0), QRect(10, 5, width, 50));
        // Row 0 takes 5 to 54 and the gap 10 more, so row 1 starts at 65; it is 100 high, so row 2
        // starts at 65 + 100 + 10 = 175.
        QCOMPARE(w.view->cardRect(1), QRect(10, 65, width, 100));
        QCOMPARE(w.view->cardRect(2), QRect(10, 175, width, 50));
        QCOMPARE(w.view->rowAt(QPoint(20, 170)), -1);  // the gap between two cards
        QCOMPARE(w.view->rowAt(QPoint(20, 180)), 2);
        QCOMPARE(w.view->rowAt(QPoint(5, 180)), -1);   // the margin
        // Rows 3 and 4 start at 235 and 295, so the last card ends at 344 and 395 lies in the
        // bottom margin.
        QCOMPARE(w.view->rowAt(QPoint(20, 395)), -1);  // past the last card
        // There are five rows, so index 5 is one past the end and gives an empty rectangle.
        QCOMPARE(w.view->cardRect(5), QRect());
    }

    void gridColumnsFollowTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << 480 << 2;
        QTest::newRow("medium") << 700 << 3;
        QTest::newRow("wide") << 1200 << 5;
    }
    void gridColumnsFollowTheWindow() {
        QFETCH(int, width);
        QFETCH(int, columns);
        Window w(names(12), {true, 0, {}}, {width, 500});
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        QCOMPARE(w.view->columns(), columns);
        const QRect first = w.view->cardRect(0);
        // The card whose index equals the column count is the first of the second line.
        const QRect nextLine = w.view->cardRect(columns);
        QCOMPARE(nextLine.left(), first.left());
        // QRect::bottom() is the last line inside the card, so + 1 steps just below it. The other
        // 10 is the grid's own gap: the spacing option is 0 here, and applies to the list further
        // down, where the cards touch.
        QCOMPARE(nextLine.top(), first.bottom() + 1 + 10);
        QCOMPARE(first.height(), first.width() / 2);
        // The last column ends within the viewport.
        QVERIFY(w.view->cardRect(columns - 1).right() < w.view->viewport()->width());
        // Twelve rows are enough for a second line even at 5 columns, where this asks for index 6.
        QCOMPARE(w.view->rowAt(w.view->cardRect(columns + 1).center()), columns + 1);
        // The same rows as a list, and back: the same cards, nothing made again.
        w.view->setGrid(false);
        QCOMPARE(w.view->columns(), 1);
        QCOMPARE(w.view->cardRect(1).top(), w.view->cardRect(0).bottom() + 1);
        w.view->setGrid(true);
        QCOMPARE(w.view->columns(), columns);
    }

    void onlyTheCardsOnScreenArePainted() {
        Window w(names(1200), {false, 0, {}}, {400, 300});
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        // The first exposure has already painted, so the record is cleared. repaint() paints
        // before it returns, which update() would not.
        w.delegate->painted.clear();
        w.view->viewport()->repaint();
        // 300 high, 50 a row: six rows.
        QCOMPARE(w.delegate->painted, (QList<int>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(w.view->visibleRows(), (QList<int>{0, 1, 2, 3, 4, 5}));
        // The offset is 30025, halfway into row 600. The 300 pixels shown end at 30324, inside row
        // 606, so seven rows are painted, the first and last only in part.
        w.view->verticalScrollBar()->setValue(50 * 600 + 25);
        w.delegate->painted.clear();
        w.view->viewport()->repaint();
        QCOMPARE(w.delegate->painted, (QList<int>{600, 601, 602, 603, 604, 605, 606}));
        QCOMPARE(w.view->verticalScrollBar()->maximum(), 1200 * 50 - w.view->viewport()->height());
    }

    void aModelChangeLaysTheCardsOutAgain() {
        Window w(names(40), {false, 0, {}}, {400, 300});
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        QCOMPARE(w.view->verticalScrollBar()->maximum(), 40 * 50 - w.view->viewport()->height());
        // setStringList() resets the model while removeRows() below announces removed rows, so the
        // view has to follow both kinds of change. Three rows need 150 of the 300 pixels, so
        // nothing is left to scroll.
        w.model.setStringList(names(3));
        QCOMPARE(w.view->rowCount(), 3);
        QCOMPARE(w.view->verticalScrollBar()->maximum(), 0);
        QCOMPARE(w.view->visibleRows(), (QList<int>{0, 1, 2}));
        w.model.removeRows(0, 3);
        QCOMPARE(w.view->visibleRows(), QList<int>());
        QCOMPARE(w.view->rowAt(QPoint(10, 10)), -1);
        // With no rows left, row 0 doesn't exist and trigger() must refuse it.
        QVERIFY(!w.view->trigger(0, QString()));
    }

    // A hidden view measures no row: its rows are measured once it shows, at the width it has
    // then, or at once when it is asked where a card is.
    void aHiddenViewMeasuresItsRowsWhenItShows_data() {
        QTest::addColumn<bool>("askedWhileHidden");
        QTest::newRow("shown") << false;
        QTest::newRow("asked while hidden") << true;
    }
    void aHiddenViewMeasuresItsRowsWhenItShows() {
        QFETCH(bool, askedWhileHidden);
        QStringListModel model(names(3));
        auto owned = std::make_unique<CountingDelegate>();
        CountingDelegate* delegate = owned.get();
        EntityGridView view(&model, std::move(owned), {false, 0, QMargins(10, 0, 10, 0)});
        view.resize(600, 400);
        // The rows change while the view is hidden; the empty record after it proves that neither
        // the resize nor the reset measured one.
        model.setStringList(names(200));
        QCOMPARE(delegate->measuredAt, QList<int>());
        if (askedWhileHidden) {
            // One question measures all 200 rows. The second, rowAt(), has to use the layout
            // already made, so the count stays at 200. Row 1 covers 50 to 99, which holds the
            // point's 60.
            QCOMPARE(view.cardRect(1).height(), 50);
            QCOMPARE(delegate->measuredAt.size(), 200);
            QCOMPARE(view.rowAt(QPoint(20, 60)), 1);
            QCOMPARE(delegate->measuredAt.size(), 200);
            return;
        }
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Showing may lay the rows out more than once, for example when a scroll bar takes some of
        // the width. So the total is only a minimum, and the last 200 entries alone must have the
        // final width.
        const qsizetype measured = delegate->measuredAt.size();
        QVERIFY(measured >= 200);
        // The last pass measured every row at the width shown.
        const int width = view.viewport()->width() - 20;
        QCOMPARE(delegate->measuredAt.mid(measured - 200), QList<int>(200, width));
        // cardRect() answers in viewport coordinates, so the scroll position is taken off the
        // row's place in the content, 199 × 50 = 9950.
        QCOMPARE(view.cardRect(199),
                 QRect(10, 199 * 50 - view.verticalScrollBar()->value(), width, 50));
    }

    void tapsReportTheCardOrItsAction_data() {
        QTest::addColumn<bool>("grid");
        QTest::newRow("list") << false;
        QTest::newRow("grid") << true;
    }
    void tapsReportTheCardOrItsAction() {
        QFETCH(bool, grid);
        Window w(names(20), {grid, 0, QMargins(10, 10, 10, 10)});
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        QSignalSpy taps(w.view.get(), &EntityGridView::triggered);
        const QRect card = w.view->cardRect(2);
        const QRect remove = w.view->actionRect(2, QStringLiteral("remove"));
        QVERIFY(card.contains(remove));
        // The point is just inside the card's bottom-left corner, away from the action in the
        // top-right one.
        QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {},
                          card.bottomLeft() + QPoint(5, -5));
        QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {}, remove.center());
        // A press dragged from the action to the card is no tap.
        QTest::mousePress(w.view->viewport(), Qt::LeftButton, {}, remove.center());
        QTest::mouseRelease(w.view->viewport(), Qt::LeftButton, {},
                            card.bottomLeft() + QPoint(5, -5));
        // Nor is a click between the cards.
        QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // Four gestures, two signals: the drag and the click in the margin add none.
        QCOMPARE(taps.size(), 2);
        QCOMPARE(taps.at(0).at(0).toInt(), 2);
        // An empty action name stands for the card itself.
        QCOMPARE(taps.at(0).at(1).toString(), QString());
        QCOMPARE(taps.at(1).at(1).toString(), QStringLiteral("remove"));
        QCOMPARE(taps.at(1).at(2).toRect().size(), QSize(20, 20));
        // trigger() emits the same signal as a tap, and needs no card on screen: in the list, row
        // 19 starts at 10 + 19 × 50 = 960, far below a window 400 high. The unknown action returns
        // false and emits nothing, so the count ends at three.
        QVERIFY(w.view->trigger(19, QStringLiteral("remove")));
        QVERIFY(!w.view->trigger(19, QStringLiteral("no such action")));
        QCOMPARE(taps.size(), 3);
    }

    // Inside a page that scrolls it, the view is as high as its cards, and paints those the page
    // shows.
    void aViewThatGrowsPaintsWhatThePageShows() {
        QStringListModel model(names(100));
        auto owned = std::make_unique<CountingDelegate>();
        CountingDelegate* delegate = owned.get();
        QScrollArea page;
        page.setWidgetResizable(true);
        // Without a frame the page's viewport keeps the full 300 pixels, which makes exactly six
        // rows of 50.
        page.setFrameShape(QFrame::NoFrame);
        // The fourth option makes the view take the height of its cards. The page owns the view
        // once setWidget() has it.
        auto* view = new EntityGridView(&model, std::move(owned), {false, 0, {}, true});
        page.setWidget(view);
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(view->height(), 100 * 50);
        QCOMPARE(view->visibleRows(), (QList<int>{0, 1, 2, 3, 4, 5}));
        // The page shows 2010 to 2309, from within row 40 to within row 46. The view's own
        // viewport is 5000 high, so the repaint must be limited to the part the page shows.
        page.verticalScrollBar()->setValue(50 * 40 + 10);
        delegate->painted.clear();
        view->viewport()->repaint();
        QCOMPARE(delegate->painted, (QList<int>{40, 41, 42, 43, 44, 45, 46}));
        model.setStringList(names(3));
        // The height follows the model at once, without a turn of the event loop.
        QCOMPARE(view->height(), 3 * 50);
    }

    void theBottomMarginLeavesRoomAfterTheLastCard() {
        Window w(names(30), {false, 0, QMargins(0, 0, 0, 96)}, {400, 300});
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        w.view->verticalScrollBar()->setValue(w.view->verticalScrollBar()->maximum());
        // The content is 30 × 50 + 96 = 1596 high, so the scroll bar stops at 1296. Row 29 then
        // covers 154 to 203, and 300 - 1 - 203 leaves the 96 of the margin.
        QCOMPARE(w.view->viewport()->height() - 1 - w.view->cardRect(29).bottom(), 96);
        w.view->scrollToRow(0);
        QCOMPARE(w.view->cardRect(0).top(), 0);
    }
};

}  // namespace EntityGridViewTest

QTEST_MAIN(EntityGridViewTest::TestEntityGridView)
#include "tst_entity_grid_view.moc"
