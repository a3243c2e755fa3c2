/*
 * Drives the real coupon screens through clicks and field texts while CouponBackendDouble answers
 * their requests. A test first calls wire(), which seeds the double, registers the features and
 * puts up a hosted navigator, then opens the list or a form and checks both the widgets and the
 * recorded requests. Answers and page changes arrive through the event loop, so tests settle the
 * wiring, run queued events or retry a check before relying on a result. cleanup() closes the
 * pages and takes the wiring down, so the next test starts from its own.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/toggle_switch.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/coupon_backend_double.h"
#include "features/coupon/coupon_registration.h"
#include "features/coupon/screens/add_coupon_screen.h"
#include "features/coupon/screens/coupon_routes.h"
#include "features/coupon/screens/coupon_screen.h"
#include "features/coupon/widgets/coupon_card_dialogue_widget.h"
#include "features/coupon/widgets/coupon_card_widget.h"
#include "features/language/controllers/localization_controller.h"
#include "features/language/language_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "support/event_loop.h"
#include "support/fake_date_picker.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/messages.h"

namespace CouponScreenTest {

namespace {

// These must equal the paths the double registers, since request counts are looked up by them.
const QString listPath = QStringLiteral("/api/v1/vendor/coupon-list");
const QString viewPath = QStringLiteral("/api/v1/vendor/coupon/view-without-translate");
const QString statusPath = QStringLiteral("/api/v1/vendor/coupon-status");
const QString deletePath = QStringLiteral("/api/v1/vendor/coupon-delete");
const QString storePath = QStringLiteral("/api/v1/vendor/coupon-store");
const QString updatePath = QStringLiteral("/api/v1/vendor/coupon-update");

Language language(const char* key, const char* value) {
    Language l;
    l.key = QString::fromLatin1(key);
    l.value = QString::fromUtf8(value);
    return l;
}

// Stays suspended while the page is open and finishes when it closes. The factory is taken by
// value, because the coroutine outlives the call that started it.
QCoro::Task<> openPage(ViewFactory factory) {
    co_await Navigation::showView(ViewKind::page, std::move(factory));
}

}  // namespace

// The coupon list on its route and the coupon form over the wiring against the double: every
// coupon of the pages shown, the switch sent and read again, the deletion's question, editing
// from the menu and from the dialog, and the form's checks, choices and saves.
class TestCouponScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<HostedNavigator> _hosted;
    // The double's live state. Tests change it after wire() to make the back end differ from what
    // the screen has read.
    std::shared_ptr<CouponBackendDouble::State> _coupons;

    // Seeds the coupons in a fixed order, and the tests count on it for ids and card positions:
    // wire(2, 1, 1) gives ids 1 and 2 as percent, 3 as amount and 4 as free delivery. A failed
    // QVERIFY in here leaves only this helper, not the test that called it.
    void wire(int percent = 2, int amounts = 1, int freeDelivery = 1) {
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-coupons"), QStringLiteral("vendor"));
        _coupons = CouponBackendDouble::install(_wiring->backend());
        auto add = [this](const char* type, const char* discountType, qint64 discount) {
            // Ids come from the double's own counter, so a coupon stored later through the form
            // cannot collide with a seeded one. The code carries the id, as in CUPOM1.
            const qint64 id = _coupons->nextId++;
            _coupons->coupons.push_back(CouponBackendDouble::coupon(
                id, QStringLiteral("CUPOM%1").arg(id), type, discountType, discount));
        };
        for (int i = 0; i < percent; ++i) add("default", "percent", 10);
        for (int i = 0; i < amounts; ++i) add("default", "amount", 15);
        for (int i = 0; i < freeDelivery; ++i) add("free_delivery", "amount", 0);
        ProgramAssets::installTexts();
        registerLanguage();
        registerCoupon();
        Get::createStartObjects();
        _hosted = std::make_unique<HostedNavigator>(QSize(560, 900));
        QVERIFY(_hosted->exposed());
        registerCouponRoutes();
    }
    // Settling lets the answers to the list's requests arrive, and running the queued events lets
    // the work they posted finish. Tests still retry on the card count.
    void openList() {
        Navigation::toNamed(RouteHelper::coupon);
        QTRY_VERIFY(_hosted->top<CouponScreen>());
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
    }
    // Null whenever something else is on top, be it a form or a dialog over the list. Tests use
    // that to tell whether a page or dialog has closed.
    CouponScreen* list() const { return _hosted->top<CouponScreen>(); }
    CouponController& controller() const { return Get::find<CouponController>(); }
    // Sends a real mouse click to the middle of the button, then runs what the click queued. A
    // null button fails here instead of crashing.
    void click(QAbstractButton* button) {
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EventLoop::runQueued();
    }
    void pickFromMenu(CouponCardWidget* card, const QString& action) {
        click(card->menuButton());
        QMenu* menu = nullptr;
        // The menu is looked for after the click and with retries, since it may not exist yet at
        // once.
        QTRY_VERIFY((menu = card->findChild<QMenu*>(QStringLiteral("couponCardMenu"))));
        QAction* chosen = menu->findChild<QAction*>(action);
        QVERIFY(chosen);
        // Triggering the action from code does not close the menu as a user's click would, so the
        // menu is closed by hand.
        chosen->trigger();
        menu->close();
        EventLoop::runQueued();
    }
    // Looked up by name in the whole host on each call; null while no question is open.
    QAbstractButton* dialogYes() const {
        return _hosted->host().findChild<QAbstractButton*>(QStringLiteral("dialogRightButton"));
    }
    void openForm(AddCouponScreenDeps deps, std::optional<CouponBodyModel> coupon = {}) {
        // Copies the dependencies and the coupon, because the factory runs later than this call.
        ViewFactory factory = [deps, coupon]() -> QWidget* {
            return new AddCouponScreen(deps, coupon);
        };
        // Started without waiting: the task ends only when the form closes, so awaiting it here
        // would block the test. The retry below waits for the form itself instead.
        runDetached(openPage(std::move(factory)), QStringLiteral("formulário de cupom"));
        QTRY_VERIFY(_hosted->top<AddCouponScreen>());
        EventLoop::runQueued();
    }
    // English comes first, as in the titles the tests type. selfDelivery decides whether the form
    // offers the choice of coupon type.
    AddCouponScreenDeps formDeps(bool selfDelivery) {
        AddCouponScreenDeps deps;
        deps.controller = &controller();
        deps.languages = {language("en", "English"), language("pt-BR", "Português")};
        deps.selfDelivery = selfDelivery;
        FakeDatePicker* picker = &_wiring->datePicker();
        // Hands out the wiring's fake picker without owning it, so a form must not outlive the
        // wiring.
        deps.datePicker = [picker] { return picker; };
        return deps;
    }
    AddCouponScreen* form() const { return _hosted->top<AddCouponScreen>(); }
    // Sets the text directly, without key presses. The form has to be on top already, and an
    // unknown field name fails with that name in the message.
    void type(const QString& name, const QString& text) {
        auto* field = form()->findChild<CustomTextFormFieldWidget*>(name);
        QVERIFY2(field, qPrintable(name));
        field->setText(text);
    }
    // Asks whether the widget would be visible if the form were, so it reports what the form
    // hides, not whether the window is on screen. A widget that does not exist counts as not
    // shown.
    bool shown(const QString& name) const {
        QWidget* w = form()->findChild<QWidget*>(name);
        return w && w->isVisibleTo(form());
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        TestTheme::apply(false);
    }
    void cleanup() {
        // A page left open keeps the task that opened it waiting: close them so the settle below
        // waits for requests only.
        if (_hosted) _hosted->navigator().offAllNamed(RouteHelper::initial);
        if (_wiring) QVERIFY(_wiring->settle());
        // The host goes before the wiring, because its pages use the wiring's controllers and
        // picker.
        _hosted.reset();
        _wiring.reset();
        // Gives back the clock that a test may have set, so later tests see no fixed date.
        Clock::reset();
    }

    void everyCouponOfThePagesIsShown() {
        wire(60, 40, 20);
        openList();
        QTRY_COMPARE(list()->cards().size(), 120);
        // 120 coupons at the double's default page of 10 would take at least 12 requests, so three
        // show that the program asks for larger pages. They also show that it goes on past the
        // first page.
        QCOMPARE(_wiring->backend().requestCount(listPath), 3);
        CouponCardWidget* percent = list()->cards().at(0);
        // Two blanks before the sign and none after it, the same text the form rules test expects.
        QCOMPARE(percent->discountText(), QStringLiteral("10  %de desconto"));
        QCOMPARE(percent->badge(), QStringLiteral("%"));
        QCOMPARE(percent->lines().at(1),
                 Messages::text(QStringLiteral("code")) + QStringLiteral(": CUPOM1"));
        QCOMPARE(percent->lines().at(3),
                 Messages::text(QStringLiteral("valid_until")) + QStringLiteral(" 2026-12-01  ") +
                     Messages::text(QStringLiteral("to")) + QStringLiteral(" 2027-01-31"));
        // The cards keep the seeding order: 0 to 59 are percent, 60 to 99 amounts and 100 to 119
        // free delivery, so card 100 is the first free delivery one.
        QCOMPARE(list()->cards().at(100)->badge(), QStringLiteral("$"));
        // The trailing blank stays even though no percent sign or "off" text follows it.
        QCOMPARE(list()->cards().at(100)->discountText(),
                 Messages::text(QStringLiteral("free_delivery")) + QLatin1Char(' '));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), QStringLiteral("coupon_list")));
    }

    void anEmptyListSaysSo() {
        wire(0, 0, 0);
        openList();
        QTRY_VERIFY(list()->findChild<QLabel*>(QStringLiteral("couponEmpty")));
        QCOMPARE(list()->findChild<QLabel*>(QStringLiteral("couponEmpty"))->text(),
                 Messages::text(QStringLiteral("no_coupon_found")));
    }

    void theSwitchSendsAndReadsTheListAgain() {
        wire(1, 0, 0);
        openList();
        QTRY_COMPARE(list()->cards().size(), 1);
        // The seeded coupon is active, so the first click sends 0 and the second 1. The second
        // round also proves that the double stored the first change and that the card shows it.
        for (const int sent : {0, 1}) {
            // Counted before the click, so the check below sees exactly one new reading of the
            // list for each switch.
            const int lists = _wiring->backend().requestCount(listPath);
            click(list()->cards().at(0)->statusSwitch());
            QVERIFY(_wiring->settle());
            QTRY_COMPARE(_wiring->backend().requestCount(listPath), lists + 1);
            const RecordedRequest last = _wiring->backend().requestsTo(statusPath).last();
            // Compares the whole body as text: the id and the status go out as numbers, with no
            // other keys.
            QCOMPARE(json::toText(last.json()),
                     QStringLiteral(R"({"coupon_id":1,"status":%1})").arg(sent));
            // The card is fetched again from the list, since reading it anew may replace the card
            // that was clicked. The state then comes from the back end's answer and not merely
            // from the click.
            QTRY_COMPARE(list()->cards().at(0)->statusSwitch()->isChecked(), sent == 1);
        }
        QCOMPARE(_wiring->backend().requestCount(statusPath), 2);
    }

    void aRefusedDeletionKeepsTheQuestionOpen() {
        wire(2, 0, 0);
        openList();
        QTRY_COMPARE(list()->cards().size(), 2);
        // Stays in force for each deletion until it is reset further down, so the first answer is
        // a refusal.
        _coupons->refuseDelete = 403;
        pickFromMenu(list()->cards().at(0), QStringLiteral("couponDelete"));
        QTRY_VERIFY(dialogYes());
        click(dialogYes());
        // The question stays up while it is open, so the work waits for the answer, not at rest.
        QTRY_COMPARE(_wiring->backend().requestCount(deletePath), 1);
        // The deletion has been answered once loading ends. Only then does a question that is
        // still open mean anything.
        QTRY_VERIFY(!controller().isLoading());
        EventLoop::runQueued();
        QVERIFY(dialogYes());
        QVERIFY(dialogYes()->isVisible());
        // The open question is on top, so list() finds no list. The count of 1 that follows shows
        // that a refused deletion does not read the list again.
        QCOMPARE(list(), nullptr);
        QCOMPARE(_wiring->backend().requestCount(listPath), 1);
        // From here the double accepts deletions, and the same question is answered once more
        // without being opened again.
        _coupons->refuseDelete.reset();
        click(dialogYes());
        QVERIFY(_wiring->settle());
        QTRY_VERIFY(list());
        QTRY_COMPARE(list()->cards().size(), 1);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Cupom excluído com sucesso."));
    }

    // Tells the two ways of editing apart by the coupon's code. After the list was read the
    // double's copy becomes NOVO: a form that fetches shows NOVO, one that reuses the list's
    // coupon shows CUPOM2.
    void editingFromTheMenuFetchesFromTheDialogDoesNot() {
        wire(1, 1, 0);
        openList();
        QTRY_COMPARE(list()->cards().size(), 2);
        // The back end's copy changed since the list was read.
        _coupons->coupons[1]["code"] = "NOVO";
        // Card 1 is the amount coupon with id 2, which is why the view request below must ask for
        // coupon_id=2.
        pickFromMenu(list()->cards().at(1), QStringLiteral("couponEdit"));
        QTRY_VERIFY(form());
        QCOMPARE(_wiring->backend().requestsTo(viewPath).last().query,
                 QStringLiteral("coupon_id=2"));
        QCOMPARE(form()->input().code, QStringLiteral("NOVO"));
        QVERIFY(form()->isEdit());
        // An amount discount: no maximum.
        QVERIFY(!shown(QStringLiteral("couponMaxDiscount")));
        Navigation::back();
        QTRY_VERIFY(list());
        // Taken after the first edit, so that one fetch is already included and the dialog's edit
        // must not add another.
        const int views = _wiring->backend().requestCount(viewPath);
        QTest::mouseClick(list()->cards().at(1), Qt::LeftButton, {},
                          list()->cards().at(1)->rect().center());
        CouponCardDialogueWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = _hosted->host().findChild<CouponCardDialogueWidget*>()));
        QCOMPARE(dialog->lines().size(), 6);
        // The lines are compared with their exact blanks: two after the hyphen in the first line,
        // one in the last.
        QCOMPARE(dialog->lines().at(0), QStringLiteral("-  ") +
                                            Messages::text(QStringLiteral("start_date")) +
                                            QStringLiteral(" : 2026-12-01"));
        QCOMPARE(dialog->lines().at(5),
                 QStringLiteral("- ") + Messages::text(QStringLiteral("coupon_type")) +
                     QStringLiteral(" : ") + Messages::text(QStringLiteral("default")));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), QStringLiteral("coupon_dialog")));
        click(dialog->editButton());
        QTRY_VERIFY(form());
        // Still the old code, because going back did not read the list again and the dialog passes
        // on the list's coupon.
        QCOMPARE(form()->input().code, QStringLiteral("CUPOM2"));
        QCOMPARE(_wiring->backend().requestCount(viewPath), views);
    }

    void theFormChecksThenSaves() {
        wire(0, 0, 0);
        // Fixes today's date before the form opens, so the earliest day offered by the date picker
        // can be checked.
        Clock::set(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        // The controller keeps the chosen types outside the form, so both are set to the first
        // choice, default and percent. Only with these are the discount row and the maximum
        // discount shown.
        controller().setCouponTypeIndex(0, false);
        controller().setDiscountTypeIndex(0, false);
        openForm(formDeps(true));
        QVERIFY(shown(QStringLiteral("couponTypeDropdown")));
        QVERIFY(shown(QStringLiteral("couponMaxDiscount")));
        type(QStringLiteral("couponTitle_en"), QStringLiteral("Christmas"));
        type(QStringLiteral("couponCode"), QStringLiteral("NATAL"));
        // The one value that breaks a rule; the other fields the checks need get filled, so the
        // refusal can only come from the limit.
        type(QStringLiteral("couponLimit"), QStringLiteral("101"));
        type(QStringLiteral("couponDiscount"), QStringLiteral("10"));
        // The fake picker returns whatever answer holds when it is asked, so the date has to be
        // set before pickDate runs.
        _wiring->datePicker().answer = QDate(2026, 12, 20);
        awaitTask(form()->pickDate(
            form()->findChild<CustomTextFormFieldWidget*>(QStringLiteral("couponStartDate"))));
        // The fake also records the range it was asked for: from the fixed today up to the first
        // day of 2100.
        QCOMPARE(_wiring->datePicker().asked->first, QDate(2026, 12, 17));
        QCOMPARE(_wiring->datePicker().asked->last, QDate(2100, 1, 1));
        QCOMPARE(form()->input().startDate, QStringLiteral("2026-12-20"));
        _wiring->datePicker().answer = QDate(2026, 12, 19);
        awaitTask(form()->pickDate(
            form()->findChild<CustomTextFormFieldWidget*>(QStringLiteral("couponExpireDate"))));
        awaitTask(form()->save());
        // A refused form shows the reason and sends nothing, hence the request count of 0 next.
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 Messages::text(QStringLiteral("limit_for_same_user_cant_be_more_then_100")));
        QCOMPARE(_wiring->backend().requestCount(storePath), 0);
        // 100 is the highest limit that passes, so this single change is enough for the same form
        // to be saved.
        type(QStringLiteral("couponLimit"), QStringLiteral("100"));
        QVERIFY(
            Screenshot::saveLightAndDark(_hosted->host(), QStringLiteral("coupon_form_discount")));
        awaitTask(form()->save());
        QCOMPARE(_wiring->backend().requestCount(storePath), 1);
        const Json body = _wiring->backend().requestsTo(storePath).last().json();
        QCOMPARE(json::toQString(body["limit"]), QStringLiteral("100"));
        QCOMPARE(json::toQString(body["expire_date"]), QStringLiteral("2026-12-19"));
        // The Portuguese title was never typed, yet an entry for it is sent. The translations are
        // text inside the body, so the test searches for the quoted locale.
        QVERIFY(json::toQString(body["translations"]).contains(QStringLiteral("\"pt-BR\"")));
        // A successful save closes the form, which may take a few more turns of the event loop.
        QTRY_VERIFY(!form());
    }

    void freeDeliveryHidesTheDiscount() {
        wire(0, 0, 0);
        controller().setCouponTypeIndex(0, false);
        openForm(formDeps(true));
        // Index 1 is free delivery; picking it in the dropdown must hide the discount fields
        // without the form being opened again.
        form()->findChild<CustomDropdownWidget*>(QStringLiteral("couponTypeDropdown"))->pick(1);
        EventLoop::runQueued();
        QTRY_VERIFY(!shown(QStringLiteral("couponDiscountRow")));
        QVERIFY(!shown(QStringLiteral("couponMaxDiscount")));
        type(QStringLiteral("couponTitle_en"), QStringLiteral("Frete"));
        type(QStringLiteral("couponCode"), QStringLiteral("FRETE"));
        // The dates are written straight into the fields here, so the picker plays no part.
        type(QStringLiteral("couponStartDate"), QStringLiteral("2026-12-17"));
        type(QStringLiteral("couponExpireDate"), QStringLiteral("2026-12-31"));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(),
                                             QStringLiteral("coupon_form_free_delivery")));
        awaitTask(form()->save());
        const Json body = _wiring->backend().requestsTo(storePath).last().json();
        QCOMPARE(json::toQString(body["coupon_type"]), QStringLiteral("free_delivery"));
        // The hidden discount is sent as "0", while the limit, left empty, is sent as empty text
        // and not as 0.
        QCOMPARE(json::toQString(body["discount"]), QStringLiteral("0"));
        QCOMPARE(json::toQString(body["limit"]), QString());
        // Without couriers of its own the restaurant gets no choice, and the choice goes back.
        QTRY_VERIFY(!form());
        // The first form must be gone by now, otherwise openForm would find it on top and take it
        // for the new one.
        openForm(formDeps(false));
        QVERIFY(!form()->findChild<CustomDropdownWidget*>(QStringLiteral("couponTypeDropdown")));
        // The first form left the index at 1. Opening a form without the choice sets it back to 0,
        // so the discount row is shown again.
        QCOMPARE(controller().couponTypeIndex(), 0);
        QVERIFY(shown(QStringLiteral("couponDiscountRow")));
    }

    void aListWrittenRightToLeft() {
        wire(2, 1, 1);
        LocalizationController& language = Get::find<LocalizationController>();
        // Switched before the list opens, so that its cards are built right to left from the
        // start.
        language.setLanguage(AppLocale{QStringLiteral("ar"), QStringLiteral("SA")});
        QVERIFY(!language.isLtr());
        openList();
        QTRY_COMPARE(list()->cards().size(), 4);
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("coupon_list_ar")));
        // Puts Portuguese back, so the switch does not outlast this test.
        language.setLanguage(AppLocale{QStringLiteral("pt"), QStringLiteral("BR")});
    }
};

}  // namespace CouponScreenTest

// The screens are widgets, so this test needs a full application, unlike the one for the form's
// rules.
QTEST_MAIN(CouponScreenTest::TestCouponScreen)
#include "tst_coupon_screen.moc"
