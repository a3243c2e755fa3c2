/*
 * Runs the payout screens from click to request and back, with scripted answers in place of a
 * server. A test first calls wire(), which fills the registry, the configuration and the answers,
 * then opens a route and works the real widgets. Results are read from three places: the view on
 * top of the navigator, the requests the backend recorded, and the last snackbar. Answers that are
 * held back let a test look at a spinner before the command ends. The registry, the routes and the
 * clock are shared by the whole process, so cleanup() empties them after each test.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "common/models/config_model.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/auth/auth_registration.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "features/disbursement/disbursement_registration.h"
#include "features/disbursement/screens/add_withdraw_method_screen.h"
#include "features/disbursement/screens/disbursement_menu_screen.h"
#include "features/disbursement/screens/disbursement_routes.h"
#include "features/disbursement/screens/disbursement_screen.h"
#include "features/disbursement/screens/withdraw_method_screen.h"
#include "features/disbursement/widgets/confirm_dialog_widget.h"
#include "features/disbursement/widgets/payment_information_dialog_widget.h"
#include "features/disbursement/widgets/saved_method_card_widget.h"
#include "features/disbursement/widgets/withdraw_method_attention_dialog_widget.h"
#include "features/payment/payment_registration.h"
#include "features/profile/profile_registration.h"
#include "features/reports/widgets/sub_menu_card_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/payout_method_check.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace PayoutScreensTest {

namespace {

const QString reportUri = QStringLiteral("/api/v1/vendor/get-disbursement-report");

// The id decides the contents, so cards can be told apart: id 3 is odd and gives "Conta bancária",
// 3 % 3 picks "Banco do Brasil", and the account number is 1003.
Json savedMethod(qint64 id, int isDefault) {
    const char* banks[] = {"Banco do Brasil", "Itaú", "Nubank"};
    return {
        {"id", id},
        {"method_name", id % 2 ? "Conta bancária" : "PIX"},
        {"method_fields",
         Json::array({{{"user_input", "bank_name"}, {"user_data", banks[id % 3]}},
                      {{"user_input", "account_no"}, {"user_data", std::to_string(1000 + id)}}})},
        {"is_default", isDefault}};
}

// The first kind has a required text and an optional date, the second has no inputs at all, so
// both shapes of the add form can be reached.
Json kinds() {
    return Json::parse(R"([
        {"id": 1, "method_name": "Conta bancária", "method_fields": [
            {"input_type": "string", "input_name": "bank_name", "placeholder": "Banco", "is_required": 1},
            {"input_type": "date", "input_name": "transfer_date", "placeholder": "Data da transferência", "is_required": 0}]},
        {"id": 2, "method_name": "Retirada no caixa", "method_fields": []}])");
}

// One payout for each status. The last has no withdraw_method, which stands for a deleted method,
// and the ids differ from the disbursement_ids (901 against 41) so that a test can tell which one
// is displayed.
Json report() {
    return Json::parse(R"({
        "total_size": 3, "limit": "10", "offset": "1",
        "pending": 1250.75, "completed": 8420, "canceled": 310.2, "complete_day": 7,
        "disbursements": [
          {"id": 901, "disbursement_id": 41, "disbursement_amount": 150.5, "status": "completed",
           "created_at": "2024-05-19T14:30:00.000000Z",
           "withdraw_method": {"id": 3, "method_name": "PIX", "method_fields": {"transaction_id": "TX1"}}},
          {"id": 902, "disbursement_id": 42, "disbursement_amount": 99, "status": "pending",
           "created_at": "2024-05-18T09:00:00.000000Z",
           "withdraw_method": {"id": 4, "method_name": "Conta bancária"}},
          {"id": 903, "disbursement_id": 43, "disbursement_amount": 20.25, "status": "canceled",
           "created_at": "2024-05-17T09:00:00.000000Z"}]})");
}

}  // namespace

// The payout screens on a real navigator against the double: the check on the dashboard and on
// the saved-method list, the list's commands, the add form, the report and the menu.
class TestPayoutScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<HostedNavigator> _hosted;
    // Holds the settings file behind _navStore, so it has to stay in place as long as the store is
    // used.
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<PreferencesStore> _navStore;
    // Built on *_navStore, hence released before the store in cleanup().
    std::unique_ptr<NavCustomizationController> _navigation;
    // The task that showView returns for the dashboard, kept here so that it outlives
    // openDashboard().
    std::unique_ptr<StartedTask<QVariant>> _dashboard;

    BackendDouble& backend() { return _wiring->backend(); }
    DisbursementController& payouts() { return Get::find<DisbursementController>(); }

    // Must come first in a test, since backend() and the other helpers dereference _wiring. payout
    // becomes the configured payout type, count is the number of saved methods, and defaultAt is
    // the zero-based index of the default one, with -1 for none. It returns void because QVERIFY
    // leaves a function with a bare return.
    void wire(const char* payout, int count, int defaultAt) {
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-do-repasse"));
        registerSplash();
        registerAuth();
        registerProfile();
        registerPayment();
        registerDisbursement();
        ConfigModel config;
        config.disbursementType = QString::fromLatin1(payout);
        // Symbol and side show up in the report's totals, as in "R$ 1,250.75".
        config.currencySymbol = QStringLiteral("R$");
        config.currencySymbolDirection = QStringLiteral("left");
        Get::find<SplashController>().setConfigModel(config);
        // Answers are scripted before a screen is opened, because the screens send their requests
        // as soon as they come up.
        serveMethods(count, defaultAt);
        backend().respond("GET", AppConstants::withdrawMethodListUri,
                          ScriptedResponse::json(200, kinds()));
        backend().respond("GET", reportUri, ScriptedResponse::json(200, report()));
        backend().respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, {{"id", 1}, {"image", "maria.png"}}));
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 1200));
        QVERIFY(_hosted->exposed());
        registerDisbursementRoutes();
    }
    // Serves the saved methods in pages of ten, where the query's offset is a page number starting
    // at 1. With count 25 and offset 3 the loop runs from 20 to 24 and returns ids 21 to 25.
    void serveMethods(int count, int defaultAt) {
        // The handler runs long after this function has returned, so it copies both arguments.
        backend().on("GET", AppConstants::disbursementMethodListUri,
                     [count, defaultAt](const RecordedRequest& r) {
                         const int offset =
                             QUrlQuery(r.query).queryItemValue(QStringLiteral("offset")).toInt();
                         Json methods = Json::array();
                         for (int i = (offset - 1) * 10; i < count && i < offset * 10; ++i)
                             methods.push_back(savedMethod(i + 1, i == defaultAt ? 1 : 0));
                         // total_size is the full count and not the size of this page; a reader
                         // needs it to know that more pages follow.
                         return ScriptedResponse::json(200, {{"total_size", count},
                                                             {"limit", "10"},
                                                             {"offset", std::to_string(offset)},
                                                             {"methods", methods}});
                     });
    }
    // Counts requests, not checks: a list of 25 methods takes three of them. Tests therefore
    // compare the number before and after a step.
    int listReads() { return backend().requestCount(AppConstants::disbursementMethodListUri); }
    template <class T = QWidget>
    T* shown(QWidget* root, const QString& name) const {
        // Several pages of a stacked widget may hold a child of this name. isVisibleTo(root) skips
        // those on hidden pages and does not depend on root itself being on screen.
        for (T* w : root->findChildren<T*>(name))
            if (w->isVisibleTo(root)) return w;
        return nullptr;
    }
    // Saves the current window once per theme, so "payout_menu" yields "payout_menu_light" and
    // "payout_menu_dark". The light theme is put back at the end because the rest of the test goes
    // on with it.
    void shoot(const QString& name) {
        for (const bool dark : {false, true}) {
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            EventLoop::runQueued();
            QVERIFY(Screenshot::saveAtRest(_hosted->host(), name + (dark ? "_dark" : "_light")));
        }
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    // Gives an empty string when nothing was shown yet, so a comparison fails cleanly instead of
    // calling last() on an empty list.
    QString lastSnackbar() const {
        return _wiring->snackbars().custom.isEmpty() ? QString()
                                                     : _wiring->snackbars().custom.last().message;
    }
    // The list once its check has read the saved methods (a dialog it raises may stand over it,
    // so the views are not waited for).
    WithdrawMethodScreen* openList(bool fromDashboard, bool reads = true) {
        // Taken before navigating, so that reads made earlier, for example by the dashboard, are
        // not mistaken for this list's own.
        const int before = listReads();
        Navigation::toNamed(RouteHelper::getWithdrawMethodRoute(fromDashboard));
        WithdrawMethodScreen* list = nullptr;
        // Searches the whole host instead of asking for the top view, which may already be the
        // dialog.
        if (!EventLoop::waitUntil([&] {
                return (list = _hosted->host().findChild<WithdrawMethodScreen*>()) != nullptr;
            }))
            return nullptr;
        // The higher count shows that the list has asked, and no running request shows that the
        // answer has come in. Pass reads as false for a payout type that sends no request, or this
        // wait runs out and the result is null.
        if (reads && !EventLoop::waitUntil([&] {
                return listReads() > before && _wiring->client().requestsRunning() == 0;
            }))
            return nullptr;
        // Lets work queued by the last answer run before the test looks at the screen.
        EventLoop::runQueued();
        return list;
    }
    void openDashboard() {
        _dir = std::make_unique<QTemporaryDir>();
        _navStore = std::make_unique<PreferencesStore>(_dir->path() + "/settings.ini");
        _navigation = std::make_unique<NavCustomizationController>(*_navStore);
        DashboardScreenOptions options;
        // Each refresh step gets a default-constructed operation, so the test supplies no refresh
        // work of its own.
        options.operations = [](RefreshStep) { return RefreshOperation(); };
        // Looked up in the registry, so wire() must have run before.
        options.payoutCheck = Get::tryFind<PayoutMethodCheck>();
        // A plain pointer for the factory to copy; ownership stays with _navigation, which
        // therefore has to outlive the dashboard.
        NavCustomizationController* navigation = _navigation.get();
        ViewFactory dashboard = [navigation, options] {
            return new DashboardScreen(0, *navigation, options);
        };
        // The factory owns copies of the pointer and the options, so it stays valid after this
        // function's locals are gone.
        _dashboard = std::make_unique<StartedTask<QVariant>>(
            Navigation::showView(ViewKind::page, std::move(dashboard)));
    }

private Q_SLOTS:
    // Texts are installed once, ahead of all tests, because expected messages are looked up
    // through Messages::text.
    void initTestCase() {
        ProgramAssets::load(false);
        ProgramAssets::installTexts();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Runs after each test, also a failed one, so _wiring may still be null. The order matters:
    // views go first because they use the controllers, then running requests are settled before
    // the fixture that serves them is destroyed, and the registry is emptied last of the objects.
    // Resetting the clock undoes the fixed time set by the date test.
    void cleanup() {
        _hosted.reset();
        _dashboard.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        _navigation.reset();
        _navStore.reset();
        Get::reset();
        RouteHelper::clearRoutes();
        Clock::reset();
    }

    // The dashboard raises the dialog once; its link opens the list, which checks again without
    // raising it a second time. Closed with its mark, it leaves everything as it was.
    void theDashboardRaisesTheDialogOnce() {
        // Three saved methods but no default among them: that is enough for the dialog.
        wire("automated", 3, -1);
        openDashboard();
        auto* dialog = _hosted->waitForTop<WithdrawMethodAttentionDialogWidget>();
        QVERIFY(dialog);
        // Three methods fit on one page, so one check is exactly one request.
        QCOMPARE(listReads(), 1);
        shoot(QStringLiteral("payout_attention_dialog"));
        // At the bottom of the window.
        const QRect panel(dialog->panel()->mapTo(&_hosted->host(), QPoint(0, 0)),
                          dialog->panel()->size());
        // Mapped into the window's coordinates, the panel's lower edge must lie in the last
        // quarter: beyond 900 for a height of 1200.
        QVERIFY(panel.bottom() > _hosted->host().height() * 3 / 4);
        QTest::mouseClick(dialog->link(), Qt::LeftButton);
        WithdrawMethodScreen* list = _hosted->waitForTop<WithdrawMethodScreen>();
        QVERIFY(list);
        QVERIFY(list->isFromDashboard());
        // That no dialog appears cannot be waited for, so all requests and queued work are
        // finished first.
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
        // The second request is the list's own check; the list still being on top shows that it
        // raised nothing.
        QCOMPARE(listReads(), 2);
        QCOMPARE(_hosted->top<WithdrawMethodScreen>(), list);
        QCOMPARE(list->cards().size(), 3);
        // Back on the dashboard, nothing raises it again.
        Navigation::back();
        QTRY_VERIFY(_hosted->top<DashboardScreen>());
        QVERIFY(_wiring->client().requestsRunning() == 0);
        EventLoop::runQueued();
        // Unchanged, so returning to the dashboard did not start another check.
        QCOMPARE(listReads(), 2);
        QVERIFY(!_hosted->top<WithdrawMethodAttentionDialogWidget>());
    }

    void theDialogsCloseMarkLeavesThePage() {
        // No saved method at all also raises the dialog, and leaves the empty page underneath.
        wire("automated", 0, -1);
        WithdrawMethodScreen* list = openList(false);
        QVERIFY(list);
        auto* dialog = _hosted->waitForTop<WithdrawMethodAttentionDialogWidget>();
        QVERIFY(dialog);
        // Index 1 is the page for a finished read, used for an empty result too; index 0 holds the
        // spinner.
        QTRY_COMPARE(list->body()->currentIndex(), 1);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_COMPARE(_hosted->top<WithdrawMethodScreen>(), list);
        QVERIFY(shown<QLabel>(list, QStringLiteral("noMethodFound")));
    }

    // Opened from the menu, the list raises the dialog, whose link then only closes it.
    void theListFromTheMenuRaisesIt() {
        wire("automated", 4, -1);
        Navigation::toNamed(RouteHelper::disbursementMenu);
        auto* menu = _hosted->waitForTop<DisbursementMenuScreen>();
        QVERIFY(menu);
        shoot(QStringLiteral("payout_menu"));
        auto* card = menu->findChild<SubMenuCardWidget*>(QStringLiteral("disbursementMethodCard"));
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        WithdrawMethodScreen* list = _hosted->waitForTop<WithdrawMethodScreen>();
        QVERIFY(list);
        // The route carries this flag, and it is what separates the menu's list from the one
        // opened by the dashboard's dialog.
        QVERIFY(!list->isFromDashboard());
        auto* dialog = _hosted->waitForTop<WithdrawMethodAttentionDialogWidget>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->link(), Qt::LeftButton);
        QTRY_COMPARE(_hosted->top<WithdrawMethodScreen>(), list);
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
        // Asked again after everything has settled, to show that the link opened no second list
        // and that no further dialog followed.
        QCOMPARE(_hosted->top<WithdrawMethodScreen>(), list);
    }

    // Another payout type: the list asks nothing and waits with its spinner.
    void manualPayoutsLoadNoList() {
        wire("manual", 4, -1);
        // The second false tells openList() not to wait for a read, as none is expected.
        WithdrawMethodScreen* list = openList(false, false);
        QVERIFY(list);
        // Settling first gives a wrongly sent request time to be counted.
        QVERIFY(_wiring->settle());
        QCOMPARE(listReads(), 0);
        QCOMPARE(list->body()->currentIndex(), 0);
        QVERIFY(!_hosted->top<WithdrawMethodAttentionDialogWidget>());
    }

    // Every page is listed with its default; "make_default" spins on its own card while its
    // answer is awaited, and the list is read again after it.
    void theSavedMethodsWithADefaultAndASpinner() {
        // 25 methods make three pages, and the default at index 22 (id 23) is on the last. It is
        // found only if every page is read.
        wire("automated", 25, 22);
        // held() keeps the answer back until releaseHeld(), which leaves the command pending while
        // the spinner is examined.
        backend().respond("POST", AppConstants::makeDefaultDisbursementMethodUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}).held());
        WithdrawMethodScreen* list = openList(false);
        QVERIFY(list);
        QTRY_COMPARE(list->cards().size(), 25);
        QVERIFY(!_hosted->top<WithdrawMethodAttentionDialogWidget>());
        QVERIFY(list->cards().at(22)->findChild<QLabel*>(QStringLiteral("defaultTag")));
        // The default card carries the tag in place of the button, so there is nothing to press on
        // it.
        QVERIFY(!list->cards().at(22)->makeDefaultButton());
        QTest::mouseClick(list->cards().at(21)->makeDefaultButton(), Qt::LeftButton);
        // Once the backend holds the request, the command is certain to be under way.
        QVERIFY(backend().waitForHeld(1));
        QTRY_VERIFY(list->cards().at(21)->showsSpinner());
        QVERIFY(!list->cards().at(0)->showsSpinner());
        QVERIFY(list->cards().at(21)->makeDefaultButton()->isEnabled());
        // The spinning card beside the default one, on the third page.
        auto* scroll = list->findChild<QScrollArea*>(QStringLiteral("withdrawMethodScroll"));
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(list->cards().at(22));
        shoot(QStringLiteral("payout_saved_methods"));
        // Read just before the answer is released, so that only the reload after the command can
        // raise the count.
        const int reads = listReads();
        backend().releaseHeld();
        QTRY_COMPARE(lastSnackbar(), Messages::text("set_default_method_successful"));
        // Index 21 is the method with id 22, and both values are sent as strings.
        QCOMPARE(backend().requestsTo(AppConstants::makeDefaultDisbursementMethodUri).first().body,
                 QByteArray(R"({"id":"22","is_default":"1"})"));
        QTRY_VERIFY(listReads() > reads);
        QVERIFY(_wiring->settle());
        QTRY_VERIFY(!list->cards().at(21)->showsSpinner());
    }

    // The confirmation spins while the deletion runs and closes once it went through.
    void deletingAfterTheQuestion() {
        // The first method is the default, so no attention dialog stands in the way of the clicks.
        wire("automated", 3, 0);
        backend().respond("POST", AppConstants::deleteDisbursementMethodUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}).held());
        WithdrawMethodScreen* list = openList(false);
        QVERIFY(list);
        QTRY_COMPARE(list->cards().size(), 3);
        QTest::mouseClick(list->cards().at(2)->deleteButton(), Qt::LeftButton);
        auto* question = _hosted->waitForTop<ConfirmDialogWidget>();
        QVERIFY(question);
        QTest::mouseClick(question->okButton(), Qt::LeftButton);
        QVERIFY(backend().waitForHeld(1));
        QTRY_VERIFY(question->showsSpinner());
        backend().releaseHeld();
        // The list on top again means that the confirmation has closed itself.
        QTRY_COMPARE(_hosted->top<WithdrawMethodScreen>(), list);
        QCOMPARE(lastSnackbar(), Messages::text("method_delete_successfully"));
        // Deletion is a POST with "_method" set to "delete". Unlike in the make-default command,
        // the id goes out as a number: index 2 is id 3.
        QCOMPARE(backend().requestsTo(AppConstants::deleteDisbursementMethodUri).first().body,
                 QByteArray(R"({"_method":"delete","id":3})"));
    }

    // The first kind's inputs, a date written from the calendar, the required check, and a store
    // answered 201 closing the form with its message.
    void theAddScreenWithADateField() {
        wire("automated", 1, 0);
        WithdrawMethodScreen* list = openList(false);
        QVERIFY(list);
        QTest::mouseClick(list->addButton(), Qt::LeftButton);
        auto* form = _hosted->waitForTop<AddWithDrawMethodScreen>();
        QVERIFY(form);
        // The kinds come from the backend, so the inputs appear only after its answer; the first
        // kind is shown without being chosen.
        QTRY_COMPARE(form->fieldInputs().size(), 2);
        // Fixed before pickDate(), because the earliest date offered is the clock's current day.
        Clock::set(QDateTime(QDate(2024, 6, 3), QTime(10, 0)));
        // The fixture's picker returns this answer without a calendar and records the range it was
        // asked for.
        _wiring->datePicker().answer = QDate(2024, 7, 15);
        form->pickDate(1);
        QTRY_COMPARE(form->fieldInputs().at(1)->text(), QStringLiteral("2024-07-15"));
        QCOMPARE(_wiring->datePicker().asked->first, QDate(2024, 6, 3));
        QCOMPARE(_wiring->datePicker().asked->last, QDate(2100, 1, 1));
        // The date is filled in but the required bank name is still empty, so this press ends in
        // the message and the form stays open.
        QTest::mouseClick(form->addButton(), Qt::LeftButton);
        QCOMPARE(lastSnackbar(), Messages::text("required_fields_can_not_be_empty"));
        // The blanks around the name are there on purpose: the request further down must contain
        // "Itau" without them.
        QTest::keyClicks(form->fieldInputs().at(0)->editor()->lineEdit(), QStringLiteral(" Itau "));
        shoot(QStringLiteral("payout_add_method"));
        backend().respond("POST", AppConstants::addDisbursementMethodUri,
                          ScriptedResponse::json(201, {{"message", "criado"}}));
        QTest::mouseClick(form->addButton(), Qt::LeftButton);
        QTRY_COMPARE(_hosted->top<WithdrawMethodScreen>(), list);
        QCOMPARE(lastSnackbar(), Messages::text("add_successfully"));
        // The kind's id comes first, as a string, followed by the inputs in the order of the
        // kind's fields, each under its input_name.
        QCOMPARE(backend().requestsTo(AppConstants::addDisbursementMethodUri).first().body,
                 QByteArray(R"({"withdraw_method_id":"1","bank_name":"Itau",)"
                            R"("transfer_date":"2024-07-15"})"));
    }

    // Picking a kind, also the one shown, makes its inputs anew; a kind without inputs sends the
    // kind alone.
    void pickingAKindDropsWhatWasTyped() {
        wire("automated", 1, 0);
        // Opened directly by its route, so no list and no dialog are involved.
        Navigation::toNamed(RouteHelper::addWithdrawMethod);
        auto* form = _hosted->waitForTop<AddWithDrawMethodScreen>();
        QVERIFY(form);
        QTRY_COMPARE(form->fieldInputs().size(), 2);
        QTest::keyClicks(form->fieldInputs().at(0)->editor()->lineEdit(), QStringLiteral("Itau"));
        form->chooseKind(0);
        // The size is tested first because the inputs may be missing for a moment while they are
        // made anew, and at(0) needs an element.
        QTRY_VERIFY(form->fieldInputs().size() == 2 && form->fieldInputs().at(0)->text().isEmpty());
        // Index 1 is the kind with id 2, which has no inputs.
        form->chooseKind(1);
        QTRY_COMPARE(form->fieldInputs().size(), 0);
        backend().respond("POST", AppConstants::addDisbursementMethodUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        QTest::mouseClick(form->addButton(), Qt::LeftButton);
        // The request must have arrived before first() is called on the recorded ones.
        QVERIFY(backend().waitForRequestsTo(AppConstants::addDisbursementMethodUri, 1));
        QCOMPARE(backend().requestsTo(AppConstants::addDisbursementMethodUri).first().body,
                 QByteArray(R"({"withdraw_method_id":"2"})"));
    }

    // The three totals, the rows in the server's order with the deleted method said so, and the
    // dialog of a completed payout with its note and the record's own id.
    void theReportAndItsDialog() {
        wire("automated", 1, 0);
        Navigation::toNamed(RouteHelper::disbursement);
        auto* screen = _hosted->waitForTop<DisbursementScreen>();
        QVERIFY(screen);
        QTRY_COMPARE(screen->body()->currentIndex(), 1);
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
        // Each total has the same label name, so the search starts from its own card.
        const QLabel* pending = screen->findChild<QWidget*>(QStringLiteral("statusCard_pending"))
                                    ->findChild<QLabel*>(QStringLiteral("statusCardAmount"));
        QCOMPARE(pending->text(), QStringLiteral("R$ 1,250.75"));
        // Row names count from zero in the order of the answer, so this is payout 903, the one
        // without a withdraw_method.
        QWidget* deleted = screen->findChild<QWidget*>(QStringLiteral("payoutRow_2"));
        QVERIFY(deleted);
        QCOMPARE(deleted->findChild<QLabel*>(QStringLiteral("payoutMethod"))->text(),
                 Messages::text("payment_method_deleted"));
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("payoutRow_0"))
                     ->findChild<QLabel*>(QStringLiteral("payoutDate"))
                     ->text(),
                 QStringLiteral("19 May, 2024"));
        shoot(QStringLiteral("payout_report"));
        // Takes the row's index, not an id: 0 is the completed payout.
        screen->openPayout(0);
        auto* dialog = _hosted->waitForTop<PaymentInformationDialogWidget>();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("paymentCompletedNote")));
        // The dialog must show the record's id, 901, and not its disbursement_id, 41.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("paymentInfoValue_2"))->text(),
                 QStringLiteral("901"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("paymentInfoValue_0"))->text(),
                 QStringLiteral("PIX"));
        shoot(QStringLiteral("payout_information"));
        Navigation::back();
        // Waits until the first dialog is gone, otherwise the next waitForTop could return it
        // instead of the new one.
        QTRY_COMPARE(_hosted->top<DisbursementScreen>(), screen);
        // The canceled payout without a method: no completion note, and the deleted text where the
        // method's name would be.
        screen->openPayout(2);
        dialog = _hosted->waitForTop<PaymentInformationDialogWidget>();
        QVERIFY(dialog);
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("paymentCompletedNote")));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("paymentInfoValue_0"))->text(),
                 Messages::text("payment_method_deleted"));
    }
};

}  // namespace PayoutScreensTest

// Real widgets are shown and clicked, which needs the full application object that this main
// creates.
QTEST_MAIN(PayoutScreensTest::TestPayoutScreens)
#include "tst_payout_screens.moc"
