/*
 * Exercises the wallet, its dialogs and sheets, and its two histories, from the server's figures
 * to what the user sees and what is sent back. The builders at the top make the scripted answers;
 * wire() hands them to the back-end double and registers features and routes, and openWallet()
 * navigates to the wallet and waits until it is loaded. Both must run in that order. The payment
 * controller outlives the views, so tab and chosen method persist when a view is reopened within a
 * case. cleanup() discards all registrations so the next case starts anew.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

#include "common/models/config_model.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/pull_to_refresh.h"
#include "common/widgets/text_input_editor.h"
#include "features/auth/auth_registration.h"
#include "features/business/screens/business_routes.h"
#include "features/business/widgets/payment_method_bottom_sheet_widget.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/payment_registration.h"
#include "features/payment/screens/payment_history_screen.h"
#include "features/payment/screens/wallet_routes.h"
#include "features/payment/screens/wallet_screen.h"
#include "features/payment/screens/withdraw_request_history_screen.h"
#include "features/payment/widgets/wallet_adjustment_dialog.h"
#include "features/payment/widgets/wallet_attention_alert_widget.h"
#include "features/payment/widgets/withdraw_request_bottom_sheet_widget.h"
#include "features/payment/widgets/withdraw_widget.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/text/price_converter.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace WalletScreenTest {

namespace {

// Builds the profile answer that drives the wallet's card. The dynamic balance is derived, so
// profile(100, 40) gives 60 and profile(40, 100) gives -60; all flags are off unless extra says
// otherwise.
Json profile(double balance, double cash, Json extra = Json::object()) {
    Json p = {{"id", 1},
              {"balance", balance},
              {"cash_in_hands", cash},
              {"dynamic_balance", balance - cash},
              {"dynamic_balance_type", "Saldo a receber"},
              {"pending_withdraw", 150.0},
              {"total_withdrawn", 41000.0},
              {"total_earning", 58240.9},
              {"adjust_able", false},
              {"show_pay_now_button", false},
              {"over_flow_warning", false},
              {"over_flow_block_warning", false}};
    // Entries of extra replace those of the same key and add new ones, so a case names only the
    // flags it is about.
    for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
    return p;
}

// Makes requests with ids from 1 and amounts of 100 times the id. The status goes round the three
// values by (i - 1) % 3: with six requests, 1 and 4 are pending, 2 and 5 approved, 3 and 6 denied.
Json requests(int count) {
    const char* statuses[] = {"Pending", "Approved", "Denied"};
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"id", i},
                        {"amount", 100.0 * i},
                        {"status", statuses[(i - 1) % 3]},
                        {"bank_name", "Itaú"},
                        {"requested_at", "2024-05-02 10:30:00"}});
    return list;
}

// Puts all rows into one answer, also when count is above the limit of 25 it states. Odd ids are
// digital payments and even ones come from the gateway.
Json payments(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"id", i},
                        {"amount", 20.5 * i},
                        {"method", i % 2 ? "digital_payment" : "mercadopago"},
                        {"payment_time", "02 May 2024 10:15"}});
    return {{"total_size", count}, {"limit", 25}, {"offset", 1}, {"transactions", list}};
}

// The two methods give their fields in different shapes: the first as objects with a type and a
// required flag, the second as a plain list of two strings that makes a single input. Only the
// date of the first method is optional.
Json methods() {
    return Json::parse(R"([
        {"id": 1, "method_name": "Conta bancária", "method_fields": [
            {"input_type": "string", "input_name": "bank_name", "placeholder": "Banco", "is_required": 1},
            {"input_type": "number", "input_name": "account_no", "placeholder": "Conta", "is_required": 1},
            {"input_type": "date", "input_name": "transfer_date", "placeholder": "Data", "is_required": 0}]},
        {"id": 2, "method_name": "PIX", "method_fields": ["phone", "Chave PIX"]}])");
}

// The payout type decides whether withdrawing by hand is offered, and the minimum is what the
// pay-now check compares with. The order of the gateways matters, because the sheet numbers its
// entries by it: 0 is mercadopago, 1 is stripe.
ConfigModel config(const char* payout, double minimum) {
    ConfigModel c;
    c.disbursementType = QString::fromLatin1(payout);
    c.digitalPayment = true;
    c.minAmountToPayRestaurant = minimum;
    PaymentBody gateway;
    gateway.gateway = QStringLiteral("mercadopago");
    gateway.gatewayTitle = QStringLiteral("Mercado Pago");
    gateway.gatewayImage = QStringLiteral("mp.png");
    PaymentBody other;
    other.gateway = QStringLiteral("stripe");
    other.gatewayTitle = QStringLiteral("Stripe");
    other.gatewayImage = QStringLiteral("stripe.png");
    c.activePaymentMethodList = QList<PaymentBody>{gateway, other};
    return c;
}

}  // namespace

// The wallet, its sheets and its histories on a real navigator, against the double.
class TestWalletScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<HostedNavigator> _hosted;

    BackendDouble& backend() { return _wiring->backend(); }
    // Also used by the cases to read or change state directly, past the widgets.
    PaymentController& wallet() { return Get::find<PaymentController>(); }

    // Prepares a case up to the empty window; the wallet itself is opened by openWallet(). The two
    // counts set how many requests and payments the server lists.
    void wire(const Json& figures, const ConfigModel& configuration, int requestCount = 3,
              int paymentCount = 4) {
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-carteira"));
        // The features must be registered before the next lines can find the splash controller,
        // which is given its configuration directly and so needs no configuration answer from the
        // double.
        registerSplash();
        registerAuth();
        registerProfile();
        registerPayment();
        Get::find<SplashController>().setConfigModel(configuration);
        // All reads are scripted before a view opens, because the wallet asks for them as it
        // loads.
        backend().respond("GET", AppConstants::profileUri, ScriptedResponse::json(200, figures));
        backend().respond("GET", AppConstants::withdrawListUri,
                          ScriptedResponse::json(200, requests(requestCount)));
        backend().respond("GET", AppConstants::withdrawMethodListUri,
                          ScriptedResponse::json(200, methods()));
        backend().respond("GET", AppConstants::walletPaymentListUri,
                          ScriptedResponse::json(200, payments(paymentCount)));
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 1200));
        QVERIFY(_hosted->exposed());
        // Without the routes, openWallet() could not reach the wallet by name; they are cleared
        // again in cleanup().
        registerWalletRoutes();
        registerBusinessRoutes();
    }
    // Returns the wallet when its content is up and the pending work is done, or null as soon as
    // one of the waits fails. Cases that count requests rely on nothing being under way when it
    // returns.
    WalletScreen* openWallet() {
        Navigation::toNamed(RouteHelper::wallet);
        WalletScreen* screen = _hosted->waitForTop<WalletScreen>();
        if (!screen) return nullptr;
        // Page 1 of the body's stack is the one holding the rows and buttons that the cases read.
        if (!EventLoop::waitUntil([screen] { return screen->body()->currentIndex() == 1; }))
            return nullptr;
        if (!_wiring->settle()) return nullptr;
        EventLoop::runQueued();
        return screen;
    }
    // Returns the first child of this type and name that is not hidden within root, or null.
    // Checking visibility matters because a widget can exist while hidden, and isVisibleTo()
    // judges it relative to root, whatever the state of root's own parents.
    template <class T = QWidget>
    T* shown(QWidget* root, const QString& name) const {
        for (T* w : root->findChildren<T*>(name))
            if (w->isVisibleTo(root)) return w;
        return nullptr;
    }
    // Takes the picture in the light theme and then in the dark one, adding "_light" and "_dark"
    // to the name.
    void shoot(const QString& name) {
        for (const bool dark : {false, true}) {
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            // Lets the widgets take up the new style before they are drawn.
            EventLoop::runQueued();
            QVERIFY(Screenshot::saveAtRest(_hosted->host(), name + (dark ? "_dark" : "_light")));
        }
        // Goes back to the light theme, so the rest of the case and the following ones do not run
        // in the dark one.
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    // Gives an empty string when no message has been shown, so it can be compared without a check.
    // It reads the custom snackbars, not the app ones.
    QString lastSnackbar() const {
        return _wiring->snackbars().custom.isEmpty() ? QString()
                                                     : _wiring->snackbars().custom.last().message;
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load(false);
        // The cases compare with Messages::text(), so the texts must be installed first; Qt Test
        // runs this before the _data functions, which use them too.
        ProgramAssets::installTexts();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Closes the window, settles what is still running and drops the wiring before the
    // registrations go, as views and pending work may still use the registered objects. wire()
    // registers everything anew for each row of data.
    void cleanup() {
        _hosted.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        Get::reset();
        RouteHelper::clearRoutes();
        Clock::reset();
    }

    // Each row gives the figures and the buttons expected for them. With 100 against 40 the
    // balance is higher and a manual payout offers a withdrawal, while an automated one offers
    // nothing; with 40 against 100 the cash is higher and paying is offered. An empty picture name
    // means no screenshot.
    void theBalanceCardOffersItsButtonsByTheFigures_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("cash");
        QTest::addColumn<QString>("payout");
        QTest::addColumn<bool>("adjust");
        QTest::addColumn<bool>("payNowOn");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("picture");
        QTest::newRow("withdraw") << 100.0 << 40.0 << "manual" << false << false
                                  << QStringList{"walletWithdraw"} << "wallet_withdraw";
        QTest::newRow("automated")
            << 100.0 << 40.0 << "automated" << false << false << QStringList{} << "";
        QTest::newRow("pay now greyed") << 40.0 << 100.0 << "manual" << false << false
                                        << QStringList{"walletPayNow"} << "wallet_pay_now_greyed";
        QTest::newRow("adjust and pay now")
            << 40.0 << 100.0 << "manual" << true << true
            << QStringList{"walletAdjust", "walletPayNow"} << "wallet_adjust_pay_now";
        QTest::newRow("nothing") << 0.0 << 0.0 << "manual" << false << false << QStringList{} << "";
    }
    void theBalanceCardOffersItsButtonsByTheFigures() {
        QFETCH(double, balance);
        QFETCH(double, cash);
        QFETCH(QString, payout);
        QFETCH(bool, adjust);
        QFETCH(bool, payNowOn);
        QFETCH(QStringList, buttons);
        QFETCH(QString, picture);
        // The two flags come from the data row and override the defaults of profile().
        wire(profile(balance, cash, {{"adjust_able", adjust}, {"show_pay_now_button", payNowOn}}),
             config(payout.toLatin1().constData(), 50));
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        QStringList offered;
        // The names are tried in a fixed order, and the expected lists in the data must follow it:
        // adjust, withdraw, pay now.
        for (const char* name : {"walletAdjust", "walletWithdraw", "walletPayNow"})
            if (shown<QPushButton>(screen, QString::fromLatin1(name)))
                offered.append(QString::fromLatin1(name));
        QCOMPARE(offered, buttons);
        // With its flag off the pay button is still shown, but greyed; the check is skipped where
        // the button is not offered.
        if (QPushButton* payNow = shown<QPushButton>(screen, "walletPayNow"))
            QCOMPARE(payNow->property("greyed").toBool(), !payNowOn);
        // The expected text is worked out from the same difference, which is negative where cash
        // exceeds the balance, such as 40 - 100 = -60.
        QCOMPARE(shown<QLabel>(screen, "walletDynamicBalance")->text(),
                 PriceConverter::convertPrice(balance - cash));
        if (!picture.isEmpty()) shoot(picture);
    }

    // The wallet shows only the start of long lists: 10 of the 12 requests and 25 of the 30
    // payments. The history behind "view all" has all 30.
    void theTabsShowTheirFirstRows() {
        wire(profile(100, 40), config("manual", 50), 12, 30);
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        QList<WithdrawWidget*> rows = screen->findChildren<WithdrawWidget*>();
        QCOMPARE(rows.size(), 10);
        // Dividers stand between rows, so the ninth row has one and the tenth, the last shown, has
        // none even though more requests exist.
        QVERIFY(rows.at(8)->showsDivider());
        QVERIFY(!rows.at(9)->showsDivider());
        // Changing the tab decides both which rows are shown and which history "view all" opens.
        QTest::mouseClick(shown(screen, "walletTab_1"), Qt::LeftButton);
        QTRY_COMPARE(screen->findChildren<QWidget*>("paymentRow").size(), 25);
        QCOMPARE(wallet().tabIndex(), 1);
        QTest::mouseClick(shown(screen, "walletViewAll"), Qt::LeftButton);
        PaymentHistoryScreen* history = _hosted->waitForTop<PaymentHistoryScreen>();
        QVERIFY(history);
        QTRY_COMPARE(history->body()->currentIndex(), 1);
        QCOMPARE(history->list()->rowCount(), 30);
        QVERIFY(_wiring->settle());
        QVERIFY(Screenshot::saveAtRest(_hosted->host(), "wallet_payment_history_light"));
        Navigation::back();
        QTRY_VERIFY(_hosted->top<WalletScreen>());
        // Reopened, the wallet shows the tab left last.
        Navigation::back();
        // A new screen reads the tab from the controller, which still holds 1, and so opens on the
        // payments without a click.
        QVERIFY(openWallet());
        QCOMPARE(_hosted->top<WalletScreen>()->findChildren<QWidget*>("paymentRow").size(), 25);
    }

    // Covers lists shorter than the wallet's limit and an empty one; here the last divider rule
    // applies to the third row.
    void fewRowsAndNone() {
        wire(profile(100, 40), config("manual", 50), 3, 0);
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        const QList<WithdrawWidget*> rows = screen->findChildren<WithdrawWidget*>();
        QCOMPARE(rows.size(), 3);
        QVERIFY(!rows.last()->showsDivider());
        // Sets the tab on the controller instead of clicking, and the screen has to follow it.
        wallet().setIndex(1);
        QTRY_VERIFY(shown<QLabel>(screen, "noTransactionFound"));
        // A failed load says there is nothing instead of waiting for ever.
        backend().respond("GET", AppConstants::walletPaymentListUri,
                          ScriptedResponse::json(500, {{"message", "erro"}}));
        // Loads the list again now that the double answers with 500, and waits for the call to end
        // before looking.
        awaitTask(wallet().getWalletPaymentList());
        QTRY_VERIFY(shown<QLabel>(_hosted->top<WalletScreen>(), "noTransactionFound"));
    }

    // The pull: the profile, then the requests; the payments stay as they were.
    void theRefreshReadsTheProfileAndTheRequests() {
        wire(profile(100, 40), config("manual", 50));
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        // Counted after opening, as loading the wallet makes requests of its own; only the
        // increase caused by the pull is compared.
        const int profiles = backend().requestCount(AppConstants::profileUri);
        const int lists = backend().requestCount(AppConstants::withdrawListUri);
        const int payments = backend().requestCount(AppConstants::walletPaymentListUri);
        screen->refresher()->pull();
        QTRY_VERIFY(!screen->refresher()->isRefreshing());
        QCOMPARE(backend().requestCount(AppConstants::profileUri), profiles + 1);
        QCOMPARE(backend().requestCount(AppConstants::withdrawListUri), lists + 1);
        QCOMPARE(backend().requestCount(AppConstants::walletPaymentListUri), payments);
    }

    // "ok" asks once however often it is tapped; the dialog closes when the answer comes.
    void theAdjustmentDialog() {
        wire(profile(40, 100, {{"adjust_able", true}}), config("manual", 50));
        // The held answer keeps the request open, so the second tap falls while the first is still
        // being served.
        backend().respond("POST", AppConstants::makeWalletAdjustmentUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}).held());
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        QTest::mouseClick(shown(screen, "walletAdjust"), Qt::LeftButton);
        auto* dialog = _hosted->waitForTop<WalletAdjustmentDialog>();
        QVERIFY(dialog);
        QVERIFY(Screenshot::saveAtRest(_hosted->host(), "wallet_adjustment_dialog_light"));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QVERIFY(backend().waitForHeld(1));
        // Waits for the spinner first: it shows that the dialog has taken the first tap before the
        // second is made.
        QTRY_VERIFY(dialog->showsSpinner());
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        backend().releaseHeld();
        QTRY_VERIFY(_hosted->top<WalletScreen>());
        // The success message may come after the dialog has closed, so it is waited for.
        QTRY_COMPARE(lastSnackbar(), Messages::text("wallet_adjustment_successfully"));
        QCOMPARE(backend().requestCount(AppConstants::makeWalletAdjustmentUri), 1);
    }

    void theAttentionAlert_data() {
        QTest::addColumn<bool>("block");
        QTest::newRow("warning") << false;
        QTest::newRow("block") << true;
    }
    // The plain warning has a message only; the blocking one has another text and a link for
    // paying.
    void theAttentionAlert() {
        QFETCH(bool, block);
        // The warning flag is on in both rows, so the block flag alone makes the difference and
        // must win when both are set.
        wire(profile(40, 100, {{"over_flow_warning", true}, {"over_flow_block_warning", block}}),
             config("manual", 50));
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        auto* alert = shown<WalletAttentionAlertWidget>(screen, "walletAttentionAlert");
        QVERIFY(alert);
        const QString message = shown<QLabel>(alert, "attentionMessage")->text();
        // Compares only the beginning, which leaves room for further text in the same label.
        QVERIFY(message.startsWith(Messages::text(block ? "over_flow_block_warning_message"
                                                        : "over_flow_warning_message")));
        QCOMPARE(alert->link() != nullptr, block);
        shoot(block ? "wallet_alert_block" : "wallet_alert_warning");
        // The warning has no link to follow, so that row ends here.
        if (!block) return;
        // The link opens the gateway sheet though "pay_now" is not offered as active.
        QTest::mouseClick(alert->link(), Qt::LeftButton);
        QVERIFY(_hosted->waitForTop<PaymentMethodBottomSheetWidget>());
    }

    // An empty message means the click must stay silent. The expected text for 150 is the
    // sentence, a space and the formatted price.
    void payNowWithTheFlagOff_data() {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("message");
        QTest::newRow("minimum 150")
            << 150.0
            << Messages::text(
                   "you_do_not_have_sufficient_balance_to_pay_the_minimum_payable_"
                   "balance_is") +
                   " " + PriceConverter::convertPrice(150);
        QTest::newRow("minimum 50") << 50.0 << QString();
    }
    // Clicks the greyed button. With a minimum of 150, above what the figures of 40 and 100 allow,
    // the user is told so; with 50 nothing is said. In neither row may the gateway sheet open.
    void payNowWithTheFlagOff() {
        QFETCH(double, minimum);
        QFETCH(QString, message);
        wire(profile(40, 100), config("manual", minimum));
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        // Remembers the number of messages, so that silence is judged by the click alone.
        const int before = int(_wiring->snackbars().custom.size());
        QTest::mouseClick(shown(screen, "walletPayNow"), Qt::LeftButton);
        // Runs queued events so that a message or sheet on its way would be noticed.
        EventLoop::runQueued();
        if (message.isEmpty()) {
            QCOMPARE(int(_wiring->snackbars().custom.size()), before);
        } else {
            QCOMPARE(lastSnackbar(), message);
        }
        QVERIFY(!_hosted->top<PaymentMethodBottomSheetWidget>());
    }

    // Opens the sheet by the active button, then checks that choosing one gateway takes the mark
    // off the other and that the choice is needed before anything is sent.
    void theGatewaySheetMarksOneGateway() {
        wire(profile(40, 100, {{"show_pay_now_button", true}}), config("manual", 50));
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        QTest::mouseClick(shown(screen, "walletPayNow"), Qt::LeftButton);
        auto* sheet = _hosted->waitForTop<PaymentMethodBottomSheetWidget>();
        QVERIFY(sheet);
        QVERIFY(!sheet->chosenGateway());
        // "select" with nothing chosen sends nothing.
        QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
        EventLoop::runQueued();
        QCOMPARE(backend().requestCount(AppConstants::makeCollectedCashPaymentUri), 0);
        QTest::mouseClick(shown(sheet, "gatewayEntry_1"), Qt::LeftButton);
        // Entry 1 is the second gateway of config(), so its key is "stripe".
        QCOMPARE(sheet->chosenGateway(), QStringLiteral("stripe"));
        QVERIFY(shown(sheet, "gatewayMark_1")->property("chosen").toBool());
        QTest::mouseClick(shown(sheet, "gatewayEntry_0"), Qt::LeftButton);
        QVERIFY(!shown(sheet, "gatewayMark_1")->property("chosen").toBool());
        QVERIFY(shown(sheet, "gatewayMark_0")->property("chosen").toBool());
        // The sheet may take at most 80 percent of the window's height; the added 1 allows for
        // rounding. For a height of 1200 that is 961.
        QVERIFY(sheet->height() <= int(_hosted->host().height() * 0.8) + 1);
        shoot("wallet_gateway_sheet");
    }

    // Takes the sheet through its whole life: two refusals before anything is sent, typing,
    // picking a date, a refusal by the server and at last a success.
    void theWithdrawSheet() {
        // The date picker's earliest day is expected to be today, so the clock is fixed before the
        // sheet is built.
        Clock::set(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
        wire(profile(100, 40), config("manual", 50));
        // The picker double returns this day when asked, and records the range it was given for
        // the checks below.
        _wiring->datePicker().answer = QDate(2025, 3, 7);
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        QTest::mouseClick(shown(screen, "walletWithdraw"), Qt::LeftButton);
        auto* sheet = _hosted->waitForTop<WithdrawRequestBottomSheetWidget>();
        QVERIFY(sheet);
        // One input per field of the first method, in the order of methods(): bank, account, date.
        QCOMPARE(sheet->fieldInputs().size(), 3);
        QVERIFY(sheet->fieldInputs().at(0)->options().isRequired);
        // The title is made from the field's name, with "account_no" shown as "account no".
        QCOMPARE(sheet->fieldInputs().at(1)->titleLabel()->text().startsWith("account no"), true);
        // W2: blanks only do not fill a required input.
        sheet->fieldInputs().at(0)->setText("   ");
        sheet->fieldInputs().at(1)->setText("12345");
        // The amount is filled in here so that the blank field is the only reason to refuse. The
        // next attempt turns this round: the fields are filled and the amount is empty. The
        // optional date stays empty in both and does not stop anything.
        sheet->amountInput()->setText("250");
        sheet->pressWithdraw();
        QCOMPARE(lastSnackbar(), Messages::text("required_fields_can_not_be_empty"));
        sheet->fieldInputs().at(0)->setText("Itaú");
        sheet->amountInput()->setText("");
        sheet->pressWithdraw();
        QCOMPARE(lastSnackbar(), Messages::text("enter_amount"));
        QCOMPARE(backend().requestCount(AppConstants::withdrawRequestUri), 0);
        // The amount takes digits only.
        QTest::keyClicks(sheet->amountInput()->editor()->lineEdit(), "25,0.5");
        QCOMPARE(sheet->amountInput()->text(), QStringLiteral("2505"));
        // The number in the name is the field's index, so this is the transfer date.
        QTest::mouseClick(shown<QWidget>(sheet, "withdrawDate_2"), Qt::LeftButton);
        QTRY_COMPARE(sheet->fieldInputs().at(2)->text(), QStringLiteral("2025-03-07"));
        QCOMPARE(_wiring->datePicker().asked->first, QDate(2025, 3, 1));
        QCOMPARE(_wiring->datePicker().asked->last, QDate(2100, 1, 1));
        shoot("wallet_withdraw_sheet");

        // Refused: the sheet stays as typed.
        backend().respond("POST", AppConstants::withdrawRequestUri,
                          ScriptedResponse::json(403, {{"message", "Saldo insuficiente"}}));
        sheet->pressWithdraw();
        QVERIFY(backend().waitForRequestsTo(AppConstants::withdrawRequestUri, 1));
        // The request has arrived but its answer may not have been handled yet; the end of loading
        // marks that.
        QTRY_VERIFY(!wallet().isLoading());
        // Compares the raw bytes, so the order of the keys counts too: method id, amount, then the
        // fields in the method's order. All values are sent as strings, the id and the amount
        // included.
        QCOMPARE(backend().requestsTo(AppConstants::withdrawRequestUri).first().body,
                 QByteArray(R"({"id":"1","amount":"2505","bank_name":"Itaú","account_no":"12345",)"
                            R"("transfer_date":"2025-03-07"})"));
        // The same object must still be on top, not a new sheet filled in again.
        QCOMPARE(_hosted->top<WithdrawRequestBottomSheetWidget>(), sheet);
        QCOMPARE(sheet->fieldInputs().at(0)->text(), QStringLiteral("Itaú"));
        QCOMPARE(sheet->amountInput()->text(), QStringLiteral("2505"));

        // Sent: the sheet closes, the message shows, the list and the profile are read again.
        backend().respond("POST", AppConstants::withdrawRequestUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        // The counts are taken just before the second attempt, so each list has to be read exactly
        // once more because of it.
        const int listReads = backend().requestCount(AppConstants::withdrawListUri);
        const int profileReads = backend().requestCount(AppConstants::profileUri);
        sheet->pressWithdraw();
        QTRY_VERIFY(_hosted->top<WalletScreen>());
        QCOMPARE(lastSnackbar(), Messages::text("request_sent_successfully"));
        QTRY_COMPARE(backend().requestCount(AppConstants::withdrawListUri), listReads + 1);
        QTRY_COMPARE(backend().requestCount(AppConstants::profileUri), profileReads + 1);
    }

    // The inputs belong to the chosen method: picking another builds new, empty ones. The choice
    // itself lives in the controller and outlasts the sheet.
    void changingTheMethodEmptiesItsInputs() {
        wire(profile(100, 40), config("manual", 50));
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        QTest::mouseClick(shown(screen, "walletWithdraw"), Qt::LeftButton);
        auto* sheet = _hosted->waitForTop<WithdrawRequestBottomSheetWidget>();
        QVERIFY(sheet);
        sheet->fieldInputs().at(0)->setText("Itaú");
        sheet->methodChoice()->pick(1);
        // The inputs are replaced after the pick, from three to the single one of the second
        // method, so the new number is waited for.
        QTRY_COMPARE(sheet->fieldInputs().size(), 1);
        QCOMPARE(sheet->fieldInputs().at(0)->text(), QString());
        QCOMPARE(wallet().methodIndex(), 1);
        // The last input's "next" moves to the amount.
        QCOMPARE(sheet->fieldInputs().last()->options().nextFocus, sheet->amountInput());
        Navigation::back();
        QTRY_VERIFY(_hosted->top<WalletScreen>());
        QTest::mouseClick(shown(_hosted->top<WalletScreen>(), "walletWithdraw"), Qt::LeftButton);
        sheet = _hosted->waitForTop<WithdrawRequestBottomSheetWidget>();
        QVERIFY(sheet);
        // A freshly opened sheet takes the method from the controller but starts with an empty
        // amount.
        QCOMPARE(sheet->methodChoice()->pickedIndex(), 1);
        QCOMPARE(sheet->amountInput()->text(), QString());
    }

    // The filter works on the list that the wallet shares with the history, so leaving the history
    // has to lift it again.
    void theWithdrawHistoryFiltersAndResetsOnBack() {
        wire(profile(100, 40), config("manual", 50), 6);
        WalletScreen* screen = openWallet();
        QVERIFY(screen);
        QTest::mouseClick(shown(screen, "walletViewAll"), Qt::LeftButton);
        auto* history = _hosted->waitForTop<WithdrawRequestHistoryScreen>();
        QVERIFY(history);
        QCOMPARE(history->list()->rowCount(), 6);
        QMenu* menu = history->openFilterMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(Screenshot::save(*menu, "wallet_withdraw_filter_menu_light"));
        // The menu is opened only to be pictured; the filter is then set by index through the
        // screen.
        menu->close();
        history->chooseFilter(2);
        // Six requests over three statuses leave two for each, whichever status is chosen.
        QTRY_COMPARE(history->list()->rowCount(), 2);
        QVERIFY(Screenshot::saveAtRest(_hosted->host(), "wallet_withdraw_history_light"));
        history->chooseFilter(1);
        QTRY_COMPARE(history->list()->rowCount(), 2);
        // Leaving by the app bar shows every request on the wallet's tab again.
        history->goBack();
        // Fetched again, because the wallet on top after going back need not be the object opened
        // before.
        screen = _hosted->waitForTop<WalletScreen>();
        QVERIFY(screen);
        // Checks the controller's list first and the rows drawn from it afterwards, which may
        // follow a little later.
        QCOMPARE(wallet().withdrawList()->size(), 6);
        QTRY_COMPARE(screen->findChildren<WithdrawWidget*>().size(), 6);
    }

    // Reaches both histories by their routes instead of the wallet's links and pictures each in
    // both themes, with lists long enough to exceed the other cases' default counts.
    void historiesInTheDark() {
        wire(profile(100, 40), config("manual", 50), 8, 40);
        QVERIFY(openWallet());
        Navigation::toNamed(RouteHelper::withdrawHistory);
        QVERIFY(_hosted->waitForTop<WithdrawRequestHistoryScreen>());
        shoot("wallet_withdraw_history");
        Navigation::back();
        // The first history is left before the second is opened, so the payments open from the
        // wallet again.
        Navigation::toNamed(RouteHelper::paymentHistory);
        auto* payments = _hosted->waitForTop<PaymentHistoryScreen>();
        QVERIFY(payments);
        QTRY_COMPARE(payments->body()->currentIndex(), 1);
        shoot("wallet_payment_history");
    }
};

}  // namespace WalletScreenTest

// Provides main() and runs the class's private slots; a slot with a matching _data function runs
// once per row.
QTEST_MAIN(WalletScreenTest::TestWalletScreen)
#include "tst_wallet_screen.moc"
