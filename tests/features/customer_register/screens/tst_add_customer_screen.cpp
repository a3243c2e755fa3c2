/*
 * Drives the add and edit customer form with real key presses and mouse clicks, and checks what it
 * shows, asks for and stores. Two local doubles answer it: one stands for the shop's API and keeps
 * customers in a shared book, the other answers only the address search. Nothing waits on real
 * pauses, because the form gets hand-fired timers and some answers are held until a test releases
 * them. Each test gets its own wiring, servers and navigator from init, opens one form through
 * open(), and then reads the form, the recorded requests, the messages or the book.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/crediario_backend_double.h"
#include "features/crediario/crediario_registration.h"
#include "features/crediario/widgets/manage_enderecos_bottom_sheet.h"
#include "features/customer/controllers/customer_controller.h"
#include "features/customer/customer_registration.h"
#include "features/customer/domain/services/address_search_service.h"
#include "features/customer_register/screens/add_customer_screen.h"
#include "features/customer_register/widgets/address_suggestion_field.h"
#include "features/customer_register/widgets/customer_photo_widget.h"
#include "helper/get_di.h"
#include "helper/web/my_http_overrides.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/manual_debounce_timer.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/phone_mask_formatter.h"

namespace AddCustomerScreenTest {

namespace {

// Kept apart from base because the account lookup lives under another path than the customers and
// limits.
const QString lookupPath = QStringLiteral("/api/v1/vendor/pos/customers/lookup");
// Ends with a slash, so the tests append "clientes" or "limite" directly.
const QString base = QStringLiteral("/api/v1/vendor/crediario/");

// Body of a lookup that found an account. Only the e-mail varies, because the form takes some
// addresses and leaves others out; the two name parts must come out joined as "Ana Souza".
Json foundAccount(const char* email) {
    return Json{
        {"found", true},
        {"customer", {{"id", 31}, {"f_name", "Ana"}, {"l_name", "Souza"}, {"email", email}}}};
}

}  // namespace

// The customer form on a real navigator over the wiring against the double: the phone looked up
// on the platform after its pause, what an account found fills in, the address suggestions, the
// nickname chips and reference points, and the save in both modes.
class TestAddCustomerScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Owns the window in which the form is opened. It is released before the servers and the
    // wiring that the form talks to.
    std::unique_ptr<HostedNavigator> _hosted;
    // State shared with the installed double: tests seed it before opening a form, and after a
    // save they read from it what was really stored.
    std::shared_ptr<CrediarioBackendDouble::State> _book;
    // A server of its own for the address search, so its requests never mix with those counted on
    // backend().
    std::unique_ptr<BackendDouble> _places;
    // The form's two waits, in the order it makes them: the lookup's, the suggestions'.
    QList<ManualDebounceTimer*> _timers;

    // Valid only between init and cleanup, since the server belongs to the wiring of the current
    // test.
    BackendDouble& backend() { return _wiring->backend(); }
    // Opens the form as a page: without a customer it is in add mode, with one in edit mode. The
    // old timer pointers are dropped first, because they belong to an earlier form and would shift
    // the indexes 0 and 1 the tests rely on.
    AddCustomerScreen* open(std::optional<CrediarioCliente> cliente = std::nullopt) {
        _timers.clear();
        AddCustomerScreenDeps deps;
        deps.crediario = &Get::find<CrediarioController>();
        deps.customers = &Get::find<CustomerController>();
        deps.addressSearch = &Get::find<AddressSearchService>();
        deps.imagePicker = &_wiring->imagePicker();
        // The form calls this once for each wait it needs. The form's side gets the ownership and
        // the list keeps a bare pointer, so an entry may be used only while its timer's owner
        // lives.
        deps.timers = [this] {
            auto timer = std::make_unique<ManualDebounceTimer>();
            _timers.append(timer.get());
            return std::unique_ptr<DebounceTimer>(std::move(timer));
        };
        // The dependencies and the customer are captured by value, so the builder doesn't lean on
        // locals of this function.
        return _hosted->open<AddCustomerScreen>(
            ViewKind::page, [deps, cliente] { return new AddCustomerScreen(deps, cliente); });
    }
    // The form's fields are wrappers around a line edit, and keys have to reach that inner widget.
    // The result is null when there is none, and callers use it unchecked.
    static QLineEdit* edit(QWidget* field) { return field->findChild<QLineEdit*>(); }
    // Sends single key presses instead of setting the text, so each character passes through the
    // field's formatting and counts as a user's edit. Text goes in at the cursor and replaces
    // nothing, which is why "1198765", "4" and "3" add up to one number.
    static void type(QWidget* field, const QString& text) {
        QLineEdit* line = edit(field);
        line->setFocus();
        QTest::keyClicks(line, text);
        EventLoop::runQueued();
    }
    // Selects all and deletes with one key press, so the field sees a single user edit to empty
    // instead of a text set by code.
    static void clearField(QWidget* field) {
        QLineEdit* line = edit(field);
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        EventLoop::runQueued();
    }
    // Searches all descendants by object name and type; a widget of the right name but another
    // type gives null.
    template <class T>
    static T* find(QWidget* screen, const char* name) {
        return screen->findChild<T*>(QLatin1String(name));
    }
    // Asks for visibility relative to the screen, so the answer doesn't depend on the window
    // itself being shown. A widget that doesn't exist counts as not shown, just like a hidden one.
    static bool shown(QWidget* screen, const char* name) {
        QWidget* w = find<QWidget>(screen, name);
        return w && w->isVisibleTo(screen);
    }
    // Clicks the middle of the button as a user would, then lets queued work run. When the button
    // is missing the test is marked failed, but the check returns only from this helper, so the
    // caller goes on.
    void tap(QWidget* screen, const char* name) {
        auto* button = find<QAbstractButton>(screen, name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EventLoop::runQueued();
    }
    // The recorder belongs to the wiring, which is new for each test, so counts start at zero
    // every time.
    const QList<RecordingSnackbarSink::Custom>& snacks() { return _wiring->snackbars().custom; }

private Q_SLOTS:
    // Runs once before all tests. The texts have to be in place because expected labels and
    // messages are read through Messages::text.
    void initTestCase() {
        ProgramAssets::load();
        ProgramAssets::installTexts();
    }
    // The style sheet belongs to the whole application and would otherwise outlive the fixtures.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Builds everything anew for each test, and the order matters: the wiring must be ready before
    // anyone signs in or installs answers, and the controllers are registered before the start
    // objects are created. The window comes last.
    void init() {
        TestTheme::apply(false);
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-clientes"));
        _book = CrediarioBackendDouble::install(backend());
        // The overrides are global and outlast a single test, so they are installed only the first
        // time.
        if (!MyHttpOverrides::isInstalled()) MyHttpOverrides::install();
        // This server must be listening before its base URL is written to the store, since the URL
        // is only known then; the setting sends the address search to it instead of to a public
        // service.
        _places = std::make_unique<BackendDouble>();
        QVERIFY(_places->listen());
        _wiring->store().setString(AddressSearchOptions::firstServiceKey, _places->baseUrl());
        registerCrediario();
        registerCustomer();
        Get::createStartObjects();
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 1100), QStringLiteral("base"));
        QVERIFY(_hosted->exposed());
    }
    // Lets outstanding work finish first, then tears down in the reverse order of init: the form,
    // the address server, and last the wiring.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _hosted.reset();
        _places.reset();
        _wiring.reset();
    }

    // No lookup until ten digits, then only once the pause after the last change is over.
    void thePhoneIsLookedUpAfterItsPause() {
        // The answer is held so that the state between question and answer can be looked at;
        // unheld, it could arrive before the checks.
        backend().respond("GET", lookupPath,
                          ScriptedResponse::json(200, foundAccount("ana@mail.com")).held());
        AddCustomerScreen* screen = open();
        QVERIFY(screen);
        // A new form starts with the country code already in the field, and those two digits count
        // towards the ten.
        QCOMPARE(edit(screen->phoneField())->text(), QStringLiteral("+55"));
        QCOMPARE(_timers.size(), 2);
        ManualDebounceTimer& lookup = *_timers.at(0);
        // Seven digits after "55" make nine, one short, so no wait may have been started.
        type(screen->phoneField(), "1198765");
        QVERIFY(lookup.intervals.isEmpty());
        // "55" and eight digits are ten: the wait starts with the tenth, not before.
        type(screen->phoneField(), "4");
        QCOMPARE(lookup.intervals, QList<int>{500});
        type(screen->phoneField(), "3");
        // A second entry means the eleventh digit started the wait again instead of letting the
        // first one run on.
        QCOMPARE(lookup.intervals, (QList<int>{500, 500}));
        QCOMPARE(edit(screen->phoneField())->text(), PhoneMaskFormatter::mask(u"+55119876543"));
        // Two waits were started but neither has ended, so nothing may have been asked yet.
        QCOMPARE(backend().requestCount(lookupPath), 0);
        QVERIFY(lookup.fire());
        QVERIFY(backend().waitForHeld(1));
        // The field shows the masked number, but the query carries bare digits: "55", "1198765",
        // "4" and "3" give 55119876543.
        QCOMPARE(backend().heldRequests().first().query, QStringLiteral("phone=55119876543"));
        QVERIFY(screen->lookingUp());
        QVERIFY(shown(screen, "customerLookingUp"));
        QCOMPARE(find<QLabel>(screen, "customerLookingUpText")->text(),
                 QStringLiteral("Verificando..."));
        backend().releaseHeld();
        // The answer travels through a real local connection, so its effect is waited for instead
        // of checked at once.
        QTRY_VERIFY(screen->found());
        QVERIFY(!screen->lookingUp());
        QVERIFY(shown(screen, "customerFoundBadge"));
        QCOMPARE(find<QLabel>(screen, "customerFoundText")->text(),
                 QStringLiteral("Já existe conta no app — dados preenchidos"));
        QCOMPARE(edit(screen->nameField())->text(), QStringLiteral("Ana Souza"));
        QCOMPARE(edit(screen->emailField())->text(), QStringLiteral("ana@mail.com"));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "add_customer_found"));

        // Back under ten digits the badge goes.
        for (int i = 0; i < 4; ++i) QTest::keyClick(edit(screen->phoneField()), Qt::Key_Backspace);
        // The number had eleven digits, so losing two is already enough; four key presses leave
        // room for separators in the mask.
        EventLoop::runQueued();
        QVERIFY(!screen->found());
        QVERIFY(!shown(screen, "customerFoundBadge"));
    }

    // The columns are the name typed beforehand, the e-mail the server answers with, and the name
    // and e-mail the form must show afterwards. The second row's address begins with the very
    // phone that is looked up, and must not land in the field although the field is empty.
    void aLookupFillsOnlyEmptyInputs_data() {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shownEmail");
        QTest::newRow("a typed name stays") << "Ana Maria"
                                            << "ana@mail.com"
                                            << "Ana Maria"
                                            << "ana@mail.com";
        QTest::newRow("a quick account's e-mail stays out")
            << ""
            << "5511987654321@balcao.quellix.invalid"
            << "Ana Souza"
            << "";
    }
    void aLookupFillsOnlyEmptyInputs() {
        QFETCH(QString, typedName);
        QFETCH(QString, email);
        QFETCH(QString, name);
        QFETCH(QString, shownEmail);
        backend().respond("GET", lookupPath,
                          ScriptedResponse::json(200, foundAccount(email.toUtf8().constData())));
        AddCustomerScreen* screen = open();
        QVERIFY(screen);
        // The name goes in before the phone, so it is already there when the answer arrives.
        if (!typedName.isEmpty()) type(screen->nameField(), typedName);
        type(screen->phoneField(), "11987654321");
        // With "55" in front the phone has thirteen digits. Every digit from the tenth on
        // restarted the same wait, so firing it once is enough.
        QVERIFY(_timers.at(0)->fire());
        QTRY_VERIFY(screen->found());
        QCOMPARE(edit(screen->nameField())->text(), name);
        QCOMPARE(edit(screen->emailField())->text(), shownEmail);
    }

    // An answer without an account must leave the form as it was, with the spinner gone and the
    // name still empty.
    void noAccountLeavesTheBadgeOff() {
        backend().respond("GET", lookupPath, ScriptedResponse::json(200, Json{{"found", false}}));
        AddCustomerScreen* screen = open();
        type(screen->phoneField(), "11987654321");
        QVERIFY(_timers.at(0)->fire());
        // The badge is off from the start, so the checks below mean something only after the
        // lookup has really been sent.
        QVERIFY(backend().waitForRequestsTo(lookupPath, 1));
        QTRY_VERIFY(!screen->lookingUp());
        QVERIFY(!screen->found());
        QVERIFY(!shown(screen, "customerFoundBadge"));
        QCOMPARE(edit(screen->nameField())->text(), QString());
    }

    // Two independent parts of the form. The chips and the nickname field mirror each other both
    // ways, and tapping the chosen chip again empties the field; reference points are collected in
    // a list that is trimmed, ordered and free to hold duplicates.
    void chipsAndReferencePoints() {
        AddCustomerScreen* screen = open();
        auto* casa = find<QPushButton>(screen, "nicknameChip_Casa");
        auto* loja = find<QPushButton>(screen, "nicknameChip_Loja");
        tap(screen, "nicknameChip_Casa");
        QCOMPARE(edit(screen->nicknameField())->text(), QStringLiteral("Casa"));
        QVERIFY(casa->isChecked());
        tap(screen, "nicknameChip_Loja");
        QCOMPARE(edit(screen->nicknameField())->text(), QStringLiteral("Loja"));
        QVERIFY(!casa->isChecked());
        QVERIFY(loja->isChecked());
        tap(screen, "nicknameChip_Loja");
        QCOMPARE(edit(screen->nicknameField())->text(), QString());
        QVERIFY(!loja->isChecked());
        // Typing a chip's text shows it chosen.
        type(screen->nicknameField(), "Trabalho");
        QVERIFY(find<QPushButton>(screen, "nicknameChip_Trabalho")->isChecked());

        // Blanks alone trim to nothing, so no entry is made and the row of chips stays hidden.
        type(screen->referenceField(), "   ");
        tap(screen, "customerReferenceAdd");
        QVERIFY(screen->referencePoints().isEmpty());
        QVERIFY(!shown(screen, "customerReferenceChips"));
        // Starts the next entry from an empty field, whatever the refused attempt left in it.
        clearField(screen->referenceField());
        // The blanks around the text must be gone in the list. This entry is added with Return and
        // the next, equal one with the button, so both ways are covered and the duplicate is seen
        // to stay.
        type(screen->referenceField(), "  Perto do mercado ");
        QTest::keyClick(edit(screen->referenceField()), Qt::Key_Return);
        EventLoop::runQueued();
        type(screen->referenceField(), "Perto do mercado");
        tap(screen, "customerReferenceAdd");
        type(screen->referenceField(), "Portao azul");
        tap(screen, "customerReferenceAdd");
        QCOMPARE(screen->referencePoints(),
                 (QStringList{"Perto do mercado", "Perto do mercado", "Portao azul"}));
        QCOMPARE(edit(screen->referenceField())->text(), QString());
        // Removal goes by position, not by text: taking index 1 out of the three entries leaves
        // the equal text at index 0 untouched.
        screen->removeReferencePoint(1);
        QCOMPARE(screen->referencePoints(), (QStringList{"Perto do mercado", "Portao azul"}));
        // The chip widgets may go later than the list entry, so their number is waited for. The
        // pattern is anchored and wants digits at the end, so only the chips themselves are
        // counted.
        QTRY_COMPARE(
            screen->findChildren<QWidget*>(QRegularExpression("^referenceChip_\\d+$")).size(), 2);
    }

    // The path from typed text to chosen address: too short a text, a search with results, an
    // entry without an address, a real choice, and a search that finds nothing. The second entry
    // of the answer lacks display_name on purpose.
    void theAddressSuggestions() {
        _places->respond(
            "GET", QStringLiteral("/search"),
            ScriptedResponse::text(200,
                                   R"([{"display_name":"Rua Augusta, 500, Consolação, São Paulo"},)"
                                   R"({"name":"Sem nome"}])",
                                   "application/json"));
        AddCustomerScreen* screen = open();
        AddressSuggestionField* address = screen->addressField();
        // The suggestions' wait is the second one the form makes, after the lookup's.
        ManualDebounceTimer& pause = *_timers.at(1);
        type(address->field(), "ru");
        // The wait does run for two characters, but its end asks nothing: the length is judged
        // without a request, and "nothing found" isn't claimed either.
        QVERIFY(pause.fire());
        EventLoop::runQueued();
        QVERIFY(_places->requests().isEmpty());
        QVERIFY(!address->showsNone());
        // The third character makes "rua", long enough to be searched for.
        type(address->field(), "a");
        QCOMPARE(pause.intervals.last(), AddressSuggestionField::pauseMs);
        QVERIFY(pause.fire());
        QTRY_COMPARE(address->suggestions().size(), 2);
        QCOMPARE(QUrlQuery(_places->requests().first().query).queryItemValue("q"),
                 QStringLiteral("rua"));
        QCOMPARE(find<QLabel>(screen, "addressSuggestionText")->text(),
                 QStringLiteral("Rua Augusta, 500, Consolação, São Paulo"));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "add_customer_suggestions"));
        // The entry without display_name is listed all the same; choosing it puts an empty text
        // into the field, not its "name".
        tap(screen, "addressSuggestion_1");
        QCOMPARE(address->text(), QString());
        // The field is empty after that choice, so this types a whole new search and brings the
        // same two entries back.
        type(address->field(), "Rua");
        QVERIFY(pause.fire());
        QTRY_COMPARE(address->suggestions().size(), 2);
        tap(screen, "addressSuggestion_0");
        QCOMPARE(address->text(), QStringLiteral("Rua Augusta, 500, Consolação, São Paulo"));
        // A choice closes the list.
        QVERIFY(address->suggestions().isEmpty());

        // Replaces the earlier answer for the same path, so from here on a search finds nothing.
        _places->respond("GET", QStringLiteral("/search"),
                         ScriptedResponse::text(200, "[]", "application/json"));
        type(address->field(), " x");
        QVERIFY(pause.fire());
        QTRY_VERIFY(address->showsNone());
        QCOMPARE(find<QLabel>(screen, "customerAddressNone")->text(),
                 QStringLiteral("Nenhum endereço encontrado"));
    }

    // Saved from the form: the customer, its limit and its first address, then the form closes
    // with the success message.
    void addingSavesAndCloses() {
        AddCustomerScreen* screen = open();
        QCOMPARE(find<CustomButtonWidget>(screen, "customerSaveButton")->label(),
                 Messages::text(QStringLiteral("add_customer")));
        // The first attempt has no name: it must give an error message and send no customer at
        // all.
        tap(screen, "customerSaveButton");
        QTRY_COMPARE(snacks().size(), 1);
        QCOMPARE(snacks().last().message, QStringLiteral("Por favor, informe o nome do cliente."));
        QVERIFY(snacks().last().isError);
        QCOMPARE(backend().requestCount(base + "clientes"), 0);

        type(screen->nameField(), "Carla Dias");
        // Digits fill the limit from the right as cents, so "25000" reads 250,00 and is stored
        // further down as 250.0.
        type(screen->limitField(), "25000");
        QCOMPARE(edit(screen->limitField())->text(), QStringLiteral("250,00"));
        // Typed freely, with no suggestion chosen; the text counts as the address all the same.
        type(screen->addressField()->field(), "Rua B, 9");
        type(screen->referenceField(), "Fundos");
        tap(screen, "customerReferenceAdd");
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "add_customer_add_mode"));
        // Closing may delete the form, so a guarded pointer is used: it turns null instead of
        // dangling. The wait below accepts either sign, the form deleted or no longer on top.
        QPointer<AddCustomerScreen> alive(screen);
        tap(screen, "customerSaveButton");
        QTRY_VERIFY(!alive || !_hosted->top<AddCustomerScreen>());
        // The refusal from the first attempt is still in the list, so the success is the second
        // message.
        QTRY_COMPARE(snacks().size(), 2);
        QCOMPARE(snacks().last().message,
                 Messages::text(QStringLiteral("customer_added_successfully")));
        QVERIFY(!snacks().last().isError);
        QCOMPARE(_book->clientes.size(), size_t(1));
        const Json& stored = _book->clientes[0];
        QCOMPARE(stored["nome"], Json("Carla Dias"));
        // The untouched "+55" is no phone.
        QCOMPARE(stored["telefone"], Json(nullptr));
        QCOMPARE(stored["limite_credito"].get<double>(), 250.0);
        // No nickname was entered, so the first address gets this one by default.
        QCOMPARE(stored["enderecos"][0]["apelido"], Json("Principal"));
        QCOMPARE(stored["enderecos"][0]["pontos_referencia"], Json::array({"Fundos"}));
    }

    // A refused limit still closes the form, with the error in place of the success.
    void aRefusedLimitIsSaid() {
        // Only the limit's path is overridden; the customer itself is still saved by the double.
        backend().respond("POST", base + "limite",
                          ScriptedResponse::json(500, Json{{"message", "Falha no limite"}}));
        AddCustomerScreen* screen = open();
        type(screen->nameField(), "Carla");
        type(screen->limitField(), "1000");
        tap(screen, "customerSaveButton");
        QTRY_VERIFY(!_hosted->top<AddCustomerScreen>());
        QTRY_VERIFY(!snacks().isEmpty());
        QCOMPARE(snacks().last().message,
                 QStringLiteral("Cliente salvo, mas o limite de crédito não foi gravado."));
        QVERIFY(snacks().last().isError);
    }

    // When the customer itself is refused there is nothing to go on with, so the form stays open
    // with its input for another try.
    void aRefusedCustomerKeepsTheForm() {
        backend().respond("POST", base + "clientes",
                          ScriptedResponse::json(500, Json{{"message", "Falhou"}}));
        AddCustomerScreen* screen = open();
        type(screen->nameField(), "Carla");
        tap(screen, "customerSaveButton");
        QTRY_VERIFY(!snacks().isEmpty());
        // Lets everything outstanding finish before looking at the navigator, so a form that
        // closed late would be noticed.
        QVERIFY(_wiring->settle());
        QCOMPARE(snacks().last().message,
                 QStringLiteral("Erro ao salvar cliente. Verifique a conexão."));
        QCOMPARE(_hosted->top<AddCustomerScreen>(), screen);
        QCOMPARE(edit(screen->nameField())->text(), QStringLiteral("Carla"));
    }

    // Edit mode from start to end: the fields filled from the customer, the addresses managed in
    // their own sheet, and a save that sends the customer but neither a limit nor an address.
    void editingShowsTheCustomerAndUpdates() {
        CrediarioBackendDouble::seed(*_book, 2);
        CrediarioCliente cliente = CrediarioCliente::fromJson(_book->clientes[1]);
        // Set on this copy only, not in the book, to have a known amount to compare with the
        // field.
        cliente.limiteCredito = 500;
        AddCustomerScreen* screen = open(cliente);
        QVERIFY(screen->isEdit());
        QCOMPARE(edit(screen->nameField())->text(), cliente.nome.value());
        // The stored phone appears exactly as it is, without being put through the mask again.
        QCOMPARE(edit(screen->phoneField())->text(), cliente.telefone.value());
        QCOMPARE(edit(screen->limitField())->text(), QStringLiteral("500,00"));
        QCOMPARE(screen->referencePoints(), QStringList{"Perto da padaria"});
        QCOMPARE(find<CustomButtonWidget>(screen, "customerSaveButton")->label(),
                 Messages::text(QStringLiteral("update")));
        // Only the end of the text is compared; the number in brackets is how many addresses the
        // customer has.
        QVERIFY(find<QPushButton>(screen, "customerDeliveryAddresses")
                    ->text()
                    .endsWith(QStringLiteral("Gerenciar endereços (1)")));
        // Edit mode never looks the phone up.
        type(screen->phoneField(), "9");
        QVERIFY(!_timers.at(0)->isRunning());
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "add_customer_edit_mode"));

        tap(screen, "customerDeliveryAddresses");
        QVERIFY(_hosted->waitForTop<ManageEnderecosBottomSheet>());
        Navigation::back();
        // Going back must reveal the same form object, not a new one that would have lost the
        // input.
        QTRY_COMPARE(_hosted->top<AddCustomerScreen>(), screen);

        // An emptied limit means none is sent, which the request count of zero further down
        // confirms.
        clearField(screen->limitField());
        tap(screen, "customerSaveButton");
        QTRY_VERIFY(!_hosted->top<AddCustomerScreen>());
        QTRY_VERIFY(!snacks().isEmpty());
        QCOMPARE(snacks().last().message,
                 Messages::text(QStringLiteral("customer_updated_successfully")));
        QCOMPARE(backend().requestCount(base + "clientes/2"), 1);
        QCOMPARE(backend().requestCount(base + "limite"), 0);
        // The sheet read the addresses; the save stored none.
        for (const RecordedRequest& r : backend().requestsTo(base + "clientes/2/enderecos"))
            QCOMPARE(r.method, QByteArray("GET"));
    }

    // Built by hand with no addresses and no phone. A limit of 0 shows as an empty field instead
    // of "0,00", and the missing phone stays empty because the "+55" belongs to new customers
    // only.
    void aCustomerWithoutAddressesIsOfferedSome() {
        CrediarioCliente cliente;
        cliente.id = 9;
        cliente.nome = QStringLiteral("Davi");
        cliente.limiteCredito = 0;
        AddCustomerScreen* screen = open(cliente);
        QVERIFY(find<QPushButton>(screen, "customerDeliveryAddresses")
                    ->text()
                    .endsWith(QStringLiteral("Adicionar endereços de entrega")));
        QCOMPARE(edit(screen->limitField())->text(), QString());
        QCOMPARE(edit(screen->phoneField())->text(), QString());
    }

    void thePickedPhotoIsShown() {
        AddCustomerScreen* screen = open();
        // The picker double hands this file back on its next call, so no system dialog opens.
        _wiring->imagePicker().nextFile =
            ProgramAssets::sourceDir() + QStringLiteral("/assets/image/placeholder.jpg");
        auto* photo = find<CustomerPhotoWidget>(screen, "customerPhoto");
        QVERIFY(!photo->hasPhoto());
        QTest::mouseClick(photo, Qt::LeftButton, {}, photo->rect().center());
        // The picture comes back after the click, so the path is waited for before the rest is
        // checked.
        QTRY_VERIFY(!screen->pickedPhoto().isEmpty());
        QCOMPARE(_wiring->imagePicker().asked, QList<ImageSource>{ImageSource::gallery});
        QVERIFY(photo->hasPhoto());
        QVERIFY(Screenshot::save(_hosted->host(), "add_customer_photo_light"));
    }
};

}  // namespace AddCustomerScreenTest

// Runs every private slot as a test on a QApplication. The moc file is included below because the
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(AddCustomerScreenTest::TestAddCustomerScreen)
#include "tst_add_customer_screen.moc"
