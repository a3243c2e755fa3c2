/*
 * Tests the profile hub, the profile editor and the profile photo widget against a scripted
 * backend, for owners and for employees. Owner data comes from the profile request, while employee
 * data is read from the preferences store, so employee cases fill the store before start() signs
 * in and builds the registered objects. Screens are then created over deps(), which swaps in a
 * fixed server configuration. The cases compare widget texts, recorded requests, navigator calls
 * and error snackbars, and they let the fixture settle before claiming that something did not
 * happen.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/profile/screens/profile_routes.h"
#include "features/profile/screens/profile_screen.h"
#include "features/profile/screens/update_profile_screen.h"
#include "features/profile/widgets/profile_bg_widget.h"
#include "features/profile/widgets/profile_card_widget.h"
#include "helper/get_di.h"
#include "interface/server_config.h"
#include "support/held_port.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace ProfileScreensTest {

namespace {

// The configuration as the splash would hold it: only the vendor image address matters here.
class FixedServerConfig final : public ServerConfig {
public:
    // With nullopt the base URLs are still present and just the vendor image address is missing,
    // which is the situation the "no image address" row needs.
    explicit FixedServerConfig(std::optional<QString> vendorImageUrl) {
        ConfigModel model;
        BaseUrls urls;
        urls.vendorImageUrl = std::move(vendorImageUrl);
        model.baseUrls = urls;
        _config = model;
    }
    const std::optional<ConfigModel>& configModel() const override { return _config; }
    const QString& appVersion() const override { return _version; }

private:
    std::optional<ConfigModel> _config;
    // This version has to match the one expected in the log detail of the owner's hub case.
    QString _version = QStringLiteral("2.4.1");
};

// The expected picture address is this base, a slash and the stored file name, so "maria.png"
// gives imageBase + "/maria.png". The base therefore carries no slash at its end.
const QString imageBase = QStringLiteral("https://cdn.example.test/vendor");

// The extra text lands right before the closing brace, after an existing member, so it must begin
// with a comma, as in ", \"order_count\": 1873". The figures start at zero to show that zeros are
// displayed too.
Json ownerProfile(const char* extra = "") {
    return Json::parse(std::string("{\"id\": 1, \"f_name\": \"Maria\", \"l_name\": \"Souza\", "
                                   "\"phone\": \"+5511988887777\", \"email\": "
                                   "\"maria@cantina.com.br\", \"image\": \"maria.png\", "
                                   "\"member_since_days\": 0, \"order_count\": 0") +
                       extra + "}");
}

QString translated(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

}  // namespace

// Qt Test uses one object of this class for the whole run, so the fixture is rebuilt in init()
// while _config stays the same throughout.
class TestProfileScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Screens receive this by pointer. As a member it outlives the screens, which are locals of
    // the test functions.
    FixedServerConfig _config{imageBase};

    // Employee data must be in the store before this call, because the registered objects are
    // created at its end.
    void start(const QString& userType) {
        _wiring->signIn(QStringLiteral("token-1"), userType);
        registerAuth();
        registerProfile();
        registerTheme();
        registerDashboard();
        Get::createStartObjects();
    }
    ProfileController& profile() { return Get::find<ProfileController>(); }
    // The routes' dependencies over a configuration of the case's own.
    static ProfileScreenDeps deps(ServerConfig* config) {
        ProfileScreenDeps built = profileScreenDeps();
        // The pointer is handed over without ownership, so the configuration has to live longer
        // than the screen built from it.
        built.config = config;
        return built;
    }
    AuthController* auth() { return &Get::find<AuthController>(); }
    // Only scripts the answer and sends nothing, so a case can leave the request to the screen and
    // observe the loading state.
    void serveProfile(const Json& body) {
        _wiring->backend().respond("GET", AppConstants::profileUri,
                                   ScriptedResponse::json(200, body));
    }
    // Leaves one request to the profile address on record, which later request counts in the same
    // case have to include.
    void loadProfile(const Json& body) {
        serveProfile(body);
        runTask(profile().getProfile());
        QVERIFY(profile().profileModel().has_value());
    }
    // Runs a coroutine to its end from ordinary code: a wrapper awaits the task and then sets a
    // flag, while QTRY_VERIFY keeps the event loop turning. The lambda takes the task and the flag
    // as parameters instead of captures because a coroutine keeps its parameters in its own frame,
    // whereas captures would die with the temporary lambda.
    static void runTask(QCoro::Task<> task) {
        bool done = false;
        auto finished = [](QCoro::Task<> t, bool& flag) -> QCoro::Task<> {
            co_await std::move(t);
            flag = true;
        }(std::move(task), done);
        QTRY_VERIFY(done);
    }
    // Keeps the order in which the messages appeared, so comparing with a one-element list also
    // proves that no second error followed.
    QStringList errors() const {
        QStringList out;
        for (const auto& s : _wiring->snackbars().custom)
            if (s.isError) out.append(s.message);
        return out;
    }
    static void type(CustomTextFormFieldWidget* field, const QString& text) {
        field->setText(text);
    }

private Q_SLOTS:
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->navigator().stack = {QStringLiteral("/"), QStringLiteral("/profile")};
        // The employee's hub asks for the theme colour when it opens, so an answer has to be
        // ready.
        _wiring->backend().respond("GET", AppConstants::myThemeColorUri,
                                   ScriptedResponse::json(200, {{"theme_color", "#2196F3"}}));
    }
    // Settling comes before the reset so that unfinished replies end while the fixture is alive.
    // The application-wide style sheet set by the screenshot case would otherwise stay on.
    void cleanup() {
        QVERIFY(_wiring->settle());
        _wiring.reset();
        qApp->setStyleSheet(QString());
    }

    void theOwnersHubShowsTheProfileAndItsFigures() {
        start(QStringLiteral("vendor"));
        // The profile is scripted but not loaded, so the screen has to fetch it and its progress
        // state can be seen first.
        serveProfile(ownerProfile());
        // The logger is shared by the whole process. Remembering its size and taking the entries
        // from that index on leaves those written since: with 12 entries before, mid(12) starts at
        // the thirteenth.
        const int logged = int(AppLogger::instance().memoryLogs().size());
        ProfileScreen screen(deps(&_config));
        const QList<LogEntry> entries = AppLogger::instance().memoryLogs().mid(logged);
        QVERIFY(!entries.isEmpty());
        QCOMPARE(entries.first().message, QStringLiteral("Tela de Perfil aberta"));
        QCOMPARE(entries.first().category, LogCategory::system);
        QCOMPARE(entries.first().detail.value_or(QString()),
                 QStringLiteral("versão: 2.4.1 | modo: release"));
        QCOMPARE(screen.appBar()->title(), QStringLiteral("Minha Empresa"));
        // No event loop has run since the screen was built, so the reply cannot have arrived and
        // progress must still show.
        QVERIFY(screen.showsProgress());
        QVERIFY(_wiring->backend().waitForRequestsTo(AppConstants::profileUri, 1));
        QTRY_VERIFY(!screen.showsProgress());
        QTRY_VERIFY(screen.findChild<QLabel*>(QStringLiteral("profileName")));
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("profileName"))->text(),
                 QStringLiteral("Maria Souza"));
        QStringList cards;
        // Each card is flattened to "label=value", so one comparison covers the order, the labels
        // and the figures.
        for (const ProfileCardWidget* c : screen.findChildren<ProfileCardWidget*>())
            cards.append(c->label() + "=" + c->value());
        QCOMPARE(cards, QStringList({translated("since_joining") + "=0 " + translated("days"),
                                     translated("total_order") + "=0"}));
        QCOMPARE(screen.pictureAddress(), imageBase + "/maria.png");
        QStringList hub;
        for (const QLabel* l : screen.findChildren<QLabel*>(QStringLiteral("hubTitle")))
            hub.append(l->text());
        QCOMPARE(hub, QStringList({"Dados da empresa", "Configuracoes"}));
        // Owners do not trigger the theme colour request, in contrast to the employee case.
        QVERIFY(_wiring->backend().requestsTo(AppConstants::myThemeColorUri).isEmpty());
    }

    void aFailedLoadKeepsTheOwnerWaiting() {
        start(QStringLiteral("vendor"));
        _wiring->backend().respond("GET", AppConstants::profileUri,
                                   ScriptedResponse::json(500, {{"message", "erro"}}));
        ProfileScreen screen(deps(&_config));
        QVERIFY(_wiring->backend().waitForRequestsTo(AppConstants::profileUri, 1));
        // The failed reply has to be fully handled before the check. Without settling, progress
        // would be visible simply because the answer was still on its way.
        QVERIFY(_wiring->settle());
        QVERIFY(screen.showsProgress());
    }

    // Both names empty fall back to the e-mail, and a lone first name carries no trailing blank. A
    // picture address needs a photo name and an image base together: "joao.png" without a base
    // gives an empty address.
    void theEmployeeSeesTheirOwnStoredData_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<bool>("hasBase");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::newRow("full") << "João"
                              << "Lima"
                              << "Garçom"
                              << "joao.png" << true << "João Lima" << imageBase + "/joao.png";
        QTest::newRow("no names: the e-mail")
            << ""
            << ""
            << ""
            << "joao.png" << true << "joao@cantina.com.br" << imageBase + "/joao.png";
        QTest::newRow("first name only, trimmed") << "João"
                                                  << ""
                                                  << "Caixa"
                                                  << "" << true << "João"
                                                  << "";
        QTest::newRow("no image address") << "João"
                                          << "Lima"
                                          << ""
                                          << "joao.png" << false << "João Lima"
                                          << "";
    }
    void theEmployeeSeesTheirOwnStoredData() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, role);
        QFETCH(QString, photo);
        QFETCH(bool, hasBase);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        // Written before start(), so the values are already stored when the controllers are
        // created.
        PreferencesStore& store = _wiring->store();
        store.setString(AppConstants::employeeFirstNameKey, first);
        store.setString(AppConstants::employeeLastNameKey, last);
        store.setString(AppConstants::employeeEmailKey, QStringLiteral("joao@cantina.com.br"));
        store.setString(AppConstants::employeeRoleNameKey, role);
        store.setString(AppConstants::employeeImageKey, photo);
        start(QStringLiteral("vendor_employee"));
        // Declared before the screen and so destroyed after it, which keeps the pointer held by
        // the screen valid.
        FixedServerConfig config(hasBase ? std::optional<QString>(imageBase) : std::nullopt);
        ProfileScreen screen(deps(&config));
        // Waiting for the theme colour request gives the opening time to act before the absence of
        // a profile request is checked.
        QVERIFY(_wiring->backend().waitForRequestsTo(AppConstants::myThemeColorUri, 1));
        QVERIFY(_wiring->backend().requestsTo(AppConstants::profileUri).isEmpty());
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("profileName"))->text(), name);
        const QLabel* roleLine = screen.findChild<QLabel*>(QStringLiteral("profileRole"));
        // An empty role may mean that there is no role label at all. The missing label is read as
        // a null string, which compares equal to the empty string in the data row.
        QCOMPARE(roleLine ? roleLine->text() : QString(), role);
        QCOMPARE(screen.pictureAddress(), picture);
        // The person icon and the picture exclude each other: the icon exists exactly when the
        // address is empty.
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("personIcon")) != nullptr,
                 picture.isEmpty());
        // The figures for days and orders belong to owners, so an employee's hub has no cards.
        QVERIFY(screen.findChildren<ProfileCardWidget*>().isEmpty());
        QStringList hub;
        for (const QLabel* l : screen.findChildren<QLabel*>(QStringLiteral("hubSubtitle")))
            hub.append(l->text());
        QCOMPARE(hub, QStringList({"Este aparelho, senha e cadastro",
                                   "Aparencia, avisos, navegacao, impressao e logs"}));
        QCOMPARE(screen.findChildren<QLabel*>(QStringLiteral("hubTitle")).first()->text(),
                 QStringLiteral("Meus dados"));
    }

    void theHubEntriesOpenTheirScreens() {
        start(QStringLiteral("vendor"));
        loadProfile(ownerProfile());
        ProfileScreen screen(deps(&_config));
        screen.resize(900, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The screen's own profile load rebuilds the hub: the entries clicked are the ones shown.
        QVERIFY(_wiring->settle());
        // Cleared after settling, so just the two clicks below are counted.
        _wiring->navigator().clear();
        for (const char* name : {"hubCompanyData", "hubSettings"}) {
            QWidget* item = screen.findChild<QWidget*>(QLatin1String(name));
            QVERIFY(item);
            QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        }
        QTRY_COMPARE(_wiring->navigator().calls.size(), 2);
        // Both entries open as full pages through showView, not through named routes and not as
        // dialogs.
        for (const auto& call : _wiring->navigator().calls) {
            QCOMPARE(call.method, QStringLiteral("showView"));
            QCOMPARE(call.argument.toInt(), int(ViewKind::page));
        }
    }

    // Each row: the texts typed over the owner's profile, whether a photo was picked, and the
    // message (none: the update goes out).
    void theUpdateChecksInOrder_data() {
        QTest::addColumn<QStringList>("typed");  // first, last, phone
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("problem");
        const QString phone = "+5511988887777";
        QTest::newRow("nothing changed")
            << QStringList{"Maria", "Souza", phone} << false << "change_something_to_update";
        // Names are compared without surrounding blanks, so " Maria " still equals the stored
        // "Maria" and counts as no change.
        QTest::newRow("only blanks added")
            << QStringList{" Maria ", "Souza  ", phone} << false << "change_something_to_update";
        // A newly picked photo is a change of its own, so the update goes out with the texts
        // untouched.
        QTest::newRow("a photo alone") << QStringList{"Maria", "Souza", phone} << true << "";
        // Empty fields differ from the stored profile, so the nothing-changed rule lets them
        // through. This row and the next two each fill one more field, and the message moves on to
        // the next empty one, which shows the order of the checks.
        QTest::newRow("first name first")
            << QStringList{"", "", ""} << false << "enter_your_first_name";
        QTest::newRow("then the last name")
            << QStringList{"Ana", "", ""} << false << "enter_your_last_name";
        QTest::newRow("then the phone")
            << QStringList{"Ana", "Souza", ""} << false << "enter_phone_number";
        // Marks the length limit of the phone: "12345" with five characters is refused, "123456"
        // with six is accepted in the next row.
        QTest::newRow("five characters")
            << QStringList{"Ana", "Souza", "12345"} << false << "enter_a_valid_phone_number";
        QTest::newRow("six characters pass")
            << QStringList{"Ana", "Souza", "123456"} << false << "";
    }
    void theUpdateChecksInOrder() {
        QFETCH(QStringList, typed);
        QFETCH(bool, photo);
        QFETCH(QString, problem);
        start(QStringLiteral("vendor"));
        loadProfile(ownerProfile());
        _wiring->backend().respond("POST", AppConstants::updateProfileUri,
                                   ScriptedResponse::json(200, {{"message", "ok"}}));
        const QString file = QDir::temp().filePath("quellix_profile_photo.png");
        if (photo) {
            // A small real image is written to disk, because the picker hands over a file path and
            // the upload needs a file behind it.
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(file));
            _wiring->imagePicker().nextFile = file;
            runTask(profile().pickImage());
        }
        UpdateProfileScreen screen(deps(&_config));
        // Opening forgets a photo picked on an earlier visit; this one is picked on the screen.
        if (photo) runTask(profile().pickImage());
        QCOMPARE(screen.emailField()->text(), QStringLiteral("maria@cantina.com.br"));
        // The address is displayed but cannot be edited on this screen.
        QVERIFY(!screen.emailField()->options().isEnabled);
        type(screen.firstNameField(), typed.at(0));
        type(screen.lastNameField(), typed.at(1));
        type(screen.phoneField(), typed.at(2));
        QTRY_VERIFY(screen.updateButton()->isVisible() || !screen.isVisible());
        QTest::mouseClick(screen.updateButton(), Qt::LeftButton);
        if (problem.isEmpty()) {
            QVERIFY(_wiring->backend().waitForRequestsTo(AppConstants::updateProfileUri, 1));
            QVERIFY(errors().isEmpty());
            const RecordedRequest sent =
                _wiring->backend().requestsTo(AppConstants::updateProfileUri).first();
            // Becomes true if at least one part of the sent form is named "image". It must match
            // the photo flag both ways, so an update without a photo carries no such part.
            bool hasImage = false;
            for (const RecordedPart& part : sent.parts) hasImage |= part.name == "image";
            QCOMPARE(hasImage, photo);
            // loadProfile() made the first request to this address, so a second one shows that the
            // profile was fetched again.
            QVERIFY(_wiring->backend().waitForRequestsTo(AppConstants::profileUri, 2));
        } else {
            // Exactly one message is expected even when several fields are wrong, since checking
            // stops at the first problem.
            QCOMPARE(errors(), QStringList{translated(problem.toLatin1().constData())});
            // Gives a wrongly sent update time to reach the backend before its absence is checked.
            QVERIFY(_wiring->settle());
            QVERIFY(_wiring->backend().requestsTo(AppConstants::updateProfileUri).isEmpty());
        }
    }

    // The part after the last dot needs at least two letters: "cantina" has none and "cantina.b"
    // has one, so both fail. An IPv4 address in brackets passes. An empty problem means that the
    // e-mail was accepted.
    void theEmailChecksComeAfterTheNames_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no e-mail") << ""
                                   << "enter_email_address";
        QTest::newRow("no final label") << "maria@cantina"
                                        << "enter_a_valid_email_address";
        QTest::newRow("one-letter final label") << "maria@cantina.b"
                                                << "enter_a_valid_email_address";
        QTest::newRow("digits in brackets") << "maria@[10.0.0.1]"
                                            << "";
    }
    void theEmailChecksComeAfterTheNames() {
        QFETCH(QString, email);
        QFETCH(QString, problem);
        start(QStringLiteral("vendor"));
        Json body = ownerProfile();
        // The e-mail field is disabled, so the value under test has to come in through the loaded
        // profile. For the empty case the key is removed altogether, and the field must then read
        // as empty.
        if (email.isEmpty())
            body.erase("email");
        else
            body["email"] = email.toStdString();
        loadProfile(body);
        _wiring->backend().respond("POST", AppConstants::updateProfileUri,
                                   ScriptedResponse::json(200, {{"message", "ok"}}));
        UpdateProfileScreen screen(deps(&_config));
        QCOMPARE(screen.emailField()->text(), email);
        // A changed name, so that the nothing-changed rule does not answer first; the phone is
        // empty, so the phone's message shows the e-mail passed.
        type(screen.firstNameField(), QStringLiteral("Ana"));
        type(screen.phoneField(), QString());
        // Called directly instead of through the button. The errors are read on the next
        // statement, so the checks have to report before this call returns.
        screen.update();
        QCOMPARE(errors(),
                 QStringList{translated(problem.isEmpty() ? "enter_phone_number"
                                                          : problem.toLatin1().constData())});
    }

    void theOwnerEditorWaitsForTheProfile() {
        start(QStringLiteral("vendor"));
        // The failing reply means that no profile can arrive, so the editor has nothing to fill
        // its fields with and must show page progress while it asks.
        _wiring->backend().respond("GET", AppConstants::profileUri,
                                   ScriptedResponse::json(500, {{"message", "erro"}}));
        UpdateProfileScreen screen(deps(&_config));
        QVERIFY(screen.showsPageProgress());
        QVERIFY(_wiring->backend().waitForRequestsTo(AppConstants::profileUri, 1));
    }

    void theEmployeeEditorIsFilledFromTheStoredData() {
        PreferencesStore& store = _wiring->store();
        store.setString(AppConstants::employeeFirstNameKey, QStringLiteral("João"));
        store.setString(AppConstants::employeeLastNameKey, QStringLiteral("Lima"));
        store.setString(AppConstants::employeeEmailKey, QStringLiteral("joao@cantina.com.br"));
        store.setString(AppConstants::employeePhoneKey, QStringLiteral("+5511977776666"));
        start(QStringLiteral("vendor_employee"));
        // The server refuses the profile to this user. The fields are compared right after
        // construction, before any reply could be handled, so their content must come from the
        // store.
        _wiring->backend().respond("GET", AppConstants::profileUri,
                                   ScriptedResponse::json(403, {{"message", "não"}}));
        UpdateProfileScreen screen(deps(&_config));
        QVERIFY(!screen.showsPageProgress());
        QCOMPARE(QStringList({screen.firstNameField()->text(), screen.lastNameField()->text(),
                              screen.phoneField()->text(), screen.emailField()->text()}),
                 QStringList({"João", "Lima", "+5511977776666", "joao@cantina.com.br"}));
    }

    // A photo that cannot be had gives way to the person's figure, as when there is none, rather
    // than the broken-picture placeholder.
    void anUnreachablePhotoShowsThePerson() {
        // Stays in scope until the end of the case, so the port remains held during the whole
        // attempt to load the picture.
        const HeldPort refused;
        // The widget comes back without a parent here, so the unique_ptr is what deletes it.
        std::unique_ptr<QWidget> photo(
            profilePhoto(QStringLiteral("http://127.0.0.1:%1/maria.png").arg(refused.port())));
        photo->show();
        QVERIFY(QTest::qWaitForWindowExposed(photo.get()));
        auto* picture = photo->findChild<CustomImageWidget*>(QStringLiteral("profilePicture"));
        QVERIFY(picture);
        // Loading runs asynchronously, so the failed state is polled for. Visibility is read after
        // that, once the picture has had its reason to give way.
        QTRY_COMPARE(picture->state(), CustomImageWidget::State::failed);
        QVERIFY(!picture->isVisible());
        auto* figure = photo->findChild<QLabel*>(QStringLiteral("profilePhotoFallback"));
        // isVisible() is true only when the parents are shown too, which is why the photo widget
        // was shown and exposed first.
        QVERIFY(figure && figure->isVisible());
    }

    void screenshots() {
        start(QStringLiteral("vendor"));
        // The extra text names two keys that the base profile already holds with zero. For 412 and
        // 1873 to appear in the pictures, the parser has to keep the later value of a repeated
        // key.
        loadProfile(ownerProfile(", \"member_since_days\": 412, \"order_count\": 1873"));
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            // Toggles only on a difference, since the starting mode may already be the wanted one.
            // Both screens are built after the theme is applied, so each picture shows one mode
            // throughout.
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            ProfileScreen hub(deps(&_config));
            hub.resize(900, 820);
            hub.show();
            QVERIFY(QTest::qWaitForWindowExposed(&hub));
            // The hub loads the profile again when it opens; the picture waits until that has
            // finished, so it shows the data and not the progress.
            QVERIFY(_wiring->settle());
            QVERIFY(Screenshot::save(hub, "profile_" + mode));
            UpdateProfileScreen edit(deps(&_config));
            edit.resize(900, 820);
            edit.show();
            QVERIFY(QTest::qWaitForWindowExposed(&edit));
            QVERIFY(_wiring->settle());
            QVERIFY(Screenshot::save(edit, "update_profile_" + mode));
        }
    }
};

}  // namespace ProfileScreensTest

// Generates main() for this test program. The moc include below is needed because the Q_OBJECT
// class lives in this source and not in a header.
QTEST_MAIN(ProfileScreensTest::TestProfileScreens)
#include "tst_profile_screens.moc"
