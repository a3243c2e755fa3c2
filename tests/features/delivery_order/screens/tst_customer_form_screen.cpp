/*
 * Drives the customer step of a delivery order through its widgets, with scripted HTTP answers
 * behind it and hand-fired timers in place of real waits. Tests start from wire(), which builds
 * the backend doubles, the registered objects, the host window and the screen; they then type and
 * tap by object name and compare fields, snackbars, recorded requests and the data handed on. What
 * the screen, the timers and the Pix sheet produce is collected in members of the test class.
 * cleanup() takes the window down before the wiring, so that the next wire() starts from nothing.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/application_theme.h"
#include "features/auth/auth_registration.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/crediario_backend_double.h"
#include "features/crediario/crediario_registration.h"
#include "features/customer/customer_registration.h"
#include "features/customer/domain/services/address_search_service.h"
#include "features/delivery_order/screens/address_search_sheet.h"
#include "features/delivery_order/screens/customer_form_screen.h"
#include "features/delivery_order/screens/customer_form_sheets.h"
#include "features/delivery_order/screens/delivery_order_routes.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/pos_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/pix_payment_sheet.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/manual_debounce_timer.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CustomerFormScreenTest {

namespace {

// Stands in for the Pix sheet and shows nothing: it notes the amount of each call, so a test can
// count how often the screen asked for the QR code.
class RecordingPix final : public PixPaymentSheet {
public:
    void showPixQrSheet(double amount) override { amounts.append(amount); }
    QList<double> amounts;
};

}  // namespace

// The delivery entry's customer step over the wiring against the double: the phone looked up
// after its wait, the checks of going on, the customer register's accounts linked, found, updated
// and created, and the address search.
class TestCustomerFormScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after the wiring, so that even without cleanup() the members' reverse destruction
    // takes the window and its widgets down first.
    std::unique_ptr<HostedNavigator> _hosted;
    // Shared with the installed double: a test reads here what the screen's requests changed in
    // the accounts, without asking over HTTP.
    std::shared_ptr<CrediarioBackendDouble::State> _crediario;
    // A second server beside the wiring's own backend, so that address requests are counted apart
    // from the program's other calls.
    BackendDouble _places;
    RecordingPix _pix;
    // Plain pointers to timers owned by whoever asked for them. They come in order of creation:
    // the screen's lookup timer is first, and the timer of an address sheet just opened is last.
    QList<ManualDebounceTimer*> _timers;
    // Filled by the callback given to the screen when the step is passed. Empty after next() means
    // that the press was refused.
    std::optional<OrderCustomerData> _handedOn;
    CustomerFormScreen* _screen = nullptr;

    // Leaves the screen open, its accounts loaded and the window active. The order matters:
    // answers are scripted before anything can ask for them, and objects are registered before
    // they are looked up.
    void wire() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-customer"), QStringLiteral("vendor"));
        BackendDouble& b = _wiring->backend();
        b.respond("GET", QStringLiteral("/api/v1/vendor/profile"),
                  ScriptedResponse::json(200, Json{{"f_name", "Maria"},
                                                   {"restaurants", Json::array({{{"id", 10}}})}}));
        _crediario = CrediarioBackendDouble::install(b);
        // The two accounts differ on purpose. The first has its phone stored with the country code
        // and one address on the account itself; the second has a phone without 55 and two saved
        // addresses, of which the later one is the default.
        _crediario->clientes = *json::parse(R"([
          {"id":1,"nome":"Ana Souza","telefone":"5511987654321","endereco":"Rua A, 1",
           "pontos_referencia":["Perto da praça"],"enderecos":[]},
          {"id":2,"nome":"Bruno Lima","telefone":"11933334444","enderecos":[
             {"id":21,"apelido":"Casa","endereco":"Rua B, 2","pontos_referencia":[],"is_padrao":0},
             {"id":22,"apelido":"Trabalho","endereco":"Av. C, 3","pontos_referencia":["Portão azul"],
              "is_padrao":1}]}])");
        // Ids 1 and 2 are taken above, so an account created during a test starts at 3 and cannot
        // collide with them.
        _crediario->nextClienteId = 3;
        ProgramAssets::installTexts();
        _places.listen();
        // Both search services are pointed at the same double; their requests are told apart by
        // path, "/search" for one and "/api/" for the other.
        _wiring->store().setString(AddressSearchOptions::firstServiceKey, _places.baseUrl());
        _wiring->store().setString(AddressSearchOptions::secondServiceKey, _places.baseUrl());
        registerAuth();
        registerProfile();
        registerSplash();
        registerCrediario();
        registerCustomer();
        registerPos();
        Get::createStartObjects();
        // The profile is awaited before the screen is built, so the screen does not open while
        // that answer is still under way.
        awaitTask(Get::find<ProfileController>().getProfile());
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 900));
        QVERIFY(_hosted->exposed());
        CustomerFormDeps deps = customerFormDeps();
        deps.pix = &_pix;
        // The plain pointer is noted before ownership passes to the caller. It is good only while
        // that owner lives, which is why cleanup() empties the list.
        deps.timers = [this] {
            auto timer = std::make_unique<ManualDebounceTimer>();
            _timers.append(timer.get());
            return timer;
        };
        // The coroutine takes its values as parameters and captures nothing. Parameters are copied
        // into the coroutine's frame, whereas captures would stay in the temporary lambda object,
        // which is gone once this statement ends while the coroutine may still be suspended.
        runDetached(
            [](CustomerFormDeps d, TestCustomerFormScreen* t) -> QCoro::Task<> {
                const ViewFactory factory = [d, t] {
                    auto* screen = new CustomerFormScreen(
                        d, [t](const OrderCustomerData& data) { t->_handedOn = data; });
                    // The navigator builds the view when it wants to, so the pointer is taken
                    // inside the factory; wire() waits below until it is set.
                    t->_screen = screen;
                    return screen;
                };
                co_await Navigation::showView(ViewKind::page, factory);
            }(deps, this),
            QStringLiteral("passo do cliente"));
        QTRY_VERIFY(_screen);
        // The suggestions and the linking by phone work on this list, so no test may type before
        // it has arrived.
        QTRY_VERIFY(Get::find<CrediarioController>().clientes());
        // The suggestions drop down only under a focused phone field.
        _hosted->host().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&_hosted->host()));
    }

    // Searches the whole window by exact object name and type, and gives null when nothing fits.
    // Results are looked up afresh on each use, because sheets and boxes come and go.
    template <class T>
    T* find(const QString& name) const {
        return _hosted->host().findChild<T*>(name);
    }
    // Clicks like a user and then runs what the click queued. A check box is hit near its left
    // edge, on the indicator, since the middle of a wide one can lie beyond its label and would
    // not toggle it.
    void tap(const QString& name) {
        auto* button = find<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton, {},
                          qobject_cast<QCheckBox*>(button) ? QPoint(8, button->height() / 2)
                                                           : button->rect().center());
        EventLoop::runQueued();
    }
    // Replaces the text key by key, so the field sees real edits and formats as it goes. Clearing
    // the phone field does not lose its country code: "1198765432" typed this way ends as "+55
    // (11) 9876-5432".
    void type(const QString& name, const QString& text) {
        auto* edit = find<QLineEdit>(name);
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        EventLoop::runQueued();
    }
    // Gives the latest message without consuming it. An old message stays until another replaces
    // it, so two checks in a row for the same text would not prove that it was shown twice.
    QString lastSnackbar() const {
        return _wiring->snackbars().custom.isEmpty() ? QString()
                                                     : _wiring->snackbars().custom.last().message;
    }
    // Needs a finished wire(): the list must hold at least the timer that the screen asked for
    // when it was built.
    ManualDebounceTimer& lookupTimer() const { return *_timers.first(); }
    void next() {
        // Emptied before the press, so that a value found afterwards comes from this press and not
        // from an earlier one.
        _handedOn.reset();
        tap(QStringLiteral("customerNext"));
        // Going on may look up, create or update accounts first, so the requests are left to
        // finish before the result is read.
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    // Also called by hand between the passes of screenshots(), so it must bear being run twice:
    // the second time the wiring is already null and the resets do nothing.
    void cleanup() {
        // Requests under way are finished while the screen and the controllers that receive their
        // answers still exist.
        if (_wiring) _wiring->settle();
        _screen = nullptr;
        _timers.clear();
        _hosted.reset();
        _wiring.reset();
        _places.close();
    }

    void thePhoneIsLookedUpAfterItsWait() {
        wire();
        // An untouched phone field already holds the country code and a space.
        QCOMPARE(find<QLineEdit>(QStringLiteral("customerPhone"))->text(), QStringLiteral("+55 "));
        _wiring->backend().respond(
            "GET", AppConstants::customerLookupUri,
            ScriptedResponse::json(
                200, Json{{"found", true},
                          {"customer", {{"id", 77}, {"f_name", "Carla"}, {"l_name", nullptr}}}}));
        // Ten digits, so the eighth, ninth and tenth each start the wait: the three intervals
        // expected below.
        type(QStringLiteral("customerPhone"), QStringLiteral("1198765432"));
        QCOMPARE(find<QLineEdit>(QStringLiteral("customerPhone"))->text(),
                 QStringLiteral("+55 (11) 9876-5432"));
        // Every digit from the eighth on restarted the wait; nothing was asked yet.
        QVERIFY(lookupTimer().intervals.size() >= 3);
        // Counting the 500s against the whole list proves that no start used another length.
        QCOMPARE(lookupTimer().intervals.count(500), lookupTimer().intervals.size());
        QVERIFY(_wiring->backend().requestsTo(AppConstants::customerLookupUri).isEmpty());
        QVERIFY(lookupTimer().fire());
        QTRY_VERIFY(_screen->found());
        QCOMPARE(_wiring->backend().requestsTo(AppConstants::customerLookupUri).size(), 1);
        // The number is asked for as digits alone with the country code in front: 55 and
        // 1198765432 give 551198765432.
        QCOMPARE(_wiring->backend().requestsTo(AppConstants::customerLookupUri).first().query,
                 QStringLiteral("phone=551198765432"));
        QCOMPARE(_screen->platformCustomerId(), std::optional<qint64>(77));
        QVERIFY(find<QWidget>(QStringLiteral("customerFoundBox")));
        tap(QStringLiteral("customerPullData"));
        // The last name came as null, and the name must be "Carla" with nothing trailing it.
        QCOMPARE(find<QLineEdit>(QStringLiteral("customerName"))->text(), QStringLiteral("Carla"));
        QCOMPARE(lastSnackbar(), QStringLiteral("Dados do cliente preenchidos a partir do app"));
        // Cut below eight national digits: the box goes at once.
        QTest::keyClick(find<QLineEdit>(QStringLiteral("customerPhone")), Qt::Key_Backspace);
        QTest::keyClick(find<QLineEdit>(QStringLiteral("customerPhone")), Qt::Key_Backspace);
        QTest::keyClick(find<QLineEdit>(QStringLiteral("customerPhone")), Qt::Key_Backspace);
        EventLoop::runQueued();
        // Three of the ten digits are gone and seven are left, one too few for a lookup. The state
        // is dropped without firing the timer; the removal of the box widget is waited for
        // separately.
        QVERIFY(!_screen->found());
        QVERIFY(!_screen->platformCustomerId());
        QTRY_VERIFY(!find<QWidget>(QStringLiteral("customerFoundBox")));
    }

    // Walks through the refusals one at a time, mending one field before each new press. The
    // expected order is name, phone, address, and after that the account that "crediario" needs.
    void goingOnChecksInOrder() {
        wire();
        next();
        QCOMPARE(lastSnackbar(), QStringLiteral("Informe o nome do cliente"));
        type(QStringLiteral("customerName"), QStringLiteral("Joana"));
        // Six digits, area code included, count as no phone; the ten digits of the next try pass.
        type(QStringLiteral("customerPhone"), QStringLiteral("119876"));
        next();
        QCOMPARE(lastSnackbar(), QStringLiteral("Informe o telefone do cliente com DDD"));
        type(QStringLiteral("customerPhone"), QStringLiteral("1133334444"));
        next();
        QCOMPARE(lastSnackbar(), QStringLiteral("Informe o endereço de entrega"));
        QVERIFY(!_handedOn);
        // Take-away goes on with "+55" alone and no address; "Crediário" needs an account.
        find<QCheckBox>(QStringLiteral("customerSave"))->setChecked(false);
        // With saving switched off, the blank phone must not hold up a take-away order; what is
        // left of the field is its country code, handed on without the trailing space.
        type(QStringLiteral("customerPhone"), QString());
        tap(QStringLiteral("orderType_take_away"));
        tap(QStringLiteral("eatInHere"));
        tap(QStringLiteral("payment_crediario"));
        // Choosing this payment with no account linked opens the picker by itself. Closing it
        // keeps the payment method, so the refusal has to come from next().
        QTRY_VERIFY(find<CustomerAccountPickerSheet>(QStringLiteral("customerAccountPicker")));
        tap(QStringLiteral("customerPickerClose"));
        QCOMPARE(_screen->paymentMethod(), QStringLiteral("crediario"));
        next();
        QCOMPARE(lastSnackbar(),
                 QStringLiteral("Vincule um cliente crediário antes de continuar."));
        tap(QStringLiteral("payment_pix"));
        tap(QStringLiteral("payment_pix"));
        // Tapping the method already chosen asks for the QR code again, hence two amounts for two
        // taps.
        QCOMPARE(_pix.amounts.size(), 2);
        next();
        QVERIFY(_handedOn);
        QCOMPARE(_handedOn->customerName, QStringLiteral("Joana"));
        QCOMPARE(_handedOn->customerPhone, QStringLiteral("+55"));
        QCOMPARE(_handedOn->orderType, QStringLiteral("take_away"));
        QCOMPARE(_handedOn->paymentMethod, QStringLiteral("pix"));
        QCOMPARE(_handedOn->eatIn, std::optional<bool>(true));
        QVERIFY(!_handedOn->posCustomerUserId);
        // The customer was not to be saved, so the store address must have had no request at all
        // and no customer id is handed on.
        QVERIFY(_wiring->backend().requestsTo(AppConstants::customerStoreUri).isEmpty());
    }

    // With saving left on, one press makes both records: the platform customer, whose id 501 comes
    // from the scripted answer, and an account in the customer register.
    void goingOnCreatesTheAccountsItLacks() {
        wire();
        _wiring->backend().respond("GET", AppConstants::customerLookupUri,
                                   ScriptedResponse::json(200, Json{{"found", false}}));
        _wiring->backend().respond("POST", AppConstants::customerStoreUri,
                                   ScriptedResponse::json(200, Json{{"customer", {{"id", 501}}}}));
        type(QStringLiteral("customerName"), QStringLiteral("Diego Alves"));
        type(QStringLiteral("customerPhone"), QStringLiteral("21955556666"));
        type(QStringLiteral("customerAddress"), QStringLiteral("Rua D, 4"));
        next();
        QVERIFY(_handedOn);
        QCOMPARE(_handedOn->posCustomerUserId, std::optional<qint64>(501));
        // Eleven digits are grouped five and four after the area code, where ten are grouped four
        // and four. Both registers below get the bare digits 5521955556666 instead.
        QCOMPARE(_handedOn->customerPhone, QStringLiteral("+55 (21) 95555-6666"));
        // Nobody picked an account: one was made and linked.
        QVERIFY(_handedOn->linkedCustomerId);
        // Two accounts were there at the start, so the new one sits at index 2.
        QCOMPARE(_crediario->clientes.size(), std::size_t(3));
        QCOMPARE(QString::fromStdString(_crediario->clientes[2]["telefone"]),
                 QStringLiteral("5521955556666"));
        QCOMPARE(lastSnackbar(), QStringLiteral("Cliente cadastrado. Complete crediário e outros "
                                                "dados na aba Clientes."));
        const Json body =
            _wiring->backend().requestsTo(AppConstants::customerStoreUri).first().json();
        QCOMPARE(QString::fromStdString(body["phone"]), QStringLiteral("5521955556666"));
    }

    // The typed 11987654321 becomes 5511987654321 with the country code, the phone of account 1.
    // That account takes the new name and the list stays at two, so no duplicate is made.
    void anAccountHeldWithThePhoneIsLinkedAndUpdated() {
        wire();
        _wiring->backend().respond("GET", AppConstants::customerLookupUri,
                                   ScriptedResponse::json(200, Json{{"found", false}}));
        type(QStringLiteral("customerName"), QStringLiteral("Ana S. Souza"));
        type(QStringLiteral("customerPhone"), QStringLiteral("11987654321"));
        type(QStringLiteral("customerAddress"), QStringLiteral("Rua A, 1"));
        next();
        QVERIFY(_handedOn);
        QCOMPARE(_handedOn->linkedCustomerId, std::optional<qint64>(1));
        QCOMPARE(QString::fromStdString(_crediario->clientes[0]["nome"]),
                 QStringLiteral("Ana S. Souza"));
        QCOMPARE(_crediario->clientes.size(), std::size_t(2));
    }

    void aChosenAccountFillsTheStep() {
        wire();
        // Three digits, the country code's included, already offer the accounts holding them.
        type(QStringLiteral("customerPhone"), QStringLiteral("1"));
        // The "1" makes the digits 551. They occur in 5511987654321 but nowhere in 11933334444, so
        // exactly one account is offered.
        QTRY_VERIFY(find<QPushButton>(QStringLiteral("suggestion_0")));
        QVERIFY(!find<QPushButton>(QStringLiteral("suggestion_1")));
        tap(QStringLiteral("suggestion_0"));
        QTRY_VERIFY(_screen->linkedAccount());
        // A filled-in number has its stored 55 replaced by the "+55 " prefix and is not grouped,
        // unlike one typed by hand.
        QCOMPARE(find<QLineEdit>(QStringLiteral("customerPhone"))->text(),
                 QStringLiteral("+55 11987654321"));
        QCOMPARE(find<QLineEdit>(QStringLiteral("customerAddress"))->text(),
                 QStringLiteral("Rua A, 1"));
        QCOMPARE(_screen->referencePoints(), QStringList{QStringLiteral("Perto da praça")});
        tap(QStringLiteral("customerUnlink"));
        // Unlinking lets go of the account but leaves the fields it had filled, so the order can
        // go on with the same data.
        QVERIFY(!_screen->linkedAccount());
        QCOMPARE(find<QLineEdit>(QStringLiteral("customerName"))->text(),
                 QStringLiteral("Ana Souza"));
        // Two saved addresses, the second the default: it is filled and the picker opens.
        CrediarioCliente bruno = CrediarioCliente::fromJson(_crediario->clientes[1]);
        _screen->applyCustomer(bruno);
        QCOMPARE(find<QLineEdit>(QStringLiteral("customerAddress"))->text(),
                 QStringLiteral("Av. C, 3"));
        QCOMPARE(find<QLineEdit>(QStringLiteral("customerPhone"))->text(),
                 QStringLiteral("+55 11933334444"));
        // The default address is already in the field at this point; the picker is an offer to
        // change it, and choosing index 0 takes "Rua B, 2" instead.
        QTRY_VERIFY(find<SavedAddressPickerSheet>(QStringLiteral("savedAddressPicker")));
        tap(QStringLiteral("savedAddress_0"));
        QTRY_COMPARE(find<QLineEdit>(QStringLiteral("customerAddress"))->text(),
                     QStringLiteral("Rua B, 2"));
        QTRY_VERIFY(find<QPushButton>(QStringLiteral("savedAddressChip_0"))->isChecked());
        // The reference points follow the address: "Portão azul" belonged to the default one, and
        // the address now chosen has none.
        QVERIFY(_screen->referencePoints().isEmpty());
    }

    void theAddressSearch() {
        wire();
        _places.respond("GET", QStringLiteral("/search"),
                        ScriptedResponse::text(200, R"([{"display_name":"Rua Augusta, 500"}])",
                                               "application/json"));
        tap(QStringLiteral("customerAddressSearch"));
        QTRY_VERIFY(find<AddressSearchSheet>(QStringLiteral("addressSearchSheet")));
        AddressSearchSheet* sheet = find<AddressSearchSheet>(QStringLiteral("addressSearchSheet"));
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("addressSearchQuery")),
                         QStringLiteral("ru"));
        // The sheet was opened last, so its timer is the last one made. Two letters are too few:
        // the wait runs out and no request is sent.
        QVERIFY(_timers.last()->fire());
        QVERIFY(_places.requests().isEmpty());
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("addressSearchQuery")),
                         QStringLiteral("a"));
        // The third letter makes "rua", long enough to search, after a wait of 600 where the phone
        // lookup waits 500.
        QCOMPARE(_timers.last()->intervals.last(), 600);
        QVERIFY(_timers.last()->fire());
        QTRY_COMPARE(sheet->results().size(), 1);
        QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                       QStringLiteral("delivery_address_search_light")));
        // Choosing a result closes the sheet, so the pointer taken above must not be used from
        // here on.
        tap(QStringLiteral("addressResult_0"));
        QTRY_COMPARE(find<QLineEdit>(QStringLiteral("customerAddress"))->text(),
                     QStringLiteral("Rua Augusta, 500"));
        // Neither service answering: the message, and the address can still be typed.
        _places.respond("GET", QStringLiteral("/search"), ScriptedResponse::empty(500));
        // The second service has to fail as well, since the error text is due only when neither
        // one answers.
        _places.respond("GET", QStringLiteral("/api/"), ScriptedResponse::empty(500));
        tap(QStringLiteral("customerAddressSearch"));
        QTRY_VERIFY(find<AddressSearchSheet>(QStringLiteral("addressSearchSheet")));
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("addressSearchQuery")),
                         QStringLiteral("lugar"));
        // Return starts the search at once, without the timer being fired.
        QTest::keyClick(find<QLineEdit>(QStringLiteral("addressSearchQuery")), Qt::Key_Return);
        QTRY_VERIFY(find<QLabel>(QStringLiteral("addressSearchError"))->isVisible());
        QCOMPARE(find<QLabel>(QStringLiteral("addressSearchError"))->text(),
                 AddressSearchSheet::failedText);
        QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                       QStringLiteral("delivery_address_error_light")));
        tap(QStringLiteral("addressSearchClose"));
    }

    // Takes each picture once per theme, on a wiring and a screen built anew for the pass.
    void screenshots() {
        for (const bool dark : {false, true}) {
            wire();
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            _wiring->backend().respond(
                "GET", AppConstants::customerLookupUri,
                ScriptedResponse::json(200, Json{{"found", true}, {"customer", {{"id", 5}}}}));
            type(QStringLiteral("customerPhone"), QStringLiteral("11912345678"));
            lookupTimer().fire();
            QTRY_VERIFY(find<QWidget>(QStringLiteral("customerFoundBox")));
            QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                           QStringLiteral("delivery_customer_") + mode));
            // Applying the account with two addresses opens its picker. Going back closes that
            // picker and leaves the account linked for the next picture.
            _screen->applyCustomer(CrediarioCliente::fromJson(_crediario->clientes[1]));
            QTRY_VERIFY(find<SavedAddressPickerSheet>(QStringLiteral("savedAddressPicker")));
            QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                           QStringLiteral("delivery_customer_addresses_") + mode));
            Navigation::back();
            EventLoop::runQueued();
            QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                           QStringLiteral("delivery_customer_linked_") + mode));
            tap(QStringLiteral("orderType_take_away"));
            QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                           QStringLiteral("delivery_customer_take_away_") + mode));
            tap(QStringLiteral("customerFormFindAccount"));
            QTRY_VERIFY(find<QPushButton>(QStringLiteral("customerPick_1")));
            QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                           QStringLiteral("delivery_customer_picker_") + mode));
            tap(QStringLiteral("customerPickerClose"));
            // Needed before the next wire(): otherwise _screen would still be set and the wait for
            // the new screen would pass at once, and lookupTimer() would return the first pass's
            // timer, already destroyed.
            cleanup();
        }
        // The theme belongs to the application, not to a window, so the light one from
        // initTestCase() is put back.
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
};

}  // namespace CustomerFormScreenTest

// The test class is declared in this .cpp, so the moc output has to be included here, after the
// class, for its slots to be found and run.
QTEST_MAIN(CustomerFormScreenTest::TestCustomerFormScreen)
#include "tst_customer_form_screen.moc"
