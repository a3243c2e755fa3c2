/*
 * Drives the order details action area from the outside: mouse input goes in, and the checks read
 * the widgets shown, the route reached and the requests recorded by the fixture. A test configures
 * the fixture, opens the page through openArea, then slides or clicks and answers whatever dialog
 * or sheet comes up. Configuration, picker files and scripted replies are set before the step that
 * needs them, because that step reads them as it runs. The fixture in _f is rebuilt for each data
 * row, so request counts and printed tickets start afresh. Results of asynchronous steps are
 * awaited with the QTRY macros, and checks that nothing more happened come after settle().
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/input_dialog_widget.h"
#include "features/order/helpers/delivery_checkout.h"
#include "features/order/widgets/camera_button_sheet_widget.h"
#include "features/order/widgets/collect_money_delivery_sheet_widget.h"
#include "features/order/widgets/dialog_image_widget.h"
#include "features/order/widgets/order_action_fixture.h"
#include "features/order/widgets/order_details_action_area.h"
#include "features/order/widgets/slider_button_widget.h"
#include "features/order/widgets/verify_delivery_sheet_widget.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "util/json.h"

namespace OrderDetailsActionsTest {

namespace {

// The payment sheet as the order screens reach it: the orders it was opened for.
class RecordingCheckout final : public DeliveryCheckout {
public:
    // Completes at once without opening a sheet and answers false, so the test sees only what was
    // handed over. An order with no id is recorded as 0 and one with no status as a null string,
    // which keeps the call visible in both lists.
    QCoro::Task<bool> showOrderPaymentSheetForDelivery(OrderModel order) override {
        opened.append(order.id.value_or(0));
        statuses.append(order.orderStatus ? order.orderStatus->text() : QString());
        co_return false;
    }
    // Both lists grow by one entry per call, so the same index in opened and statuses describes
    // the same order.
    QList<qint64> opened;
    QStringList statuses;
};

// Shared by the registration, the navigation and the checks that the screen stayed open, so the
// three cannot drift apart.
const QString actionsPage = QStringLiteral("/order-details");

// Takes the order by value, so the caller's copy keeps its own type.
Json withType(Json order, const char* type) {
    order["order_type"] = type;
    return order;
}

}  // namespace

// The action area of the order details against the double: what it offers, and what each step
// opens and sends, driven with the mouse through the real navigator.
class TestOrderDetailsActions : public QObject {
    Q_OBJECT

    std::unique_ptr<OrderActionFixture> _f;
    // Lives as long as the test object, not the fixture, so the photo's path stays valid while a
    // fixture is replaced between rows.
    QTemporaryDir _photos;

    // The details page with the area at its bottom, over the dashboard.
    OrderDetailsActionArea* openArea(const Json& order) {
        // The order is selected first because the area is constructed from orderScreenDeps() alone
        // and is not handed an order.
        _f->select(order);
        RouteHelper::registerRoute(actionsPage, [](const RouteParams&, const QVariant&) {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("actionsPage"));
            page->setProperty("themeRole", QStringLiteral("scaffold"));
            page->setAttribute(Qt::WA_StyledBackground);
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(20, 20, 20, 20);
            column->addStretch();
            // Adding the area to the layout makes it a child of the page, which is what lets
            // area() find it with findChild.
            column->addWidget(new OrderDetailsActionArea(orderScreenDeps()));
            return page;
        });
        _f->navigator->toNamed(actionsPage);
        // Lets the queued work of the navigation run before the lookup. The result can be null, so
        // callers wrap openArea in QVERIFY.
        EventLoop::runQueued();
        return area();
    }
    // Looks the area up afresh on each call, so it follows the navigator. It gives null once a
    // page without an area is current, for instance after a step has returned to the dashboard.
    OrderDetailsActionArea* area() const {
        QWidget* page = _f->host->currentPage();
        return page ? page->findChild<OrderDetailsActionArea*>() : nullptr;
    }
    // Needs the details page to be current, since area() is dereferenced. Visibility is asked
    // relative to the area, so a slider that is present but hidden is passed over; null means the
    // present action is not a slide.
    SliderButtonWidget* slider() const {
        for (auto* s : area()->findChildren<SliderButtonWidget*>())
            if (s->isVisibleTo(area())) return s;
        return nullptr;
    }
    // Finds the first visible widget with this object name that is also a T. A widget with the
    // right name but another class gives null, so the type argument is part of the check.
    template <class T>
    T* visibleIn(const char* name) const {
        for (auto* w : area()->findChildren<T*>(QLatin1String(name)))
            if (w->isVisibleTo(area())) return w;
        return nullptr;
    }
    // Drags the knob to the end of the track with the mouse.
    void slideAll() {
        // QVERIFY leaves the function with a plain return, which is why the helpers that use it
        // return void.
        SliderButtonWidget* s = slider();
        QVERIFY(s);
        // The drag starts at the knob's centre and covers exactly its travel: a knob centred at x
        // 30 with a travel of 200 is released at x 230.
        const QPoint start = s->knobRect().center();
        const QPoint end = start + QPoint(s->travel(), 0);
        QTest::mousePress(s, Qt::LeftButton, {}, start);
        // Built by hand so that the event carries the left button as held while no button is
        // reported as its cause, which is how Qt describes a move during a drag. sendEvent
        // delivers it synchronously, so it arrives between the press and the release.
        QMouseEvent move(QEvent::MouseMove, end, s->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(s, &move);
        QTest::mouseRelease(s, Qt::LeftButton, {}, end);
    }
    // Checks the depth as well as the route: the initial route on top of a deeper stack would not
    // count as having closed the details screen.
    bool onDashboardOnly() const {
        return _f->navigator->depth() == 1 && _f->navigator->currentRoute() == RouteHelper::initial;
    }
    void shoot(const QString& name) {
        QVERIFY(Screenshot::saveLightAndDark(*_f->host, name,
                                             Screenshot::withAccent(TestTheme::orangeAccent)));
    }
    // Writes a small plain picture that the picker double can hand out. The name is fixed, so a
    // later call overwrites the same file and returns the same path.
    QString photoFile() {
        const QString file = _photos.path() + QStringLiteral("/entrega.png");
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(QColor(0x8D, 0x6E, 0x63));
        image.save(file);
        return file;
    }
    // The photo dialog's tile, then the camera.
    void takeOnePhoto() {
        // Expects the photo dialog to be on its way and imagePicker().nextFile to be set already.
        // Each click waits for its target to exist, and the last wait ends only when both the
        // dialog and the camera sheet are gone, so the caller can go on with the panel beneath.
        QTRY_VERIFY(_f->top<DialogImageWidget>());
        QTest::mouseClick(_f->top<DialogImageWidget>()->cameraTile(), Qt::LeftButton);
        QTRY_VERIFY(_f->top<CameraButtonSheetWidget>());
        QTest::mouseClick(_f->top<CameraButtonSheetWidget>()->cameraChoice(), Qt::LeftButton);
        QTRY_VERIFY(!_f->top<DialogImageWidget>() && !_f->top<CameraButtonSheetWidget>());
    }

private Q_SLOTS:
    // Qt Test runs this once, before the first test; what a single row needs belongs in init().
    void initTestCase() {
        OrderActionFixture::setUpProcess();
        QVERIFY(_photos.isValid());
    }
    // Runs before each data row. It starts with code verification and photos both off; a test that
    // needs them calls configure again before it opens the area.
    void init() {
        _f = std::make_unique<OrderActionFixture>();
        QVERIFY(_f->ready());
        // Mouse input and screenshots need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(_f->host));
        _f->configure(false, false);
    }
    // Qt Test calls this after a failed row too, so a failure does not leave its fixture to the
    // next row.
    void cleanup() { _f.reset(); }

    // One row per kind of action. The last row names no widget, which the test takes to mean that
    // no action is expected.
    void theAreaShowsTheOrdersAction_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("canceledByRestaurant");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shot");
        QTest::newRow("cancel and confirm") << "pending"
                                            << "take_away" << true << "confirmOrder"
                                            << "Confirmar"
                                            << "order_action_cancel_confirm";
        QTest::newRow("slide") << "processing"
                               << "delivery" << false << "sliderButton"
                               << "Deslize para Pronto p/ Entrega"
                               << "order_action_slide";
        QTest::newRow("finalize") << "delivered"
                                  << "delivery" << false << "finalizeOrder"
                                  << "Finalizar pedido"
                                  << "order_action_finalize";
        QTest::newRow("revert") << "finalized"
                                << "delivery" << false << "revertToDelivered"
                                << "Reverter para Entregue"
                                << "order_action_revert";
        QTest::newRow("on the way") << "picked_up"
                                    << "delivery" << false << "foodOnTheWay"
                                    << "O pedido está a caminho"
                                    << "order_action_on_the_way";
        QTest::newRow("nothing") << "canceled"
                                 << "delivery" << true << QString() << QString() << QString();
    }
    void theAreaShowsTheOrdersAction() {
        QFETCH(QString, status);
        QFETCH(QString, type);
        QFETCH(bool, canceledByRestaurant);
        QFETCH(QString, widget);
        QFETCH(QString, text);
        QFETCH(QString, shot);
        // The third argument decides what a pending order offers: with it on, the confirm and
        // cancel buttons; with it off, the slide.
        _f->configure(false, false, canceledByRestaurant);
        // The order starts as a pending delivery and the row's status and type are written over
        // it, so the rest of the data is the same in every row.
        Json order = OrderActionData::deliveryOrder(1001, "pending", "cash_on_delivery");
        order["order_status"] = status.toStdString();
        order["order_type"] = type.toStdString();
        QVERIFY(openArea(order));
        if (widget.isEmpty()) {
            QCOMPARE(area()->shownAction().kind, OrderActionKind::none);
            QVERIFY(area()->findChildren<QAbstractButton*>().isEmpty() ||
                    !visibleIn<QWidget>("confirmOrder"));
            return;
        }
        QWidget* shown = visibleIn<QWidget>(qPrintable(widget));
        QVERIFY2(shown, qPrintable(widget));
        // The action's text sits in a different place for each kind of widget: a button's own
        // text, the slider's label, or a label inside a plain container. The casts pick the right
        // one, so one text column serves all rows.
        if (auto* button = qobject_cast<QAbstractButton*>(shown))
            QCOMPARE(button->text(), text);
        else if (auto* s = qobject_cast<SliderButtonWidget*>(shown))
            QCOMPARE(s->label(), text);
        else
            QCOMPARE(shown->findChild<QLabel*>()->text(), text);
        // Confirming is offered together with cancelling, so this row must show the second button
        // too.
        if (widget == QLatin1String("confirmOrder")) {
            auto* cancel = visibleIn<QPushButton>("cancelOrder");
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("Cancelar"));
        }
        shoot(shot);
    }

    // Every way to "delivered" from the slide: which sheets open, in order, and that
    // "delivered" goes out once.
    void theDeliveryStepOpensItsSheets_data() {
        // The table states the rule for the sheets: verification adds the code, cash adds the
        // money sheet, and a photo is asked for only when one of those follows. Thus digital
        // payment with photos on but no code opens nothing, while cash with both switches on goes
        // photo, code, money. The dashboard column is true for the rows that open a sheet.
        QTest::addColumn<QString>("payment");
        QTest::addColumn<bool>("verification");
        QTest::addColumn<bool>("photos");
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<bool>("dashboard");
        const QStringList none;
        QTest::newRow("digital, nothing asked")
            << "digital_payment" << false << false << none << false;
        QTest::newRow("digital, photos only")
            << "digital_payment" << false << true << none << false;
        QTest::newRow("cash") << "cash_on_delivery" << false << false << QStringList{"money"}
                              << true;
        QTest::newRow("cash, photos")
            << "cash_on_delivery" << false << true << QStringList{"photo", "money"} << true;
        QTest::newRow("digital, code")
            << "digital_payment" << true << false << QStringList{"code"} << true;
        QTest::newRow("digital, code, photos")
            << "digital_payment" << true << true << QStringList{"photo", "code"} << true;
        QTest::newRow("cash, code")
            << "cash_on_delivery" << true << false << QStringList{"code", "money"} << true;
        QTest::newRow("cash, code, photos")
            << "cash_on_delivery" << true << true << QStringList{"photo", "code", "money"} << true;
    }
    // Walks the sheets in the row's order, each branch finishing its own sheet before the next is
    // awaited. For "cash, code, photos" that is the photo and the complete button, then the code,
    // then the money sheet, and only then a single "delivered".
    void theDeliveryStepOpensItsSheets() {
        QFETCH(QString, payment);
        QFETCH(bool, verification);
        QFETCH(bool, photos);
        QFETCH(QStringList, sheets);
        QFETCH(bool, dashboard);
        _f->configure(verification, photos);
        // Set before the slide, since the photo dialog may be the first thing the slide opens.
        _f->wiring().imagePicker().nextFile = photoFile();
        QVERIFY(openArea(OrderActionData::deliveryOrder(1001, "handover", qPrintable(payment))));
        QCOMPARE(slider()->label(), QStringLiteral("Deslize para Entregue"));
        slideAll();
        for (const QString& sheet : sheets) {
            if (sheet == QLatin1String("photo")) {
                takeOnePhoto();
                // With a photo taken the area turns from the slide into the photo panel. Nothing
                // may have been sent at this point: the delivery goes on only when the complete
                // button is clicked.
                QTRY_VERIFY(area()->showsPhotoPanel());
                QCOMPARE(area()->shownAction().kind, OrderActionKind::completeDelivery);
                QCOMPARE(_f->statusesSent(), QStringList());
                auto* complete = visibleIn<CustomButtonWidget>("completeDelivery");
                QVERIFY(complete);
                QCOMPARE(complete->label(), QStringLiteral("Concluir entrega"));
                QTest::mouseClick(complete, Qt::LeftButton);
            } else if (sheet == QLatin1String("code")) {
                QTRY_VERIFY(_f->top<VerifyDeliverySheetWidget>());
                // The code went to the customer as the sheet opened.
                QTRY_COMPARE(_f->backend().requestCount(OrderActionPaths::sendCode), 1);
                auto* code = _f->top<VerifyDeliverySheetWidget>();
                // The same digits are looked for in the "otp" field of the status request below.
                QTest::keyClicks(code->codeField(), QStringLiteral("4821"));
                QTest::mouseClick(code->button(), Qt::LeftButton);
                QTRY_VERIFY(!_f->top<VerifyDeliverySheetWidget>());
            } else {
                QTRY_VERIFY(_f->top<CollectMoneyDeliverySheetWidget>());
                auto* money = _f->top<CollectMoneyDeliverySheetWidget>();
                auto* value = money->findChild<QLabel*>(QStringLiteral("orderAmountValue"));
                QVERIFY(value);
                // The expected amount goes through the same converter as the label, so the check
                // does not depend on how prices are written. The 89.8 belongs to the data of
                // deliveryOrder and must change with it.
                QCOMPARE(value->text(), PriceConverter::convertPrice(89.8));
                // After the code the money sheet cannot be dismissed by a tap outside.
                QCOMPARE(money->property("barrierDismissible").toBool(), !verification);
                QTest::mouseClick(money->button(), Qt::LeftButton);
            }
        }
        // Checked twice on purpose. The first check waits for "delivered" to arrive; the second,
        // after settle(), would catch a repeated request that came later.
        QTRY_COMPARE(_f->statusesSent(), QStringList{QStringLiteral("delivered")});
        // The rows without sheets make no claim about which page they end on.
        if (dashboard) QTRY_VERIFY(onDashboardOnly());
        QVERIFY(_f->wiring().settle());
        QCOMPARE(_f->statusesSent(), QStringList{QStringLiteral("delivered")});
        // Also guards against the code being requested a second time, or at all when verification
        // is off.
        QCOMPARE(_f->backend().requestCount(OrderActionPaths::sendCode), verification ? 1 : 0);
        // first() needs a recorded request, which the status checks above have established.
        const RecordedRequest sent =
            _f->backend().requestsTo(OrderActionPaths::updateStatus).first();
        // The photo travels with the status change itself, as one multipart part per picture.
        QCOMPARE(sent.partsNamed(QStringLiteral("order_proof[]")).size(),
                 sheets.contains(QStringLiteral("photo")) ? 1 : 0);
        if (verification) QCOMPARE(sent.formField(QStringLiteral("otp")), QStringLiteral("4821"));
    }

    // Fills the panel to its limit, then removes one photo. The first comes from the camera and
    // the others from the gallery, so both choices of the sheet are used.
    void thePhotoPanelOffersUpToFivePhotos() {
        _f->configure(false, true);
        QVERIFY(openArea(OrderActionData::deliveryOrder(1001, "handover", "cash_on_delivery")));
        _f->wiring().imagePicker().nextFile = photoFile();
        slideAll();
        takeOnePhoto();
        QTRY_VERIFY(area()->showsPhotoPanel());
        QTRY_VERIFY(visibleIn<QWidget>("proofCameraTile"));
        shoot(QStringLiteral("order_action_complete_delivery"));
        // Starts at 1 because one photo is already there. With a limit of five the loop runs four
        // times, and the count after round i is i + 1: two after the first, five after the last.
        // Waiting for the count keeps the next click from coming before the photo has been added.
        for (int i = 1; i < OrderDetailsActionArea::maxProofPhotos; ++i) {
            QTest::mouseClick(visibleIn<QPushButton>("proofCameraTile"), Qt::LeftButton);
            QTRY_VERIFY(_f->top<CameraButtonSheetWidget>());
            QTest::mouseClick(_f->top<CameraButtonSheetWidget>()->galleryChoice(), Qt::LeftButton);
            QTRY_COMPARE(int(_f->orders().proofPhotos().size()), i + 1);
        }
        // The tile is offered only while there is room: it goes at five photos and returns when
        // removing one leaves four.
        QTRY_VERIFY(!visibleIn<QWidget>("proofCameraTile"));
        QTest::mouseClick(visibleIn<QPushButton>("removeProofPhoto"), Qt::LeftButton);
        QTRY_COMPARE(int(_f->orders().proofPhotos().size()), 4);
        QTRY_VERIFY(visibleIn<QWidget>("proofCameraTile"));
        // Collecting and removing photos must not change the order's status.
        QVERIFY(_f->statusesSent().isEmpty());
    }

    // Each order type has its own print switch. The second row turns on only the switch of the
    // other type and expects no ticket. The failing printer still counts 1, because the attempt is
    // what is recorded.
    void aProcessingTimeSendsProcessingAndPrintsTheKitchenTickets_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("retirada");
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<bool>("printFails");
        QTest::addColumn<int>("printed");
        QTest::newRow("take-away, its switch on") << "take_away" << true << false << false << 1;
        QTest::newRow("take-away, only the other switch")
            << "take_away" << false << true << false << 0;
        QTest::newRow("delivery, its switch on") << "delivery" << false << true << false << 1;
        QTest::newRow("a printer that fails") << "delivery" << false << true << true << 1;
    }
    void aProcessingTimeSendsProcessingAndPrintsTheKitchenTickets() {
        QFETCH(QString, type);
        QFETCH(bool, retirada);
        QFETCH(bool, delivery);
        QFETCH(bool, printFails);
        QFETCH(int, printed);
        // The switches are set before the area opens, well ahead of the printing that reads them.
        _f->printing().retirada = retirada;
        _f->printing().delivery = delivery;
        _f->printing().fails = printFails;
        Json order = OrderActionData::deliveryOrder(1002, "confirmed", "digital_payment");
        QVERIFY(openArea(withType(order, qPrintable(type))));
        QCOMPARE(slider()->label(), QStringLiteral("Deslize para Em preparo"));
        slideAll();
        QTRY_VERIFY(_f->top<InputDialogWidget>());
        auto* dialog = _f->top<InputDialogWidget>();
        // A blank time is refused and the dialog stays.
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        // Compared without waiting: the refusal has to happen within the click itself.
        QCOMPARE(_f->wiring().snackbars().custom.last().message,
                 QStringLiteral("Informe o tempo de preparo"));
        // Compares the pointer, so a dialog that was closed and opened again would not pass.
        QCOMPARE(_f->top<InputDialogWidget>(), dialog);
        auto* field = dialog->input()->findChild<QLineEdit*>();
        QVERIFY(field);
        // The blanks around the number are deliberate: the request below must carry "25", not " 25
        // ".
        QTest::keyClicks(field, QStringLiteral(" 25 "));
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(_f->statusesSent(), QStringList{QStringLiteral("processing")});
        const RecordedRequest sent =
            _f->backend().requestsTo(OrderActionPaths::updateStatus).first();
        QCOMPARE(sent.formField(QStringLiteral("processing_time")), QStringLiteral("25"));
        // A successful change reloads the profile once; the failing step in the next test must
        // not.
        QTRY_COMPARE(_f->backend().requestCount(OrderActionPaths::profile), 1);
        QTRY_COMPARE(int(_f->printing().prints.size()), printed);
        // Whatever was printed must leave out the default printer. For the row that prints nothing
        // the loop has no rounds, and the count above is the check.
        for (const OrderPrintOptions& p : _f->printing().prints) {
            QVERIFY(p.skipDefaultPrinter);
            QVERIFY(!p.defaultPrinterOnly);
            QVERIFY(!p.isCancelled);
        }
        // The change closes the details screen when its request ends.
        QTRY_VERIFY(onDashboardOnly());
    }

    // The print switch is on and the time is valid, so the refused request is the only reason left
    // for no ticket and no reload. The screen closes all the same.
    void aFailedProcessingStepNeitherReloadsNorPrints() {
        _f->printing().delivery = true;
        // Scripted before the area opens, so the reply is in place when the slide leads to the
        // request. statusesSent() still lists "processing", as it counts what was sent, not what
        // was accepted.
        _f->backend().respond("POST", OrderActionPaths::updateStatus,
                              ScriptedResponse::json(403, {{"errors", Json::array()}}));
        QVERIFY(openArea(OrderActionData::deliveryOrder(1002, "confirmed", "digital_payment")));
        slideAll();
        QTRY_VERIFY(_f->top<InputDialogWidget>());
        QTest::keyClicks(_f->top<InputDialogWidget>()->input()->findChild<QLineEdit*>(),
                         QStringLiteral("25"));
        QTest::mouseClick(_f->top<InputDialogWidget>()->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(_f->statusesSent(), QStringList{QStringLiteral("processing")});
        QTRY_VERIFY(onDashboardOnly());
        // The two checks below are for things that must not happen, so they mean something only
        // once no work is pending.
        QVERIFY(_f->wiring().settle());
        QCOMPARE(_f->backend().requestCount(OrderActionPaths::profile), 0);
        QVERIFY(_f->printing().prints.isEmpty());
    }

    // The confirmation of a new order, from the slide or the confirm button: "yes" sends
    // "confirmed" and closes the dialog and the screen; "no" sends nothing.
    void aNewOrderIsConfirmedAfterTheQuestion_data() {
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("yes");
        QTest::newRow("slide, yes") << false << true;
        QTest::newRow("slide, no") << false << false;
        QTest::newRow("confirm button, yes") << true << true;
    }
    void aNewOrderIsConfirmedAfterTheQuestion() {
        QFETCH(bool, button);
        QFETCH(bool, yes);
        // Passing the row's button flag as the third argument makes the area offer the confirm
        // button or the slide, matching the input used below.
        _f->configure(false, false, button);
        QVERIFY(openArea(OrderActionData::deliveryOrder(1001, "pending", "digital_payment")));
        if (button)
            QTest::mouseClick(visibleIn<CustomButtonWidget>("confirmOrder"), Qt::LeftButton);
        else
            slideAll();
        QTRY_VERIFY(_f->top<ConfirmationDialogWidget>());
        auto* dialog = _f->top<ConfirmationDialogWidget>();
        // A tap outside must not count as an answer; the question is settled with one of its
        // buttons.
        QCOMPARE(dialog->property("barrierDismissible"), QVariant(false));
        QCOMPARE(dialog->rightButton()->label(), QStringLiteral("Sim"));
        if (!yes) {
            QTest::mouseClick(dialog->leftButton(), Qt::LeftButton);
            QTRY_VERIFY(!_f->top<ConfirmationDialogWidget>());
            // Waits out anything the "no" might have started before checking that nothing was sent
            // and the details screen is still open.
            QVERIFY(_f->wiring().settle());
            QVERIFY(_f->statusesSent().isEmpty());
            QCOMPARE(_f->navigator->currentRoute(), actionsPage);
            return;
        }
        QTest::mouseClick(dialog->rightButton(), Qt::LeftButton);
        QTRY_COMPARE(_f->statusesSent(), QStringList{QStringLiteral("confirmed")});
        QTRY_VERIFY(onDashboardOnly());
        QTRY_COMPARE(_f->backend().requestCount(OrderActionPaths::profile), 1);
    }

    // This step asks nothing: the slide alone sends "handover" and closes the screen, with no
    // dialog to answer in between.
    void aReadyOrderSlidesToHandover() {
        QVERIFY(openArea(OrderActionData::deliveryOrder(1003, "processing", "digital_payment")));
        slideAll();
        QTRY_COMPARE(_f->statusesSent(), QStringList{QStringLiteral("handover")});
        QTRY_VERIFY(onDashboardOnly());
    }

    // The finalisation is the payment sheet's: the order goes to it as the area shows it.
    void theCheckoutOpensThePaymentSheet_data() {
        // Two ways into the same checkout. A take-away order at "handover" slides straight to
        // finalized, whereas a delivery order at that status slides to delivered and is finalized
        // later with a button.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::newRow("take-away slid to finalized") << "handover"
                                                     << "take_away";
        QTest::newRow("finalize a delivered order") << "delivered"
                                                    << "delivery";
    }
    void theCheckoutOpensThePaymentSheet() {
        QFETCH(QString, status);
        QFETCH(QString, type);
        auto checkout = std::make_shared<RecordingCheckout>();
        // Registered before the area opens, so a lookup made from the area finds the recorder. The
        // test keeps its own shared pointer to read the records afterwards.
        Get::put<DeliveryCheckout>(checkout);
        Json order = OrderActionData::deliveryOrder(1004, "handover", "cash_on_delivery");
        order["order_status"] = status.toStdString();
        QVERIFY(openArea(withType(order, qPrintable(type))));
        if (status == QLatin1String("handover")) {
            QCOMPARE(slider()->label(), QStringLiteral("Deslize para Finalizado"));
            slideAll();
        } else {
            QTest::mouseClick(visibleIn<CustomButtonWidget>("finalizeOrder"), Qt::LeftButton);
        }
        // Compares the whole list, so a sheet opened twice would fail as well as one opened for
        // another order.
        QTRY_COMPARE(checkout->opened, QList<qint64>{1004});
        // The order must arrive with the status it had on screen, not already marked as finalized;
        // no status request may have gone out either.
        QCOMPARE(checkout->statuses.first(), status);
        QVERIFY(_f->statusesSent().isEmpty());
    }

    void aFinalizedOrderRevertsToDeliveredInPlace_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Unlike the steps that close the details screen, this one stays on it: after "yes" the same
    // route is current and the area offers finalizing again.
    void aFinalizedOrderRevertsToDeliveredInPlace() {
        QFETCH(bool, yes);
        QVERIFY(openArea(OrderActionData::deliveryOrder(1005, "finalized", "cash_on_delivery")));
        QTest::mouseClick(visibleIn<QPushButton>("revertToDelivered"), Qt::LeftButton);
        QTRY_VERIFY(_f->top<ConfirmationDialogWidget>());
        auto* dialog = _f->top<ConfirmationDialogWidget>();
        const QList<QLabel*> description = dialog->findChildren<QLabel*>();
        // The dialog holds several labels and the description is not looked up by name, so one
        // label with exactly this text is enough.
        bool found = false;
        for (auto* l : description)
            found = found || l->text() == QStringLiteral(
                                              "O pedido voltará para \"Entregue\" e "
                                              "poderá ser finalizado novamente.");
        QVERIFY(found);
        shoot(QStringLiteral("order_action_revert_question"));
        // The casts give both branches of the conditional the same pointer type.
        QTest::mouseClick(yes ? static_cast<QAbstractButton*>(dialog->rightButton())
                              : static_cast<QAbstractButton*>(dialog->leftButton()),
                          Qt::LeftButton);
        QTRY_VERIFY(!_f->top<ConfirmationDialogWidget>());
        if (!yes) {
            // After "no", pending work is let finish first, so an unwanted request would show up
            // in the check.
            QVERIFY(_f->wiring().settle());
            QVERIFY(_f->statusesSent().isEmpty());
            return;
        }
        QTRY_COMPARE(_f->statusesSent(), QStringList{QStringLiteral("delivered")});
        // The new action is awaited, since the area changes only after the status request has gone
        // out. area() is asked again on each try, so a rebuilt area would be found too.
        QTRY_COMPARE(area()->shownAction().kind, OrderActionKind::finalizeOrder);
        QCOMPARE(_f->navigator->currentRoute(), actionsPage);
    }
};

}  // namespace OrderDetailsActionsTest

// Supplies main() with the application object that widgets need and runs the slots above. The moc
// include after it is required because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(OrderDetailsActionsTest::TestOrderDetailsActions)
#include "tst_order_details_actions.moc"
