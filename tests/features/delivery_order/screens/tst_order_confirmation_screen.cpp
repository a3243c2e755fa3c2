/*
 * Runs the confirmation step of a new order against a scripted backend, from the fee lookup to the
 * request that leaves it. wire() sets up the fee table, the tax and a cart worth 50; open() shows
 * the step for given customer data, and lookedUp() waits for the address to be matched. By default
 * the send button only appends its request to _handedOn, so a case can inspect it; the cases that
 * ask for the real placing follow the order into the backend and on to the board. The step's
 * opening stays pending until the step closes, which shapes both open() and cleanup().
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "features/auth/auth_registration.h"
#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_fee/delivery_fee_backend_double.h"
#include "features/delivery_fee/delivery_fee_registration.h"
#include "features/delivery_order/screens/delivery_order_routes.h"
#include "features/delivery_order/screens/order_confirmation_screen.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/pos_backend_double.h"
#include "features/pos/pos_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace OrderConfirmationScreenTest {

namespace {

// A cart line without a discount, as both prices are equal. They are per piece: a price of 10 and
// a quantity of 3 count as 30.
CartModel line(qint64 id, const char* name, double price, int quantity,
               QList<Variation> variation = {}) {
    CartModel out;
    out.product = Product::fromJson(Json{{"id", id}, {"name", name}, {"price", price}});
    out.price = price;
    out.discounted_price = price;
    out.quantity = quantity;
    out.variation = std::move(variation);
    return out;
}

Variation chosen(const char* name, const char* type) {
    Variation v;
    v.name = QString::fromUtf8(name);
    v.type = QString::fromUtf8(type);
    return v;
}

// The address goes through fromUtf8 because cases pass accented text; fromLatin1 is enough for the
// ASCII order types.
OrderCustomerData customer(const char* type, const char* address) {
    OrderCustomerData data;
    data.customerName = QStringLiteral("Ana Souza");
    data.customerPhone = QStringLiteral("+55 (11) 98765-4321");
    data.address = QString::fromUtf8(address);
    data.paymentMethod = QStringLiteral("credito");
    data.orderNote = QStringLiteral("Portão azul");
    data.orderType = QString::fromLatin1(type);
    return data;
}

}  // namespace

// The delivery entry's last step over the wiring against the double: the fee found for the
// address, picked from the table or typed, the totals and what the send button hands on, and the
// whole road to the board through the real placing.
class TestOrderConfirmationScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<HostedNavigator> _hosted;
    std::shared_ptr<DeliveryFeeBackendDouble::State> _fees;
    std::shared_ptr<PosBackendDouble::State> _pos;
    // The requests in the order they were sent; the list stays empty when open() uses the real
    // placing.
    QList<DeliveryOrderRequest> _handedOn;
    // A plain pointer that does not notice when the step is deleted, so it is cleared by hand. It
    // must be null before open(), which waits for it to be set.
    OrderConfirmationScreen* _screen = nullptr;

    void wire() {
        // Writes answered late on a busy machine must not give up before the answer comes.
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-confirm"), QStringLiteral("vendor"));
        BackendDouble& b = _wiring->backend();
        // The tax rate of 10 percent comes from here: the cart of 50 is taxed with 5.
        b.respond("GET", QStringLiteral("/api/v1/vendor/profile"),
                  ScriptedResponse::json(
                      200, Json{{"f_name", "Maria"},
                                {"restaurants", Json::array({{{"id", 10}, {"tax", 10}}})}}));
        _fees = DeliveryFeeBackendDouble::install(b);
        // The entries cover the edge cases. José is contained in São José, so a match must prefer
        // the longer name; Centro is dear enough for a thousands point; Bela Vista costs nothing;
        // Aclimação is inactive.
        _fees->fees = Json::array({DeliveryFeeBackendDouble::fee(1, "José", 4),
                                   DeliveryFeeBackendDouble::fee(2, "São José", 6),
                                   DeliveryFeeBackendDouble::fee(3, "Centro", 1234.5),
                                   DeliveryFeeBackendDouble::fee(4, "Bela Vista", 0),
                                   DeliveryFeeBackendDouble::fee(5, "Aclimação", 8, false)});
        _pos = PosBackendDouble::install(b);
        ProgramAssets::installTexts();
        registerAuth();
        registerProfile();
        registerDeliveryFee();
        registerPos();
        Get::createStartObjects();
        // Awaited here so that the tax is known before a step opens and counts its total.
        awaitTask(Get::find<ProfileController>().getProfile());
        _hosted = std::make_unique<HostedNavigator>(QSize(520, 900));
        QVERIFY(_hosted->exposed());
        // Placing an order leads to the main route; a bare named widget there tells a case that
        // the board was reached.
        RouteHelper::registerRoute(RouteHelper::main, [](const RouteParams&, const QVariant&) {
            auto* board = new QWidget;
            board->setObjectName(QStringLiteral("boardStandIn"));
            return board;
        });
        PosController& pos = Get::find<PosController>();
        // 3 x 10 and 1 x 20 make the 50 on which the totals in the cases rest.
        pos.addToCart(line(3, "Pizza", 10, 3, {chosen("Tamanho", "Grande"), chosen("Borda", "")}));
        pos.addToCart(line(4, "Refrigerante", 20, 1));
    }

    // Opens the step; with `real` the button places the order as the program does.
    void open(const OrderCustomerData& data, bool real = false) {
        _handedOn.clear();
        DeliveryOrderPlacing::Operation placing;
        if (real) {
            placing = [](DeliveryOrderRequest request) {
                return DeliveryOrderPlacing::place(std::move(request),
                                                   DeliveryOrderPlacing::programDeps());
            };
        } else {
            // Records the request and ends at once, without touching the backend, the cart or the
            // navigation.
            placing = [this](DeliveryOrderRequest request) -> QCoro::Task<> {
                _handedOn.append(request);
                co_return;
            };
        }
        // Awaiting showView() here would block the case, since it finishes only when the step
        // closes. The coroutine gets its data as parameters because those are copied into its
        // frame; captures would belong to the lambda object, a temporary that is gone by the time
        // the coroutine goes on.
        runDetached(
            [](OrderCustomerData d, DeliveryOrderPlacing::Operation op,
               TestOrderConfirmationScreen* t) -> QCoro::Task<> {
                const ViewFactory factory = [d, op, t] {
                    t->_screen = new OrderConfirmationScreen(orderConfirmationDeps(), d, op);
                    return t->_screen;
                };
                co_await Navigation::showView(ViewKind::page, factory);
            }(data, std::move(placing), this),
            QStringLiteral("confirmar pedido"));
        QTRY_VERIFY(_screen);
    }

    template <class T>
    T* find(const QString& name) const {
        return _hosted->host().findChild<T*>(name);
    }
    bool visible(const QString& name) const {
        QWidget* w = find<QWidget>(name);
        return w && w->isVisible();
    }
    // A missing label yields a marker text, so that a comparison fails with a readable message and
    // not on a null pointer.
    QString text(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<absent>");
    }
    // The named widget is the frame around the field; the line edit inside it is found by type.
    // Null when the frame is absent.
    QLineEdit* feeInput() const {
        QWidget* field = find<QWidget>(QStringLiteral("confirmFeeInput"));
        return field ? field->findChild<QLineEdit*>() : nullptr;
    }
    // Digits are entered as cents: 1250 reads 12,50. The old text is selected and deleted first,
    // or the digits would be added to the fee already shown.
    void typeFee(const QString& digits) {
        QLineEdit* edit = feeInput();
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, digits);
        EventLoop::runQueued();
    }
    // Also used on a disabled button, where Qt drops the click.
    void send() {
        auto* button = find<CustomButtonWidget>(QStringLiteral("confirmSend"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EventLoop::runQueued();
    }
    QString lastSnackbar() const {
        return _wiring->snackbars().custom.isEmpty() ? QString()
                                                     : _wiring->snackbars().custom.last().message;
    }
    // Testing lookingUp alone would not do, as it tells nothing about whether a lookup has taken
    // place. This is for delivery orders; the take-away case asks for no fees and does not wait
    // this way.
    void lookedUp() {
        QTRY_VERIFY_WITH_TIMEOUT(_screen->fee().lookupFinished && !_screen->fee().lookingUp, 60000);
        EventLoop::runQueued();
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void cleanup() {
        // The step's opening waits for the step to close: the navigator goes first, so that what
        // is settled is the requests, not the open step.
        _screen = nullptr;
        _hosted.reset();
        if (_wiring) _wiring->settle();
        _wiring.reset();
    }

    void theAddressFindsItsFeeAndTypingReplacesIt() {
        wire();
        // Written without accents, the address must still find São José at 6, and not José at 4,
        // whose name it contains as well.
        open(customer("delivery", "Rua das Flores, 12 - Sao Jose"));
        lookedUp();
        QCOMPARE(_screen->fee().fee, 6.0);
        QCOMPARE(feeInput()->text(), QStringLiteral("6,00"));
        QCOMPARE(text(QStringLiteral("confirmFeeNeighborhood")),
                 QStringLiteral("Bairro: São José"));
        QVERIFY(
            text(QStringLiteral("confirmFeeHintText")).startsWith("Taxa aplicada automaticamente"));
        // 30 + 20, 5 of tax, the fee of 6.
        QCOMPARE(_screen->total(), 61.0);
        QCOMPARE(text(QStringLiteral("confirmFeeValue")), PriceConverter::convertPrice(6));
        QCOMPARE(text(QStringLiteral("confirmTotalValue")), PriceConverter::convertPrice(61));
        QCOMPARE(find<CustomButtonWidget>(QStringLiteral("confirmSend"))->label(),
                 QStringLiteral("Confirmar e Enviar  -  ") + PriceConverter::convertPrice(61));
        // The lines: "3x", the options of the entries, the line's amount.
        auto* first = find<QWidget>(QStringLiteral("confirmItem_0"));
        QVERIFY(first);
        QCOMPARE(first->findChild<QLabel*>(QStringLiteral("confirmItemQuantity"))->text(),
                 QStringLiteral("3x"));
        QCOMPARE(first->findChild<QLabel*>(QStringLiteral("confirmItemPrice"))->text(),
                 PriceConverter::convertPrice(30));
        // The types of the entries are joined with a comma and a space, and an empty one is not
        // left out: Grande and the empty Borda give "Grande, " with its trailing space. The label
        // is found by that text among the labels of the row.
        bool options = false;
        for (QLabel* l : first->findChildren<QLabel*>()) options |= l->text() == "Grande, ";
        QVERIFY(options);

        // A typed fee counts as the operator's own, so the matched neighbourhood is dropped, on
        // the step and in the request.
        typeFee(QStringLiteral("1250"));
        QCOMPARE(feeInput()->text(), QStringLiteral("12,50"));
        QCOMPARE(_screen->fee().fee, 12.5);
        QVERIFY(!visible(QStringLiteral("confirmFeeNeighborhood")));
        QVERIFY(text(QStringLiteral("confirmFeeHintText"))
                    .startsWith("Bairro não encontrado na tabela de taxas."));
        // 50 + 5 + 12.50: the tax stays at 5, so it is taken on the goods and not on the fee.
        QCOMPARE(_screen->total(), 67.5);
        send();
        QTRY_COMPARE(_handedOn.size(), 1);
        const DeliveryOrderRequest& sent = _handedOn.first();
        QCOMPARE(sent.deliveryFee, 12.5);
        QVERIFY(!sent.neighborhood);
        QCOMPARE(sent.customer.customerName, QStringLiteral("Ana Souza"));
        QCOMPARE(sent.customer.paymentMethod, QStringLiteral("credito"));
        QCOMPARE(sent.customer.orderType, QStringLiteral("delivery"));
    }

    void anUnmatchedAddressLeavesTheFeeToTheOperator() {
        wire();
        open(customer("delivery", "Rua Augusta, 500 - Consolação"));
        lookedUp();
        QCOMPARE(lastSnackbar(),
                 QStringLiteral("Bairro não encontrado na tabela de taxas de entrega. Escolha o "
                                "bairro na lista ou informe a taxa manualmente."));
        // No match means a fee of 0 and not a missing one: the total is 50 + 5, the row for the
        // fee is left out, and the hint remains.
        QCOMPARE(_screen->fee().fee, 0.0);
        QCOMPARE(feeInput()->text(), QStringLiteral("0,00"));
        QVERIFY(!visible(QStringLiteral("confirmFeeNeighborhood")));
        QVERIFY(visible(QStringLiteral("confirmFeeHint")));
        QVERIFY(!find<QWidget>(QStringLiteral("confirmFee")));
        QCOMPARE(_screen->total(), 55.0);
    }

    void thePickerOffersTheActiveFees() {
        wire();
        open(customer("delivery", "Av. Paulista, 1000 - Centro"));
        lookedUp();
        // The table's match writes the thousands point, a pick does not.
        QCOMPARE(feeInput()->text(), QStringLiteral("1.234,50"));
        QTest::mouseClick(find<QToolButton>(QStringLiteral("confirmFeePick")), Qt::LeftButton);
        QTRY_VERIFY(find<QWidget>(QStringLiteral("deliveryFeePicker")));
        QStringList offered;
        // The rows are numbered from 0 without gaps, so the loop ends at the first number that has
        // no button.
        for (int i = 0; auto* row = find<QPushButton>(QStringLiteral("deliveryFeePick_%1").arg(i));
             ++i)
            offered << row->findChild<QLabel*>(QStringLiteral("deliveryFeePickName"))->text();
        // Active only, by the lower-case name.
        QCOMPARE(offered, (QStringList{"Bela Vista", "Centro", "José", "São José"}));
        QTest::mouseClick(find<QPushButton>(QStringLiteral("deliveryFeePick_1")), Qt::LeftButton);
        EventLoop::runQueued();
        QTRY_VERIFY(!find<QWidget>(QStringLiteral("deliveryFeePicker")));
        QCOMPARE(_screen->fee().neighborhood.value_or(QString()), QStringLiteral("Centro"));
        QCOMPARE(feeInput()->text(), QStringLiteral("1234,50"));
        // A fee of 0 from the table shows no fee row and is handed on with its neighbourhood.
        QTest::mouseClick(find<QToolButton>(QStringLiteral("confirmFeePick")), Qt::LeftButton);
        QTRY_VERIFY(find<QPushButton>(QStringLiteral("deliveryFeePick_0")));
        QTest::mouseClick(find<QPushButton>(QStringLiteral("deliveryFeePick_0")), Qt::LeftButton);
        EventLoop::runQueued();
        QTRY_COMPARE(_screen->fee().neighborhood.value_or(QString()), QStringLiteral("Bela Vista"));
        QVERIFY(!find<QWidget>(QStringLiteral("confirmFee")));
        send();
        QTRY_COMPARE(_handedOn.size(), 1);
        // The amount alone could not tell a free neighbourhood from an address without a match, as
        // both give 0. The name sets them apart.
        QCOMPARE(_handedOn.first().deliveryFee, 0.0);
        QCOMPARE(_handedOn.first().neighborhood.value_or(QString()), QStringLiteral("Bela Vista"));
    }

    void noActiveFeeOpensNoPicker() {
        wire();
        // Replaces the table before the step opens and asks for it. The one fee left is inactive
        // and counts as none, so a message comes in place of the picker.
        _fees->fees = Json::array({DeliveryFeeBackendDouble::fee(5, "Aclimação", 8, false)});
        open(customer("delivery", "Rua A, 1"));
        lookedUp();
        QTest::mouseClick(find<QToolButton>(QStringLiteral("confirmFeePick")), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbar(), QStringLiteral("Nenhuma taxa de entrega cadastrada ainda."));
        QVERIFY(!find<QWidget>(QStringLiteral("deliveryFeePicker")));
    }

    void aTakeAwayOrderHasNoFee() {
        wire();
        // This address would match São José, so the missing fee card and the missing request show
        // that the order type decides, not the lack of an address.
        OrderCustomerData data = customer("take_away", "Rua das Flores, 12 - Sao Jose");
        data.eatIn = true;
        data.paymentMethod = QStringLiteral("crediario");
        open(data);
        EventLoop::runQueued();
        QVERIFY(!find<QWidget>(QStringLiteral("confirmFeeCard")));
        QVERIFY(_wiring->backend().requestsTo(AppConstants::deliveryFeesUri).isEmpty());
        QCOMPARE(_screen->total(), 55.0);
        QStringList rows;
        for (QLabel* l : find<QWidget>(QStringLiteral("confirmCustomer"))->findChildren<QLabel*>())
            rows << l->text();
        QVERIFY(!rows.contains(QStringLiteral("Rua das Flores, 12 - Sao Jose")));
        QStringList details;
        for (QLabel* l : find<QWidget>(QStringLiteral("confirmDetails"))->findChildren<QLabel*>())
            details << l->text();
        QVERIFY(details.contains(QStringLiteral("Retirada")));
        QVERIFY(details.contains(QStringLiteral("crediario")));
        send();
        QTRY_COMPARE(_handedOn.size(), 1);
        QCOMPARE(_handedOn.first().deliveryFee, 0.0);
        QVERIFY(!_handedOn.first().neighborhood);
        // The eat-in choice must reach the request as a set value; the optional would be empty if
        // it were lost on the way.
        QCOMPARE(_handedOn.first().customer.eatIn, std::optional<bool>(true));
    }

    void theWholeRoadToTheBoard() {
        wire();
        // The answer to the order is held back so that the step can be looked at while the sending
        // is under way.
        _pos->holdPlaceOrder = true;
        open(customer("delivery", "Rua das Flores, 12 - Sao Jose"), true);
        lookedUp();
        auto* button = find<CustomButtonWidget>(QStringLiteral("confirmSend"));
        send();
        QTRY_COMPARE_WITH_TIMEOUT(_wiring->backend().heldCount(), 1, 60000);
        // One confirmation sends one order.
        QVERIFY(!button->isEnabled());
        // This click meets the disabled button, so one placed order is counted after the release.
        send();
        _wiring->backend().releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(find<QWidget>(QStringLiteral("boardStandIn")), 60000);
        QCOMPARE(_pos->placedOrders.size(), 1);
        const Json& sent = _pos->placedOrders.first();
        QCOMPARE(sent["delivery_charge"].get<double>(), 6.0);
        QCOMPARE(json::toQString(sent["matched_neighborhood"]), QStringLiteral("São José"));
        // 50 of goods, 5 of tax and the fee of 6: the amount sent equals the total that the step
        // shows for this address.
        QCOMPARE(sent["order_amount"].get<double>(), 61.0);
        QVERIFY(Get::find<PosController>().cartList().isEmpty());
        // Only the board is left on the stack, so going back cannot return to a step whose order
        // is already placed.
        QCOMPARE(_hosted->navigator().depth(), 1);
    }

    void aRefusedOrderKeepsTheStepOpen() {
        wire();
        _pos->refusePlaceOrder = 500;
        open(customer("delivery", "Rua das Flores, 12 - Sao Jose"), true);
        lookedUp();
        send();
        QTRY_COMPARE_WITH_TIMEOUT(lastSnackbar(), QStringLiteral("Erro ao enviar o pedido"), 60000);
        // A refusal gives the button back and keeps both cart lines, so the same step can send
        // again.
        QTRY_VERIFY(find<CustomButtonWidget>(QStringLiteral("confirmSend"))->isEnabled());
        QCOMPARE(Get::find<PosController>().cartList().size(), 2);
        _pos->refusePlaceOrder.reset();
        send();
        QTRY_VERIFY_WITH_TIMEOUT(find<QWidget>(QStringLiteral("boardStandIn")), 60000);
        // The refused try is not among the placed orders, so the count is 1 after two sends.
        QCOMPARE(_pos->placedOrders.size(), 1);
    }

    void screenshots() {
        for (const bool dark : {false, true}) {
            wire();
            // Set before the step is opened, so that its widgets are built under the theme of this
            // round.
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            OrderCustomerData data = customer("delivery", "Rua das Flores, 12 - Sao Jose");
            data.linkedCustomer =
                CrediarioCliente::fromJson(Json{{"id", 1}, {"nome", "Ana Souza"}});
            data.linkedCustomerId = 1;
            open(data);
            lookedUp();
            QTest::qWait(30);
            QVERIFY(Screenshot::save(_hosted->host(),
                                     QStringLiteral("delivery_confirm_matched_") + mode));
            // 750 reads 7,50 and replaces the matched 6,00 for the second picture.
            typeFee(QStringLiteral("750"));
            QTest::qWait(30);
            QVERIFY(Screenshot::save(_hosted->host(),
                                     QStringLiteral("delivery_confirm_typed_") + mode));
            QTest::mouseClick(find<QToolButton>(QStringLiteral("confirmFeePick")), Qt::LeftButton);
            QTRY_VERIFY(find<QPushButton>(QStringLiteral("deliveryFeePick_0")));
            QTest::qWait(200);
            QVERIFY(
                Screenshot::save(_hosted->host(), QStringLiteral("delivery_fee_picker_") + mode));
            Navigation::back();
            EventLoop::runQueued();
            // open() waits only until _screen is set. Left pointing at the first step, it would
            // end that wait at once, and lookedUp() could read the fee of the wrong step.
            _screen = nullptr;
            open(customer("delivery", "Rua Augusta, 500 - Consolação"));
            lookedUp();
            QTest::qWait(30);
            QVERIFY(Screenshot::save(_hosted->host(),
                                     QStringLiteral("delivery_confirm_unmatched_") + mode));
            // QtTest calls cleanup() only after the whole function, but the next round needs the
            // old wiring gone. The later call finds null pointers and has nothing left to take
            // down.
            cleanup();
        }
        // The theme belongs to the application and outlives the case, so the light one from
        // initTestCase() is put back.
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
};

}  // namespace OrderConfirmationScreenTest

QTEST_MAIN(OrderConfirmationScreenTest::TestOrderConfirmationScreen)
#include "tst_order_confirmation_screen.moc"
