/*
 * Drives the delivery sheets, the photo dialog and the slide control through real key and mouse
 * events, then checks both the widgets and the requests recorded by the fixture's backend double.
 * The sheet tests share one path: script an answer, start show() as a task, fetch the open view
 * with top(), act on it, and wait for the task to end before reading its result. The fixture is
 * rebuilt around every test and data row, so request counts and sent statuses start afresh. Held
 * or delayed answers keep a request open long enough for its loading state to be seen.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/widgets/custom_button_widget.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/order/widgets/available_delivery_man_bottom_sheet_widget.h"
#include "features/order/widgets/camera_button_sheet_widget.h"
#include "features/order/widgets/collect_money_delivery_sheet_widget.h"
#include "features/order/widgets/dialog_image_widget.h"
#include "features/order/widgets/order_action_fixture.h"
#include "features/order/widgets/slider_button_widget.h"
#include "features/order/widgets/verify_delivery_sheet_widget.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "support/test_waits.h"
#include "util/json.h"

namespace DeliverySheetsTest {

namespace {

// Tests compare the current route with this name to show that a view closed without taking the
// order page along.
const QString sheetsOrderPage = QStringLiteral("/order-details");

// The order of the two rows matters to the tests: row 0 is id 3 and row 1 is id 4. A tap on the
// second row button must therefore send delivery man 4, and at(1) picks the same man for a shorter
// list.
Json freeMen() {
    return Json::array({{{"id", 3},
                         {"name", "Rui Alves"},
                         {"image", "rui.png"},
                         {"current_orders", 1},
                         {"distance", "1.2 km"}},
                        {{"id", 4},
                         {"name", "Paula Nunes"},
                         {"image", "paula.png"},
                         {"current_orders", 0},
                         {"distance", "2.8 km"}}});
}

}  // namespace

// The hand-over sheets and the slide control against the double, through the real navigator.
class TestDeliverySheets : public QObject {
    Q_OBJECT

    std::unique_ptr<OrderActionFixture> _f;

    // The details page stands over the dashboard, as when a sheet is opened from it.
    void openOrderPage() {
        RouteHelper::registerRoute(sheetsOrderPage, [](const RouteParams&, const QVariant&) {
            auto* page = new QWidget;
            page->setProperty("themeRole", QStringLiteral("scaffold"));
            page->setAttribute(Qt::WA_StyledBackground);
            return page;
        });
        _f->navigator->toNamed(sheetsOrderPage);
        // Depth 2 is the dashboard plus this page. Later checks build on it: depth 1 means the
        // page has been left, depth 2 that it still stands. A failure here returns from this
        // helper alone, but Qt Test then skips the test body because init() has failed.
        QCOMPARE(_f->navigator->depth(), 2);
    }
    // Both halves are needed: the depth shows that nothing is stacked above the first page, and
    // the route that this page is the dashboard.
    bool onDashboardOnly() const {
        return _f->navigator->depth() == 1 && _f->navigator->currentRoute() == RouteHelper::initial;
    }
    // The window with `widget` on it, which must be there.
    void shoot(QWidget* widget, const QString& name) {
        // QVERIFY returns from shoot() and not from its caller. The test is marked as failed but
        // runs on after the call, so a caller that uses the widget again has to check the pointer
        // itself.
        QVERIFY(widget);
        QVERIFY(Screenshot::saveLightAndDark(*_f->host, name,
                                             Screenshot::withAccent(TestTheme::orangeAccent)));
    }

private Q_SLOTS:
    void initTestCase() { OrderActionFixture::setUpProcess(); }
    // Qt Test calls this before every test function and again for every data row. The order
    // selected here has id 1001, the same id the tests hand to the sheets and look for in the
    // requests.
    void init() {
        _f = std::make_unique<OrderActionFixture>();
        QVERIFY(_f->ready());
        QVERIFY(QTest::qWaitForWindowExposed(_f->host));
        _f->configure(true, false);
        _f->select(OrderActionData::deliveryOrder(1001, "handover", "cash_on_delivery"));
        openOrderPage();
    }
    // This runs even when a check has returned early from a test. The test's locals, its task
    // handles among them, are already destroyed by then, so they never outlive the fixture they
    // were started with.
    void cleanup() { _f.reset(); }

    void theCodeNeedsExactlyFourDigits() {
        // An old code is planted first. Without it, the check for an empty code after opening
        // would pass even if the sheet never cleared anything.
        _f->orders().setOtp(QStringLiteral("9999"));
        auto shown = startTask(VerifyDeliverySheetWidget::show(_f->deps(), 1001, true, false));
        auto* sheet = _f->top<VerifyDeliverySheetWidget>();
        QVERIFY(sheet);
        // Each opening starts with an empty code.
        QCOMPARE(_f->orders().otp(), QString());
        QVERIFY(sheet->codeField());
        QCOMPARE(sheet->button()->label(), QStringLiteral("Verificar"));
        QVERIFY(!sheet->button()->isEnabled());
        sheet->codeField()->setFocus();
        // The letter is dropped, so "12a3" leaves "123", one digit short, and the button stays
        // disabled. The "4" below completes the code and enables it; the "5" after that finds the
        // field full and changes nothing.
        QTest::keyClicks(sheet->codeField(), QStringLiteral("12a3"));
        QCOMPARE(sheet->codeField()->text(), QStringLiteral("123"));
        QVERIFY(!sheet->button()->isEnabled());
        QTest::keyClicks(sheet->codeField(), QStringLiteral("4"));
        QVERIFY(sheet->button()->isEnabled());
        QTest::keyClicks(sheet->codeField(), QStringLiteral("5"));
        QCOMPARE(sheet->codeField()->text(), QStringLiteral("1234"));
        QCOMPARE(_f->orders().otp(), QStringLiteral("1234"));
        // The picture should show the sheet at rest, so the test waits for its opening animation
        // to end.
        QTRY_VERIFY(EventLoop::animationsStopped(*sheet));
        shoot(sheet, QStringLiteral("verify_delivery_sheet"));
        // Closing the view from outside still finishes the show() task, with a false result. No
        // status may be sent, although a complete code was in the field.
        _f->navigator->closeView(sheet);
        QVERIFY(shown.wait());
        QVERIFY(!shown.result());
        QVERIFY(_f->statusesSent().isEmpty());
    }

    // A right code without cash lands on the dashboard; a wrong one shows the server's message
    // and leaves the program where it was, the sheet gone.
    void theCodeSetsTheOrderDelivered_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<bool>("dashboard");
        QTest::newRow("right code") << 200 << false << true;
        // The order is set delivered in this row too, but the order page stays because the money
        // step is still to come.
        QTest::newRow("right code, money to collect") << 200 << true << false;
        QTest::newRow("wrong code") << 403 << false << false;
    }
    void theCodeSetsTheOrderDelivered() {
        QFETCH(int, status);
        QFETCH(bool, cash);
        QFETCH(bool, dashboard);
        // Just the failing row scripts an answer; the rows with 200 use what the double replies by
        // itself.
        if (status != 200)
            _f->backend().respond(
                "POST", OrderActionPaths::updateStatus,
                ScriptedResponse::json(
                    status, {{"errors",
                              Json::array({{{"code", "otp"}, {"message", "Código inválido"}}})}}));
        // The third argument asks for the code and the fourth says that cash is to be collected.
        // The other tests of this sheet pass them in the same order.
        auto shown = startTask(VerifyDeliverySheetWidget::show(_f->deps(), 1001, true, cash));
        auto* sheet = _f->top<VerifyDeliverySheetWidget>();
        QVERIFY(sheet);
        QTest::keyClicks(sheet->codeField(), QStringLiteral("4821"));
        QTest::mouseClick(sheet->button(), Qt::LeftButton);
        QVERIFY(shown.wait());
        QCOMPARE(shown.result(), status == 200);
        // The request goes out for the wrong code as well: the sheet checks the length, and the
        // server decides whether the code is right. The result of show() then follows the server's
        // answer.
        QCOMPARE(_f->statusesSent(), QStringList{QStringLiteral("delivered")});
        const auto sent = _f->backend().requestsTo(OrderActionPaths::updateStatus).first();
        QCOMPARE(sent.formField(QStringLiteral("otp")), QStringLiteral("4821"));
        QCOMPARE(sent.formField(QStringLiteral("order_id")), QStringLiteral("1001"));
        // The sheet may take a moment to go after its task has ended, so its absence is polled for
        // and not checked once.
        QTRY_VERIFY(!_f->top<VerifyDeliverySheetWidget>());
        if (dashboard) {
            QTRY_VERIFY(onDashboardOnly());
            QTRY_COMPARE(_f->backend().requestCount(OrderActionPaths::profile), 1);
        } else {
            // "Nothing navigated" would pass trivially if checked too early, so pending work is
            // given time to settle first.
            QVERIFY(_f->wiring().settle());
            QCOMPARE(_f->navigator->currentRoute(), sheetsOrderPage);
        }
        if (status != 200) {
            // A refused change must not fetch the profile again; on success without cash that
            // fetch happens once, as checked above.
            QCOMPARE(_f->backend().requestCount(OrderActionPaths::profile), 0);
            QVERIFY(!_f->wiring().snackbars().custom.isEmpty());
        }
    }

    // With verification off there is no code field and no resend link, so the button is enabled
    // from the start. One press sends "delivered" and, with no cash to collect, leads straight
    // back to the dashboard.
    void withoutVerificationTheSheetIsAPlainOk() {
        auto shown = startTask(VerifyDeliverySheetWidget::show(_f->deps(), 1001, false, false));
        auto* sheet = _f->top<VerifyDeliverySheetWidget>();
        QVERIFY(sheet);
        QVERIFY(!sheet->codeField());
        QVERIFY(!sheet->resendLink());
        QCOMPARE(sheet->button()->label(), QStringLiteral("OK"));
        QVERIFY(sheet->button()->isEnabled());
        shoot(sheet, QStringLiteral("verify_delivery_sheet_no_code"));
        QTest::mouseClick(sheet->button(), Qt::LeftButton);
        QVERIFY(shown.wait());
        QVERIFY(shown.result());
        QCOMPARE(_f->statusesSent(), QStringList{QStringLiteral("delivered")});
        QTRY_VERIFY(onDashboardOnly());
    }

    void resendHidesTheLinkUntilItsRequestEnds() {
        // The answer is held so that the hidden link can be observed. With an immediate answer the
        // link could be back before the first check looked at it.
        _f->backend().respond("POST", OrderActionPaths::sendCode,
                              ScriptedResponse::json(200, {{"message", "ok"}}).held());
        auto shown = startTask(VerifyDeliverySheetWidget::show(_f->deps(), 1001, true, false));
        auto* sheet = _f->top<VerifyDeliverySheetWidget>();
        QVERIFY(sheet && sheet->resendLink());
        QVERIFY(sheet->resendLink()->isVisible());
        QTest::mouseClick(sheet->resendLink(), Qt::LeftButton);
        QVERIFY(_f->backend().waitForHeld(1));
        QTRY_VERIFY(!sheet->resendLink()->isVisible());
        const auto sent = _f->backend().requestsTo(OrderActionPaths::sendCode);
        QCOMPARE(sent.size(), 1);
        // The fallback of 0 makes a missing order_id fail the comparison with 1001.
        QCOMPARE(sent.first().json().value("order_id", qint64(0)), 1001);
        _f->backend().releaseHeld();
        QTRY_VERIFY(sheet->resendLink()->isVisible());
        _f->navigator->closeView(sheet);
        QVERIFY(shown.wait());
    }

    void theButtonGivesWayToASpinnerWhileTheChangeRuns() {
        // Holding the answer freezes the sheet in the middle of the change, the state in which the
        // spinner must replace the button and a further press must do nothing.
        _f->backend().respond("POST", OrderActionPaths::updateStatus,
                              ScriptedResponse::json(200, {{"message", "ok"}}).held());
        auto shown = startTask(VerifyDeliverySheetWidget::show(_f->deps(), 1001, false, true));
        auto* sheet = _f->top<VerifyDeliverySheetWidget>();
        QTest::mouseClick(sheet->button(), Qt::LeftButton);
        QVERIFY(_f->backend().waitForHeld(1));
        QTRY_VERIFY(sheet->showsSpinner());
        QVERIFY(!sheet->button()->isVisible());
        // A second press cannot start a second change.
        sheet->button()->click();
        _f->backend().releaseHeld();
        QVERIFY(shown.wait());
        // The whole list is compared, so a second "delivered" caused by the extra press would fail
        // here.
        QCOMPARE(_f->statusesSent(), QStringList{QStringLiteral("delivered")});
    }

    void theMoneySheetShowsTheAmount() {
        auto shown = startTask(
            CollectMoneyDeliverySheetWidget::show(_f->deps(), 1001, true, true, 89.8, false));
        auto* sheet = _f->top<CollectMoneyDeliverySheetWidget>();
        QVERIFY(sheet);
        QCOMPARE(sheet->property("barrierDismissible"), QVariant(false));
        auto* value = sheet->findChild<QLabel*>(QStringLiteral("orderAmountValue"));
        QVERIFY(value);
        // The expected text comes from the same converter the app uses, so this checks which
        // amount is shown and leaves the price format to the converter's own rules.
        QCOMPARE(value->text(), PriceConverter::convertPrice(89.8));
        QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("orderAmountCaption"))->text(),
                 QStringLiteral("Valor do pedido:"));
        QCOMPARE(sheet->button()->label(), QStringLiteral("OK"));
        shoot(sheet, QStringLiteral("collect_money_sheet"));
        _f->navigator->closeView(sheet);
        QVERIFY(shown.wait());
    }

    // With verification the code sheet has sent "delivered" already.
    void theMoneySheetEndsTheHandOver_data() {
        QTest::addColumn<bool>("verification");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("after the code") << true << QStringList();
        QTest::newRow("without code") << false << QStringList{QStringLiteral("delivered")};
    }
    // Both rows end on the dashboard and differ in the traffic. After the code, the button sends
    // no status and no profile request follows; without it, one "delivered" goes out and the
    // profile is fetched once.
    void theMoneySheetEndsTheHandOver() {
        QFETCH(bool, verification);
        QFETCH(QStringList, sent);
        auto shown = startTask(
            CollectMoneyDeliverySheetWidget::show(_f->deps(), 1001, verification, true, 89.8));
        auto* sheet = _f->top<CollectMoneyDeliverySheetWidget>();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->button(), Qt::LeftButton);
        QTRY_VERIFY(onDashboardOnly());
        QVERIFY(shown.wait());
        // Requests are counted after things have settled, so that a late, unwanted one in the
        // "after the code" row would still be noticed.
        QVERIFY(_f->wiring().settle());
        QCOMPARE(_f->statusesSent(), sent);
        QCOMPARE(_f->backend().requestCount(OrderActionPaths::profile), verification ? 0 : 1);
    }

    // The server's 500 carries an empty error list, so there is no message to rely on. The task
    // must still end, with false, and the order page must remain. Opened with no cash and an
    // amount of 0, the sheet has no amount label either.
    void aFailedMoneyStepStaysOnTheScreen() {
        _f->backend().respond("POST", OrderActionPaths::updateStatus,
                              ScriptedResponse::json(500, {{"errors", Json::array()}}));
        auto shown =
            startTask(CollectMoneyDeliverySheetWidget::show(_f->deps(), 1001, false, false, 0));
        auto* sheet = _f->top<CollectMoneyDeliverySheetWidget>();
        QVERIFY(!sheet->findChild<QLabel*>(QStringLiteral("orderAmountValue")));
        QTest::mouseClick(sheet->button(), Qt::LeftButton);
        QVERIFY(shown.wait());
        QVERIFY(!shown.result());
        QVERIFY(_f->wiring().settle());
        QCOMPARE(_f->navigator->currentRoute(), sheetsOrderPage);
    }

    void aCameraChoiceClosesTheSheetAndThePhotoDialog_data() {
        QTest::addColumn<bool>("camera");
        QTest::newRow("camera") << true;
        QTest::newRow("gallery") << false;
    }
    void aCameraChoiceClosesTheSheetAndThePhotoDialog() {
        QFETCH(bool, camera);
        // The directory and the image in it live until the end of the test, so the path given to
        // the picker double points to a real file while the dialog handles it.
        QTemporaryDir dir;
        const QString photo = dir.path() + QStringLiteral("/prova.png");
        QImage(40, 40, QImage::Format_RGB32).save(photo);
        _f->wiring().imagePicker().nextFile = photo;
        auto dialog = startTask(DialogImageWidget::show(_f->deps()));
        auto* photoDialog = _f->top<DialogImageWidget>();
        QVERIFY(photoDialog);
        QCOMPARE(photoDialog->property("barrierDismissible"), QVariant(false));
        QCOMPARE(photoDialog->cameraTile()->size(), QSize(150, 100));
        shoot(photoDialog, QStringLiteral("delivery_photo_dialog"));
        // The tile opens the choice sheet on top of the dialog, so one pick has two views to
        // close. Waiting on the dialog's task below covers both.
        QTest::mouseClick(photoDialog->cameraTile(), Qt::LeftButton);
        auto* sheet = _f->top<CameraButtonSheetWidget>();
        QVERIFY(sheet);
        // Both rows show the same sheet, so one picture is enough.
        if (camera) shoot(sheet, QStringLiteral("camera_button_sheet"));
        QTest::mouseClick(camera ? sheet->cameraChoice() : sheet->galleryChoice(), Qt::LeftButton);
        QVERIFY(dialog.wait());
        QCOMPARE(_f->orders().proofPhotos(), QStringList{photo});
        QCOMPARE(_f->wiring().imagePicker().asked.size(), 1);
        QCOMPARE(_f->wiring().imagePicker().asked.first(),
                 camera ? ImageSource::camera : ImageSource::gallery);
        QCOMPARE(_f->navigator->currentRoute(), sheetsOrderPage);
        // Depth 2 is what init() left. Closing one view too many would have popped the order page
        // as well.
        QCOMPARE(_f->navigator->depth(), 2);
    }

    void thePhotoDialogClosesByItsCross() {
        auto dialog = startTask(DialogImageWidget::show(_f->deps()));
        auto* photoDialog = _f->top<DialogImageWidget>();
        QTest::mouseClick(photoDialog->closeButton(), Qt::LeftButton);
        QVERIFY(dialog.wait());
        QVERIFY(_f->orders().proofPhotos().isEmpty());
    }

    void theAssignmentSheetMarksTheCurrentDeliveryMan_data() {
        // A current id of 0 stands for "nobody" and becomes an empty optional in the test. Id 4 is
        // the second row of freeMen(), so the second label changes; id 9 matches no row, and both
        // buttons keep the plain label.
        QTest::addColumn<qint64>("current");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("none") << qint64(0) << QStringList{"Atribuir", "Atribuir"};
        QTest::newRow("in the list") << qint64(4) << QStringList{"Atribuir", "Atribuído"};
        QTest::newRow("not in the list") << qint64(9) << QStringList{"Atribuir", "Atribuir"};
    }
    void theAssignmentSheetMarksTheCurrentDeliveryMan() {
        QFETCH(qint64, current);
        QFETCH(QStringList, labels);
        // The delay of 80 ms leaves time to see the loader before the rows arrive; an instant
        // answer could make that check a matter of luck.
        _f->backend().respond("GET", OrderActionPaths::freeDeliveryMen,
                              ScriptedResponse::json(200, freeMen()).delayed(80));
        auto shown = startTask(AvailableDeliveryManBottomSheet::show(
            _f->deps(), 1001, current ? std::optional<qint64>(current) : std::optional<qint64>()));
        auto* sheet = _f->top<AvailableDeliveryManBottomSheetWidget>();
        QVERIFY(sheet);
        QVERIFY(sheet->showsLoader());
        QTRY_VERIFY(!sheet->showsLoader());
        QStringList shownLabels;
        for (auto* b : sheet->rowButtons()) shownLabels.append(b->label());
        QCOMPARE(shownLabels, labels);
        QCOMPARE(sheet->countText(), QStringLiteral("2 entregadores disponíveis"));
        if (current == 4) shoot(sheet, QStringLiteral("available_delivery_man_sheet"));
        _f->navigator->closeView(sheet);
        QVERIFY(shown.wait());
        QCOMPARE(_f->backend().requestCount(OrderActionPaths::freeDeliveryMen), 1);
    }

    // An empty list is a valid answer: the loader goes away and a notice takes the place of the
    // rows. A failed load, tested next, keeps the loader instead.
    void anEmptyListSaysSo() {
        _f->backend().respond("GET", OrderActionPaths::freeDeliveryMen,
                              ScriptedResponse::json(200, Json::array()));
        auto shown = startTask(AvailableDeliveryManBottomSheet::show(_f->deps(), 1001, {}));
        auto* sheet = _f->top<AvailableDeliveryManBottomSheetWidget>();
        QTRY_VERIFY(!sheet->showsLoader());
        QCOMPARE(sheet->countText(), QStringLiteral("0 entregadores disponíveis"));
        auto* empty = sheet->findChild<QLabel*>(QStringLiteral("noDeliveryManAvailable"));
        QVERIFY(empty && empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("Nenhum entregador disponível"));
        QVERIFY(sheet->rowButtons().isEmpty());
        shoot(sheet, QStringLiteral("available_delivery_man_sheet_empty"));
        _f->navigator->closeView(sheet);
        QVERIFY(shown.wait());
    }

    void aFailedLoadKeepsTheLoader() {
        _f->backend().respond("GET", OrderActionPaths::freeDeliveryMen,
                              ScriptedResponse::json(500, {{"errors", Json::array()}}));
        auto shown = startTask(AvailableDeliveryManBottomSheet::show(_f->deps(), 1001, {}));
        auto* sheet = _f->top<AvailableDeliveryManBottomSheetWidget>();
        // The loader shows before any answer too, so seeing it proves nothing by itself. The test
        // first waits for the request to be made and then for things to settle, and only then
        // checks that the loader is still there.
        QTRY_COMPARE(_f->backend().requestCount(OrderActionPaths::freeDeliveryMen), 1);
        QVERIFY(_f->wiring().settle());
        QVERIFY(sheet->showsLoader());
        _f->navigator->closeView(sheet);
        QVERIFY(shown.wait());
    }

    // The list is dropped at every opening: a second one shows the spinner until the fresh
    // list arrives.
    void aSecondOpeningShowsTheSpinnerFirst() {
        _f->backend().respond("GET", OrderActionPaths::freeDeliveryMen,
                              ScriptedResponse::json(200, freeMen()));
        auto first = startTask(AvailableDeliveryManBottomSheet::show(_f->deps(), 1001, {}));
        auto* sheet = _f->top<AvailableDeliveryManBottomSheetWidget>();
        QTRY_VERIFY(!sheet->showsLoader());
        _f->navigator->closeView(sheet);
        QVERIFY(first.wait());
        // The second answer has one man where the first had two, so leftover rows from the first
        // opening could not pass for the new list. It is held so the sheet stays in its waiting
        // state.
        _f->backend().respond("GET", OrderActionPaths::freeDeliveryMen,
                              ScriptedResponse::json(200, Json::array({freeMen().at(1)})).held());
        auto second = startTask(AvailableDeliveryManBottomSheet::show(_f->deps(), 1001, {}));
        sheet = _f->top<AvailableDeliveryManBottomSheetWidget>();
        QVERIFY(sheet);
        QVERIFY(sheet->showsLoader());
        // The loader is checked right at the opening and again once the request is known to be
        // waiting, which rules out old rows appearing in between.
        QVERIFY(_f->backend().waitForHeld(1));
        QVERIFY(sheet->showsLoader());
        _f->backend().releaseHeld();
        QTRY_VERIFY(!sheet->showsLoader());
        QCOMPARE(sheet->rowButtons().size(), 1);
        QCOMPARE(sheet->countText(), QStringLiteral("1 entregadores disponíveis"));
        _f->navigator->closeView(sheet);
        QVERIFY(second.wait());
    }

    // A failure leaves the sheet open with its list, so the operator may tap again; a success
    // closes it and the order is fetched again.
    void anAssignmentClosesTheSheetOnlyOnSuccess() {
        _f->backend().respond("GET", OrderActionPaths::freeDeliveryMen,
                              ScriptedResponse::json(200, freeMen()));
        // The first tap gets the refusal and the second the success. Both are delayed so that the
        // spinner on the sheet can be seen before the answer ends it.
        _f->backend().respondSequence(
            "GET", OrderActionPaths::assign,
            {ScriptedResponse::json(
                 403, {{"errors", Json::array({{{"code", "dm"}, {"message", "Ocupado"}}})}})
                 .delayed(80),
             ScriptedResponse::json(200, {{"message", "ok"}}).delayed(80)});
        auto shown = startTask(AvailableDeliveryManBottomSheet::show(_f->deps(), 1001, 3));
        auto* sheet = _f->top<AvailableDeliveryManBottomSheetWidget>();
        // The row buttons exist once the list has arrived; asking for at(1) before that would be
        // out of range.
        QTRY_VERIFY(!sheet->showsLoader());
        QTest::mouseClick(sheet->rowButtons().at(1), Qt::LeftButton);
        QTRY_VERIFY(sheet->findChild<QWidget*>(QStringLiteral("assigningSpinner")));
        QCOMPARE(sheet->selectedIndex(), 1);
        QTRY_VERIFY(!Get::find<DeliveryManController>().isLoading());
        QVERIFY(_f->wiring().settle());
        // The same pointer shows that the sheet stayed open, and was not closed and opened again.
        // The order must not have been fetched yet, since nothing was assigned.
        QCOMPARE(_f->top<AvailableDeliveryManBottomSheetWidget>(), sheet);
        QCOMPARE(sheet->rowButtons().size(), 2);
        QCOMPARE(_f->backend().requestCount(OrderActionPaths::singleOrder), 0);
        // The "assigned" one may be tapped too.
        QTest::mouseClick(sheet->rowButtons().at(0), Qt::LeftButton);
        QVERIFY(shown.wait());
        const auto sent = _f->backend().requestsTo(OrderActionPaths::assign);
        QCOMPARE(sent.size(), 2);
        // Row 1 was tapped first and carries id 4; row 0 came second and carries id 3, the man
        // already assigned to the order.
        QCOMPARE(sent.at(0).query, QStringLiteral("delivery_man_id=4&order_id=1001"));
        QCOMPARE(sent.at(1).query, QStringLiteral("delivery_man_id=3&order_id=1001"));
        QTRY_COMPARE(_f->backend().requestCount(OrderActionPaths::singleOrder), 1);
        QCOMPARE(_f->navigator->currentRoute(), sheetsOrderPage);
    }

    void theSliderRunsOnlyPastHalfOfItsTrack_data() {
        // The share is a fraction of the knob's travel, not of the track's width. 0.4 and 0.6 lie
        // on either side of the half, and 1.2 drags the pointer beyond the end.
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("canVibrate");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("vibrations");
        QTest::newRow("40 %") << 0.4 << true << 0 << 0;
        QTest::newRow("60 %") << 0.6 << true << 1 << 1;
        QTest::newRow("to the end") << 1.2 << true << 1 << 1;
        QTest::newRow("60 %, no vibrator") << 0.6 << false << 1 << 0;
    }
    void theSliderRunsOnlyPastHalfOfItsTrack() {
        QFETCH(double, share);
        QFETCH(bool, canVibrate);
        QFETCH(int, runs);
        QFETCH(int, vibrations);
        _f->vibrator().canVibrate = canVibrate;
        int ran = 0;
        SliderButtonWidget::Options options;
        options.action = [&ran] { ++ran; };
        options.knobIcon = QString(QChar(0xEA50));
        options.label = QStringLiteral("Deslize para Entregue");
        options.vibrator = &_f->vibrator();
        // The frame is declared after the counter that the action captures by reference, so the
        // frame and its child slider are destroyed first and the action cannot outlive the
        // counter.
        QWidget frame;
        frame.resize(600, 100);
        auto* slider = new SliderButtonWidget(options, &frame);
        slider->setGeometry(20, 20, 560, SliderButtonWidget::trackHeight);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QPoint start = slider->knobRect().center();
        // With a travel of 500, a share of 0.4 would give a drag of 200 pixels.
        const QPoint end = start + QPoint(int(share * slider->travel()), 0);
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 5; ++step) {
            // The drag is cut into five moves; for 200 pixels they land at 40, 80, 120, 160 and
            // 200. Multiplying before dividing puts the last one exactly on the end point. A move
            // changes no button, hence NoButton, while the next argument reports the left one as
            // held down.
            QMouseEvent move(QEvent::MouseMove, start + (end - start) * step / 5,
                             slider->mapToGlobal(start + (end - start) * step / 5), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(slider, &move);
        }
        QVERIFY(slider->knobRect().left() > 0);
        // Within the track the knob's centre follows the pointer exactly. The row with 1.2 is left
        // out because its end point lies beyond the travel.
        if (share < 1) QCOMPARE(slider->knobRect().center().x(), end.x());
        QTest::mouseRelease(slider, Qt::LeftButton, {}, end);
        // The action and the vibration are checked without polling: both must have happened by the
        // time the release has been handled.
        QCOMPARE(ran, runs);
        QCOMPARE(_f->vibrator().vibrations, vibrations);
        // Back at its start either way, ready for another slide.
        QTRY_COMPARE(slider->knobRect().left(), 0);
        QVERIFY(slider->knobShown());
    }

    void theSliderMovesTowardItsEndOnly() {
        int ran = 0;
        SliderButtonWidget::Options options;
        options.action = [&ran] { ++ran; };
        options.leftToRight = false;
        options.label = QStringLiteral("Deslize para Confirmado");
        QWidget frame;
        frame.resize(600, 100);
        auto* slider = new SliderButtonWidget(options, &frame);
        // The slider covers x from 0 to 599. QRect::right() is left + width - 1, so a knob resting
        // against the right edge reports 599, not 600.
        slider->setGeometry(0, 0, 600, SliderButtonWidget::trackHeight);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The knob stands at the right and moves to the left.
        QCOMPARE(slider->knobRect().right(), 599);
        const QPoint start = slider->knobRect().center();
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        // A pull of 100 pixels to the right, away from the end, must leave the knob at its resting
        // place.
        QMouseEvent away(QEvent::MouseMove, start + QPoint(100, 0),
                         slider->mapToGlobal(start + QPoint(100, 0)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &away);
        QCOMPARE(slider->knobRect().right(), 599);
        // The end lies to the left here, so the distance is subtracted. 0.7 of the travel is past
        // the half, and the release runs the action once, even though the drag began in the wrong
        // direction.
        const QPoint far = start - QPoint(int(0.7 * slider->travel()), 0);
        QMouseEvent toward(QEvent::MouseMove, far, slider->mapToGlobal(far), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &toward);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, far);
        QCOMPARE(ran, 1);
    }

    void theSliderLabelShimmers() {
        SliderButtonWidget::Options options;
        options.label = QStringLiteral("Deslize para Em preparo");
        options.knobIcon = QString(QChar(0xEA50));
        auto* page = _f->topView();
        auto* slider = new SliderButtonWidget(options, page);
        slider->setGeometry(20, 300, 860, SliderButtonWidget::trackHeight);
        slider->show();
        // The geometry asks for 860 pixels, but Qt limits a widget's size to its maximum width, so
        // this cap decides how wide the track can get.
        QVERIFY(slider->maximumWidth() == SliderButtonWidget::maxTrackWidth);
        QVERIFY(QTest::qWaitForWindowExposed(_f->host));
        shoot(slider, QStringLiteral("slider_button"));
        // This one picture is the baseline. The poll below renders the slider again at each try
        // and ends as soon as any pixel differs.
        const QImage before = slider->grab().toImage();
        // The sweep starts every three seconds: the next one comes, however late a busy machine
        // runs the timer.
        QTRY_VERIFY_WITH_TIMEOUT(slider->grab().toImage() != before, TestWaits::limitMs);
    }
};

}  // namespace DeliverySheetsTest

// The macro supplies main() with an application object and runs the private slots as tests. The
// .moc file has to be included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(DeliverySheetsTest::TestDeliverySheets)
#include "tst_delivery_sheets.moc"
