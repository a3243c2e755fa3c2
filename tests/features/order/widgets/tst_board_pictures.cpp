/*
 * Checks that order cards and scroll bars which reuse a drawn copy of themselves never show an
 * outdated one. The card tests draw a widget once, change one thing, refresh it and compare the
 * result with a newly built widget given the same data. A second comparison, with the picture
 * taken before the change, shows whether the change was visible at all. The scroll bar test has no
 * such rebuilt twin; it puts a plain QScrollBar through the same states instead.
 */
#include <QtTest>

#include <QScrollBar>

#include "features/order/widgets/board_scroll_bar_widget.h"
#include "features/order/widgets/kanban_card_widget.h"
#include "features/order/widgets/order_board_card_widget.h"
#include "support/program_assets.h"
#include "theme/app_fonts.h"
#include "util/app_assets.h"
#include "util/json.h"

namespace BoardPicturesTest {

namespace {

// Thirty minutes and ten seconds after the order's created_at of 19:00:00. Starting ten seconds
// into the minute leaves room to add ten more (19:30:20) without reaching the next one.
const QDateTime picturesNow(QDate(2024, 5, 10), QTime(19, 30, 10));

Json picturesOrder() {
    return Json{{"id", 1042},
                {"order_amount", 64.9},
                {"payment_status", "unpaid"},
                {"order_status", "confirmed"},
                {"payment_method", "cash_on_delivery"},
                {"order_type", "delivery"},
                {"created_via", "ifood"},
                {"ifood_display_id", "7731"},
                {"is_guest", true},
                {"created_at", "2024-05-10 19:00:00"},
                {"details_count", 2},
                {"customer", {{"id", 7}, {"f_name", "Carla"}, {"l_name", "Dias"}}},
                {"delivery_address", {{"address", "Av. Paulista, 1000"}}}};
}

// Images of different formats never compare equal, so both sides are brought to one format and
// only size and pixels decide.
QImage picture(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// The board's cards and scroll bars draw from copies of themselves: a copy must never show
// something other than what the widget, drawn afresh, shows now.
class TestBoardPictures : public QObject {
    Q_OBJECT

    // The stamp of an order as it came, and of the order once changed.
    static constexpr quint64 firstStamp = 1;
    // A card gets a new stamp only when the order's content changed. Time, selection and palette
    // changes keep the first stamp, so the card has to notice those by other means.
    static constexpr quint64 changedStamp = 2;

    // A card of the board's list shown in a parent of its own, at a fixed size.
    struct ShownCard {
        // Declared before card because members are built in this order and the card takes the
        // parent's address. The parent owns the card and deletes it, hence the plain pointer.
        QWidget parent;
        OrderBoardCardWidget* card;
        ShownCard(const OrderModel& order, const OrderBoardCardWidget::Facts& facts,
                  const QPalette* palette = nullptr)
            : card(new OrderBoardCardWidget(order, firstStamp, facts, &parent)) {
            if (palette) parent.setPalette(*palette);
            parent.resize(380, 200);
            // The height comes from the order given at construction and is not recomputed by a
            // refresh. A change that altered heightForWidth(360) would give pictures of different
            // sizes, and the comparison with a fresh card would fail.
            card->setGeometry(0, 0, 360, card->heightForWidth(360));
            parent.show();
        }
    };

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(false); }

    void boardCardShowsItsOrderAsItIsNow_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("looksTheSame");
        QTest::newRow("ten seconds later, the same minute") << "seconds" << true;
        QTest::newRow("a minute later") << "minute" << false;
        QTest::newRow("another customer") << "customer" << false;
        QTest::newRow("another status") << "status" << false;
        QTest::newRow("selected") << "selected" << false;
        QTest::newRow("another palette") << "palette" << false;
    }
    // Taking the first picture matters beyond the comparison: it makes the card draw itself, so
    // there is an earlier drawing that could wrongly be shown again after the refresh.
    void boardCardShowsItsOrderAsItIsNow() {
        QFETCH(QString, change);
        QFETCH(bool, looksTheSame);
        const OrderModel first = OrderModel::fromJson(picturesOrder());
        OrderBoardCardWidget::Facts facts;
        facts.now = picturesNow;
        ShownCard shown(first, facts);
        const QImage before = picture(*shown.card);

        OrderModel order = first;
        OrderBoardCardWidget::Facts later = facts;
        QPalette palette = shown.parent.palette();
        // Moves the clock to 19:30:20, still thirty whole minutes after creation; the "minute"
        // case moves it to 19:31:10, which makes thirty-one.
        if (change == "seconds") later.now = picturesNow.addSecs(10);
        if (change == "minute") later.now = picturesNow.addSecs(60);
        if (change == "customer") order.customer->fName = QStringLiteral("Beatriz");
        if (change == "status") order.orderStatus = OrderStatus::processing;
        if (change == "selected") later.selected = true;
        if (change == "palette") {
            palette.setColor(QPalette::AlternateBase, QColor(0x30, 0x30, 0x30));
            palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
            palette.setColor(QPalette::PlaceholderText, QColor(0xAA, 0x55, 0x00));
            shown.parent.setPalette(palette);
        }
        shown.card->refresh(order, order == first ? firstStamp : changedStamp, later);
        const QImage after = picture(*shown.card);

        ShownCard fresh(order, later, &palette);
        QCOMPARE(after, picture(*fresh.card));
        // Guards the test itself: if a change were invisible, an outdated picture would also match
        // the fresh card and the check above would prove nothing.
        QCOMPARE(after == before, looksTheSame);
    }

    void kanbanCardShowsItsOrderAsItIsNow_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("looksTheSame");
        QTest::newRow("the same order") << "none" << true;
        QTest::newRow("a minute later") << "minute" << false;
        QTest::newRow("another amount") << "amount" << false;
        QTest::newRow("another palette") << "palette" << false;
    }
    void kanbanCardShowsItsOrderAsItIsNow() {
        QFETCH(QString, change);
        QFETCH(bool, looksTheSame);
        const OrderModel first = OrderModel::fromJson(picturesOrder());
        const QColor color = QColor::fromRgba(0xFF283593);
        QWidget parent;
        auto* card = new KanbanCardWidget(first, firstStamp, color, picturesNow, &parent);
        // Both cards get this fixed size, so their pictures can differ only in what is drawn.
        card->setGeometry(0, 0, 220, 92);
        parent.show();
        const QImage before = picture(*card);

        OrderModel order = first;
        QDateTime now = picturesNow;
        if (change == "minute") now = picturesNow.addSecs(60);
        if (change == "amount") order.orderAmount = 70.0;
        if (change == "palette") {
            QPalette palette = parent.palette();
            palette.setColor(QPalette::AlternateBase, QColor(0x30, 0x30, 0x30));
            parent.setPalette(palette);
        }
        card->refresh(order, order == first ? firstStamp : changedStamp, now);
        const QImage after = picture(*card);

        QWidget freshParent;
        // Read after the change, so the fresh card draws with the new palette in the "palette"
        // case and with the unchanged one otherwise.
        freshParent.setPalette(parent.palette());
        auto* fresh = new KanbanCardWidget(order, firstStamp, color, now, &freshParent);
        fresh->setGeometry(0, 0, 220, 92);
        freshParent.show();
        QCOMPARE(after, picture(*fresh));
        QCOMPARE(after == before, looksTheSame);
    }

    // At rest the bar looks exactly as the style draws a plain bar, wherever it stands.
    void scrollBarAtRestLooksAsAPlainOne() {
        QWidget parent;
        auto* board = new BoardScrollBarWidget(&parent);
        auto* plain = new QScrollBar(Qt::Vertical, &parent);
        // The cast gives both list elements one type, which the braced list needs to be deduced.
        for (QScrollBar* bar : {static_cast<QScrollBar*>(board), plain}) {
            bar->setRange(0, 900);
            // The whole document is 900 + 300 = 1200 long, so one page is a quarter of it; the
            // value 600 set later is two thirds of the way down.
            bar->setPageStep(300);
            bar->resize(14, 400);
        }
        // Away from the window's corner, where the pointer may stand.
        board->move(60, 60);
        plain->move(120, 60);
        parent.resize(200, 520);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QImage top = picture(*board);
        QCOMPARE(top, picture(*plain));
        for (QScrollBar* bar : {static_cast<QScrollBar*>(board), plain}) bar->setValue(600);
        QCOMPARE(picture(*board), picture(*plain));
        // Both bars could agree by not moving at all, so the picture must also differ from the one
        // at the top.
        QVERIFY(picture(*board) != top);
        for (QScrollBar* bar : {static_cast<QScrollBar*>(board), plain}) bar->setEnabled(false);
        QCOMPARE(picture(*board), picture(*plain));
        // The bars are still disabled and at 600 here; the shorter height alone has to make the
        // board's bar draw anew.
        for (QScrollBar* bar : {static_cast<QScrollBar*>(board), plain}) bar->resize(14, 250);
        QCOMPARE(picture(*board), picture(*plain));
    }
};

}  // namespace BoardPicturesTest

// The test class is declared in this source file, so its generated moc code has to be included
// below for the slots to be found and linked.
QTEST_MAIN(BoardPicturesTest::TestBoardPictures)
#include "tst_board_pictures.moc"
