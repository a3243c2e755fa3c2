#include <QtTest>

#include <QGridLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "common/widgets/entity_grid_widget.h"

namespace EntityGridWidgetTest {

namespace {

// A card that asks for a height of its own, as a product tile does.
class TallCard final : public QWidget {
public:
    explicit TallCard(int height) : _height(height) {}
    QSize sizeHint() const override { return {80, _height}; }

private:
    int _height;
};

QList<QWidget*> cards(int count, int height = 60) {
    QList<QWidget*> out;
    for (int i = 0; i < count; ++i) out.append(new TallCard(height));
    return out;
}

// The control in a window of the width given, laid out as the screens lay it: filling the width.
struct Window {
    std::unique_ptr<QWidget> top;
    EntityGridWidget* grid = nullptr;

    Window(QList<QWidget*> cards, EntityGridWidget::Options options, int width)
        : top(std::make_unique<QWidget>()) {
        auto* column = new QVBoxLayout(top.get());
        column->setContentsMargins(0, 0, 0, 0);
        grid = new EntityGridWidget(std::move(cards), options);
        column->addWidget(grid);
        column->addStretch(1);
        top->resize(width, 800);
        top->show();
    }

    // Row and column of each card in the grid's layout.
    QList<QPoint> places() const {
        QList<QPoint> out;
        auto* layout = qobject_cast<QGridLayout*>(grid->layout());
        if (!layout) return out;
        for (QWidget* card : grid->cards()) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            layout->getItemPosition(layout->indexOf(card), &row, &column, &rowSpan, &columnSpan);
            out.append({column, row});
        }
        return out;
    }
};

}  // namespace

class TestEntityGridWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The columns follow the window: 2 below 500, 3 below 900, 5 from 900 on.
    void theColumnsFollowTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("499") << 499 << 2;
        QTest::newRow("500") << 500 << 3;
        QTest::newRow("899") << 899 << 3;
        QTest::newRow("900") << 900 << 5;
    }
    void theColumnsFollowTheWindow() {
        QFETCH(int, width);
        QFETCH(int, columns);
        Window window(cards(7), {true}, width);
        QVERIFY(QTest::qWaitForWindowExposed(window.top.get()));
        QTRY_COMPARE(window.grid->columns(), columns);
        const QList<QPoint> places = window.places();
        QCOMPARE(places.size(), 7);
        for (int i = 0; i < places.size(); ++i)
            QCOMPARE(places.at(i), QPoint(i % columns, i / columns));
    }

    // A window made narrower or wider puts the same cards in other places, at once.
    void aResizedWindowPlacesTheCardsAgain() {
        Window window(cards(6), {true}, 1000);
        QVERIFY(QTest::qWaitForWindowExposed(window.top.get()));
        QTRY_COMPARE(window.grid->columns(), 5);
        const QList<QWidget*> before = window.grid->cards();
        window.top->resize(600, 800);
        QTRY_COMPARE(window.grid->columns(), 3);
        QCOMPARE(window.grid->cards(), before);
        QCOMPARE(window.places().last(), QPoint(2, 1));
        QTRY_COMPARE(before.at(3)->geometry().top(), before.at(0)->geometry().bottom() + 1 + 10);
        window.top->resize(400, 800);
        QTRY_COMPARE(window.grid->columns(), 2);
        QCOMPARE(window.places().last(), QPoint(1, 2));
    }

    // Cells are as high as their width over the ratio, no narrower than the least cell width; a
    // grid without a ratio leaves each card its own height at the top of its cell.
    void cellHeights_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("withRatio");
        QTest::addColumn<int>("height");
        // 5 columns of (950 - 4 * 10) / 5 = 182, 182 / 0.85.
        QTest::newRow("wide window") << 950 << true << 214;
        // 2 columns of (300 - 10) / 2 = 145, 145 / 0.85.
        QTest::newRow("narrow window") << 300 << true << 170;
        // 2 columns of (230 - 10) / 2 = 110, counted as 120.
        QTest::newRow("narrower than the least cell") << 230 << true << 141;
        QTest::newRow("own height") << 950 << false << 60;
    }
    void cellHeights() {
        QFETCH(int, width);
        QFETCH(bool, withRatio);
        QFETCH(int, height);
        EntityGridWidget::Options options{true};
        if (!withRatio) options.cellAspectRatio.reset();
        Window window(cards(3), options, width);
        QVERIFY(QTest::qWaitForWindowExposed(window.top.get()));
        for (QWidget* card : window.grid->cards()) QTRY_COMPARE(card->height(), height);
        QCOMPARE(window.grid->cards().first()->y(), 0);
    }

    // The list keeps the cards in order, one under the other with the spacing given, and does
    // not follow the window.
    void theListStacksTheCards() {
        Window window(cards(3), {false, 10}, 900);
        QVERIFY(QTest::qWaitForWindowExposed(window.top.get()));
        QVERIFY(!window.grid->isGrid());
        QVERIFY(qobject_cast<QVBoxLayout*>(window.grid->layout()));
        const QList<QWidget*> shown = window.grid->cards();
        QTRY_COMPARE(shown.at(0)->width(), 900);
        for (int i = 1; i < shown.size(); ++i)
            QCOMPARE(shown.at(i)->y(), shown.at(i - 1)->geometry().bottom() + 1 + 10);
        window.top->resize(400, 800);
        QTRY_COMPARE(shown.at(0)->width(), 400);
        QCOMPARE(window.grid->columns(), 1);
        QCOMPARE(shown.at(0)->height(), 60);
    }
};

}  // namespace EntityGridWidgetTest

QTEST_MAIN(EntityGridWidgetTest::TestEntityGridWidget)
#include "tst_entity_grid_widget.moc"
