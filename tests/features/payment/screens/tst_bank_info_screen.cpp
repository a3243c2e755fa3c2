/*
 * Drives the bank data screen and its sheet by clicks and keys on real widgets, while a scripted
 * back end answers the requests. open() builds the whole stack and shows the screen for a given
 * profile; a test then opens the sheet, confirms it and checks the message, the request sent and
 * what is left on display. The fixture and the navigator belong to one test at a time: open()
 * creates them and cleanup() takes them down, navigator first, along with the registered objects
 * and routes.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "features/auth/auth_registration.h"
#include "features/payment/payment_registration.h"
#include "features/payment/screens/bank_info_screen.h"
#include "features/payment/screens/wallet_routes.h"
#include "features/payment/widgets/add_bank_bottom_sheet_widget.h"
#include "features/payment/widgets/bank_field_widget.h"
#include "features/payment/widgets/info_widget.h"
#include "features/profile/profile_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace BankInfoScreenTest {

namespace {

// The four texts stand in the order of the rows and of the sheet's fields: 0 bank name, 1 branch,
// 2 holder, 3 account number.
Json filledProfile() {
    return {{"id", 1},
            {"bank_name", "Banco do Brasil"},
            {"branch", "0001"},
            {"holder_name", "Maria Souza"},
            {"account_no", "12345"}};
}

}  // namespace

// The bank data screen and its sheet on a real navigator, against the double.
class TestBankInfoScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<HostedNavigator> _hosted;

    BackendDouble& backend() { return _wiring->backend(); }

    // Returns null at whichever step fails, since QVERIFY cannot be used in a function that
    // returns a value; callers must check before they use the screen. The profile answer is
    // scripted before the route opens, so the first load finds it.
    BankInfoScreen* open(const Json& profile) {
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        if (!_wiring->ready()) return nullptr;
        _wiring->signIn(QStringLiteral("token-do-banco"));
        registerSplash();
        registerAuth();
        registerProfile();
        registerPayment();
        backend().respond("GET", AppConstants::profileUri, ScriptedResponse::json(200, profile));
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 1200));
        if (!_hosted->exposed()) return nullptr;
        registerWalletRoutes();
        Navigation::toNamed(RouteHelper::bankInfo);
        BankInfoScreen* screen = _hosted->waitForTop<BankInfoScreen>();
        // Waits for page 1 of the body, then for the wiring to settle and the queued events to
        // run, so a test begins with the profile shown and no request under way.
        if (!screen ||
            !EventLoop::waitUntil([screen] { return screen->body()->currentIndex() == 1; }))
            return nullptr;
        if (!_wiring->settle()) return nullptr;
        EventLoop::runQueued();
        return screen;
    }
    // Ends on the light theme, so that later steps do not inherit the dark one. A failed save
    // marks the test as failed but returns from this helper only.
    void shoot(const QString& name) {
        for (const bool dark : {false, true}) {
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            EventLoop::runQueued();
            QVERIFY(Screenshot::saveAtRest(_hosted->host(), name + (dark ? "_dark" : "_light")));
        }
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    // Gives an empty text when nothing was shown, so a comparison fails readably instead of
    // calling last() on an empty list.
    QString lastSnackbar() const {
        return _wiring->snackbars().custom.isEmpty() ? QString()
                                                     : _wiring->snackbars().custom.last().message;
    }
    QStringList rowValues(BankInfoScreen* screen) const {
        QStringList values;
        // A missing row yields "?", which keeps the others in position and lets QTRY_COMPARE go on
        // retrying while the rows are rebuilt.
        for (int i = 0; i < 4; ++i) {
            auto* row = screen->findChild<InfoWidget*>(QStringLiteral("bankInfoRow_%1").arg(i));
            values.append(row ? row->valueLabel()->text() : QStringLiteral("?"));
        }
        return values;
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load(false);
        ProgramAssets::installTexts();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // The screens go before the fixture they talk to, and the fixture settles before it is
    // destroyed, so no answer is still due when its receiver is gone. Registered objects and
    // routes outlive both and would otherwise carry over into the next test.
    void cleanup() {
        _hosted.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        Get::reset();
        RouteHelper::clearRoutes();
    }

    // Without a bank name the screen offers to add one, whatever else the profile holds; the
    // empty sheet refuses with the first field's message.
    void theEmptyState() {
        BankInfoScreen* screen = open({{"id", 1}, {"branch", "0001"}, {"holder_name", "Maria"}});
        QVERIFY(screen);
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("bankInfoEmpty")));
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("bankInfoRows")));
        shoot(QStringLiteral("bank_info_empty"));
        QTest::mouseClick(screen->findChild<CustomButtonWidget*>(QStringLiteral("addBankButton")),
                          Qt::LeftButton);
        auto* sheet = _hosted->waitForTop<AddBankBottomSheetWidget>();
        QVERIFY(sheet);
        QCOMPARE(sheet->confirmButton()->label(), Messages::text("add_bank"));
        for (BankFieldWidget* field : sheet->fields()) QVERIFY(field->text().isEmpty());
        shoot(QStringLiteral("bank_info_sheet"));
        // The refusal comes within the click itself, so the message is read without waiting.
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(lastSnackbar(), Messages::text("enter_bank_name"));
        QVERIFY(_wiring->snackbars().custom.last().isError);
        // Letters do not go into the account number.
        QTest::keyClicks(sheet->fields().at(3)->lineEdit(), QStringLiteral("12a3b"));
        QCOMPARE(sheet->fields().at(3)->text(), QStringLiteral("123"));
        QCOMPARE(backend().requestCount(AppConstants::updateBankInfoUri), 0);
    }

    // Unchanged, also with a blank added, nothing goes out; a change is sent trimmed, the sheet
    // closes with its message and the rows follow the reloaded profile.
    void editingTheBankData() {
        BankInfoScreen* screen = open(filledProfile());
        QVERIFY(screen);
        QCOMPARE(rowValues(screen),
                 (QStringList{"Banco do Brasil", "0001", "Maria Souza", "12345"}));
        shoot(QStringLiteral("bank_info_filled"));
        QTest::mouseClick(screen->findChild<CustomButtonWidget*>(QStringLiteral("editBankButton")),
                          Qt::LeftButton);
        auto* sheet = _hosted->waitForTop<AddBankBottomSheetWidget>();
        QVERIFY(sheet);
        QCOMPARE(sheet->confirmButton()->label(), Messages::text("update"));
        QCOMPARE(sheet->fields().at(2)->text(), QStringLiteral("Maria Souza"));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(lastSnackbar(), Messages::text("change_something_to_update"));
        QTest::keyClicks(sheet->fields().at(0)->lineEdit(), QStringLiteral(" "));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // The text is the same as after the first click, so only the count of two proves that the
        // second click was answered as well.
        QCOMPARE(_wiring->snackbars().custom.size(), 2);
        QCOMPARE(lastSnackbar(), Messages::text("change_something_to_update"));
        // Clearing the holder is a change too, yet the answer is the message for a missing field,
        // not a request with an empty name.
        sheet->fields().at(2)->lineEdit()->clear();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(lastSnackbar(), Messages::text("enter_holder_name"));
        QTest::keyClicks(sheet->fields().at(2)->lineEdit(), QStringLiteral("Ana Lima "));

        // The PUT is held so that the spinner can be seen while the request is under way. The
        // profile with the new holder is scripted before the confirm, because the reload follows
        // the PUT's answer without another step from the test.
        backend().respond("PUT", AppConstants::updateBankInfoUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}).held());
        Json updated = filledProfile();
        updated["holder_name"] = "Ana Lima";
        backend().respond("GET", AppConstants::profileUri, ScriptedResponse::json(200, updated));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QVERIFY(backend().waitForHeld(1));
        QTRY_VERIFY(sheet->showsSpinner());
        backend().releaseHeld();
        // Compares pointers: the same screen object must be on top again, not a new one.
        QTRY_COMPARE(_hosted->top<BankInfoScreen>(), screen);
        QCOMPARE(lastSnackbar(), Messages::text("bank_info_updated"));
        // Raw bytes are compared, so key order and spacing count. The blanks typed after the bank
        // name and after "Ana Lima" are both gone.
        QCOMPARE(backend().requestsTo(AppConstants::updateBankInfoUri).first().body,
                 QByteArray(R"({"bank_name":"Banco do Brasil","branch":"0001",)"
                            R"("holder_name":"Ana Lima","account_no":"12345"})"));
        QTRY_COMPARE(rowValues(screen),
                     (QStringList{"Banco do Brasil", "0001", "Ana Lima", "12345"}));
    }

    // A refusal keeps the sheet open with what was typed and its button back.
    void aRefusalKeepsTheSheet() {
        BankInfoScreen* screen = open(filledProfile());
        QVERIFY(screen);
        // The sheet opens filled, so the 9 typed below lands behind the stored 0001 and gives
        // 00019.
        screen->openSheet(true);
        auto* sheet = _hosted->waitForTop<AddBankBottomSheetWidget>();
        QVERIFY(sheet);
        QTest::keyClicks(sheet->fields().at(1)->lineEdit(), QStringLiteral("9"));
        backend().respond(
            "PUT", AppConstants::updateBankInfoUri,
            ScriptedResponse::json(
                403, {{"errors", Json::array({{{"code", "b"}, {"message", "Recusado"}}})}}));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbar(), QStringLiteral("Recusado"));
        // The message alone does not prove that the sheet stays, since a close could still be
        // queued. Waiting for idle and running the queue gives a wrong close its chance before the
        // check.
        QTRY_VERIFY(_wiring->idle());
        EventLoop::runQueued();
        QCOMPARE(_hosted->top<AddBankBottomSheetWidget>(), sheet);
        QCOMPARE(sheet->fields().at(1)->text(), QStringLiteral("00019"));
        QVERIFY(!sheet->showsSpinner());
    }
};

}  // namespace BankInfoScreenTest

QTEST_MAIN(BankInfoScreenTest::TestBankInfoScreen)
#include "tst_bank_info_screen.moc"
