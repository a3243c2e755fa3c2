#include <QtTest>

#include <QPushButton>

#include "common/widgets/custom_button_widget.h"
#include "features/auth/auth_registration.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/delivery_checkout.h"
#include "features/order/screens/home_board_actions.h"
#include "features/order/screens/home_screen.h"
#include "features/order/widgets/available_delivery_man_bottom_sheet_widget.h"
#include "features/order/widgets/board_confirm_dialog_widget.h"
#include "features/order/widgets/cancellation_reasons_dialog.h"
#include "features/order/widgets/collect_money_delivery_sheet_widget.h"
#include "features/order/widgets/order_action_fixture.h"
#include "features/order/widgets/verify_delivery_sheet_widget.h"
#include "features/printer/widgets/print_destination_sheet.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace HomeScreenActionsTest {

namespace {

const QString reasonsPath = QStringLiteral("/api/v1/customer/order/cancellation-reasons");

OrderModel orderOf(const Json& json) {
    return OrderModel::fromJson(json);
}

// The payment sheet as the board reaches it: the orders it was opened for.
class RecordingCheckout final : public DeliveryCheckout {
public:
    QCoro::Task<bool> showOrderPaymentSheetForDelivery(OrderModel order) override {
        opened.append(order.id.value_or(0));
        co_return true;
    }
    QList<qint64> opened;
};

}  // namespace

// What the board's actions open and send: the hand-over sheets, the assignment sheet, the
// cancellation dialog and the reprint, with the real sheets pressed through a real navigator.
class TestHomeScreenActions : public QObject {
    Q_OBJECT

    std::unique_ptr<OrderActionFixture> _f;
    std::unique_ptr<HomeScreen> _board;

    void startBoard() {
        OrderScreenDeps deps = _f->deps();
        deps.orders = &_f->orders();
        _board = std::make_unique<HomeScreen>(deps);
        _board->resize(900, 600);
        // Some steps run only while the board is on screen.
        _board->show();
        QVERIFY(QTest::qWaitForWindowExposed(_board.get()));
    }

    int requestsTo(const QString& path) const { return _f->backend().requestCount(path); }

private Q_SLOTS:
    void initTestCase() { OrderActionFixture::setUpProcess(); }
    void init() {
        _f = std::make_unique<OrderActionFixture>();
        QVERIFY(_f->ready());
        startBoard();
    }
    void cleanup() {
        _board.reset();
        _f.reset();
    }

    // Cash on delivery without verification shows the money sheet alone; its "ok" sends
    // "delivered", once.
    void cashWithoutVerificationShowsOnlyTheMoneySheet() {
        _f->configure(/*verification=*/false, /*photos=*/false);
        const Json order = OrderActionData::deliveryOrder(41, "picked_up", "cash_on_delivery");
        auto advance = _board->actions().advanceToDelivered(orderOf(order));
        QTRY_VERIFY(_f->top<CollectMoneyDeliverySheetWidget>());
        QCOMPARE(requestsTo(OrderActionPaths::sendCode), 0);
        _f->top<CollectMoneyDeliverySheetWidget>()->button()->click();
        awaitTask(std::move(advance));
        QTRY_COMPARE(_f->statusesSent(), QStringList{QStringLiteral("delivered")});
        QVERIFY(!_f->top<VerifyDeliverySheetWidget>());
    }

    // With verification the code is asked for first (its notification sent before), then the
    // money; "delivered" is sent by the code sheet only.
    void verificationThenMoney() {
        _f->configure(/*verification=*/true, /*photos=*/false);
        const Json order = OrderActionData::deliveryOrder(42, "picked_up", "cash_on_delivery");
        auto advance = _board->actions().advanceToDelivered(orderOf(order));
        QTRY_VERIFY(_f->top<VerifyDeliverySheetWidget>());
        QTRY_COMPARE(requestsTo(OrderActionPaths::sendCode), 1);
        auto* code = _f->top<VerifyDeliverySheetWidget>();
        QTest::keyClicks(code->codeField(), QStringLiteral("4821"));
        code->button()->click();
        QTRY_VERIFY(_f->top<CollectMoneyDeliverySheetWidget>());
        _f->top<CollectMoneyDeliverySheetWidget>()->button()->click();
        awaitTask(std::move(advance));
        QTRY_COMPARE(_f->statusesSent(), QStringList{QStringLiteral("delivered")});
    }

    // Photos required: the board sends the operator to the order details instead of a sheet.
    void photosRequiredOpenTheOrderDetails() {
        _f->configure(/*verification=*/false, /*photos=*/true);
        const Json order = OrderActionData::deliveryOrder(43, "picked_up", "cash_on_delivery");
        awaitTask(_board->actions().advanceToDelivered(orderOf(order)));
        QCOMPARE(_f->navigator->currentRoute(), QStringLiteral("/order-details?id=43"));
        QVERIFY(_f->statusesSent().isEmpty());
    }

    // An order whose next step is "finalized" is paid in the payment sheet; the board itself
    // sends nothing.
    void finalizingOpensThePaymentSheet_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::newRow("a delivered delivery") << "delivered"
                                              << "delivery";
        QTest::newRow("a take-away handed over") << "handover"
                                                 << "take_away";
    }
    void finalizingOpensThePaymentSheet() {
        QFETCH(QString, status);
        QFETCH(QString, type);
        _f->configure(false, false);
        auto checkout = std::make_shared<RecordingCheckout>();
        Get::put<DeliveryCheckout>(checkout);
        _board.reset();
        startBoard();
        Json order = OrderActionData::deliveryOrder(45, "handover", "cash_on_delivery");
        order["order_status"] = status.toStdString();
        order["order_type"] = type.toStdString();
        awaitTask(_board->actions().handleSwipeAdvance(orderOf(order)));
        QCOMPARE(checkout->opened, QList<qint64>{45});
        QVERIFY(!_f->top<BoardConfirmDialogWidget>());
        QVERIFY(_f->statusesSent().isEmpty());
    }

    // A hand-over without a delivery man: "Atribuir" opens the assignment sheet for the order.
    void assigningOpensTheDeliveryManSheet() {
        _f->configure(false, false);
        Json order = OrderActionData::deliveryOrder(44, "handover", "digital_payment");
        order.erase("delivery_man");
        auto advance = _board->actions().handleSwipeAdvance(orderOf(order));
        QTRY_VERIFY(_f->top<BoardConfirmDialogWidget>());
        QCOMPARE(_f->top<BoardConfirmDialogWidget>()->confirmButton()->text(),
                 QStringLiteral("Atribuir"));
        _f->top<BoardConfirmDialogWidget>()->confirmButton()->click();
        QTRY_VERIFY(_f->top<AvailableDeliveryManBottomSheetWidget>());
        QTRY_COMPARE(requestsTo(OrderActionPaths::freeDeliveryMen), 1);
        _f->navigator->back();
        // After the sheet the confirmation to "picked_up" follows; refused, nothing is sent.
        QTRY_VERIFY(_f->top<BoardConfirmDialogWidget>());
        QCOMPARE(_f->top<BoardConfirmDialogWidget>()->confirmButton()->text(),
                 QStringLiteral("Confirmar"));
        _f->top<BoardConfirmDialogWidget>()->cancelButton()->click();
        awaitTask(std::move(advance));
        QVERIFY(_f->statusesSent().isEmpty());
    }

    // The owner cancels from the board: the dialog with the restaurant's reasons opens, and the
    // board does not wait for it.
    void cancellingOpensTheReasonsDialog() {
        // The owner signed in: no permission check stands in the way.
        registerAuth();
        startBoard();
        const Json order = OrderActionData::deliveryOrder(45, "confirmed", "digital_payment");
        _board->actions().handleSwipeCancel(orderOf(order));
        QTRY_VERIFY(_f->top<CancellationReasonsDialog>());
        QTRY_COMPARE(requestsTo(reasonsPath), 1);
        // A final order offers no cancellation.
        _f->navigator->back();
        QTRY_VERIFY(!_f->top<CancellationReasonsDialog>());
        _board->actions().handleSwipeCancel(
            orderOf(OrderActionData::deliveryOrder(46, "delivered", "x")));
        QVERIFY(_f->wiring().settle());
        QVERIFY(!_f->top<CancellationReasonsDialog>());
    }

    void reprintGoesWhereTheOperatorChose_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<bool>("defaultPrinterOnly");
        QTest::addColumn<bool>("skipDefaultPrinter");
        QTest::newRow("printer only") << "printDestination_printerOnly" << true << false;
        QTest::newRow("print points only") << "printDestination_pointsOnly" << false << true;
        QTest::newRow("both") << "printDestination_both" << false << false;
    }
    void reprintGoesWhereTheOperatorChose() {
        QFETCH(QString, tile);
        QFETCH(bool, defaultPrinterOnly);
        QFETCH(bool, skipDefaultPrinter);
        const Json order = OrderActionData::deliveryOrder(47, "confirmed", "digital_payment");
        _f->select(order);
        auto reprint = _board->actions().reprintOrder(orderOf(order));
        QTRY_VERIFY(_f->top<PrintDestinationSheet>());
        _f->top<PrintDestinationSheet>()->findChild<QPushButton*>(tile)->click();
        awaitTask(std::move(reprint));
        QCOMPARE(_f->printing().prints.size(), 1);
        QCOMPARE(_f->printing().prints[0].defaultPrinterOnly, defaultPrinterOnly);
        QCOMPARE(_f->printing().prints[0].skipDefaultPrinter, skipDefaultPrinter);
        QVERIFY(!_f->printing().prints[0].isCancelled);
    }

    // Lines that cannot be loaded print nothing.
    void reprintWithoutLinesPrintsNothing() {
        const Json order = OrderActionData::deliveryOrder(48, "confirmed", "digital_payment");
        _f->backend().respond("GET", OrderActionPaths::orderLines,
                              ScriptedResponse::json(200, Json::array()));
        auto reprint = _board->actions().reprintOrder(orderOf(order));
        QTRY_VERIFY(_f->top<PrintDestinationSheet>());
        _f->top<PrintDestinationSheet>()->findChild<QPushButton*>("printDestination_both")->click();
        awaitTask(std::move(reprint));
        QVERIFY(_f->printing().prints.isEmpty());
        QCOMPARE(requestsTo(OrderActionPaths::orderLines), 1);
    }
};

}  // namespace HomeScreenActionsTest

QTEST_MAIN(HomeScreenActionsTest::TestHomeScreenActions)
#include "tst_home_screen_actions.moc"
