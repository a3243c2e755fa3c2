/*
 * Drives the authorisation dialog and the access control screen as a user would, against a
 * scripted backend and a navigator hosted in a real window. Each case calls wire() for a user
 * type, scripts the answers it needs, then either starts authorize() on the controller or opens
 * the screen by its route. Clicks go to widgets found by object name, and the checks compare what
 * is shown, what the task returned and which requests the backend recorded. Answers marked as held
 * stay back until the case releases them, which lets it look at the state while a request is
 * running. cleanup() takes the window and the wiring down again, so a case starts from nothing but
 * the application theme.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

#include "common/widgets/application_theme.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/access_control/access_control_registration.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/screens/access_control_routes.h"
#include "features/access_control/screens/access_control_screen.h"
#include "features/access_control/screens/authorization_dialog.h"
#include "features/access_control/widgets/access_control_checklist.h"
#include "features/auth/auth_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_assets.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace AccessControlScreensTest {

namespace {

// The action key is the last part of the path, so this answer fits just the "cancel_items" that
// startAuthorize() asks for. Another action would need its own path scripted.
const QString authorizedForPath =
    QStringLiteral("/api/v1/vendor/access-control/authorized-for/cancel_items");
const QString verifyPath = QStringLiteral("/api/v1/vendor/access-control/verify-account");
const QString logPath = QStringLiteral("/api/v1/vendor/access-authorizations");
const QString settingsPath = QStringLiteral("/api/v1/vendor/access-control");

// The order matters: the owner at index 0 is what the dialog selects by itself, and the employee
// with id 7 at index 1 is what pick(1) reaches.
Json twoAccounts() {
    return Json::parse(
        "{\"accounts\": [{\"type\": \"vendor\", \"id\": 1, \"name\": \"Maria Souza\"}, "
        "{\"type\": \"employee\", \"id\": 7, \"name\": \"Joao Lima\"}]}");
}

// Takes the inner object as JSON text and wraps it the way the server does: {"reopen_table": true}
// becomes {"settings": {"reopen_table": true}}. The text must be a complete JSON object, or the
// parse fails.
Json settingsAnswer(const char* settings) {
    return Json::parse(std::string("{\"settings\": ") + settings + "}");
}

}  // namespace

class TestAccessControlScreens final : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Owns the window that _host and _navigator point into, so those two are set to null before it
    // is reset.
    std::unique_ptr<HostedNavigator> _hosted;
    NavigatorHostWidget* _host = nullptr;
    Navigator* _navigator = nullptr;

    // Dereferences _wiring, so it may be called only after wire() and before cleanup() drops the
    // fixture.
    BackendDouble& backend() { return _wiring->backend(); }
    AccessControlController& controller() { return Get::find<AccessControlController>(); }

    // The order counts: the fixture and the sign-in come first, then the registrations, then the
    // start objects made from them, and the routes before the navigator that will open them.
    // Answers are scripted by the case after this returns and before it starts the action that
    // asks for them.
    void wire(const QString& userType) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"), userType);
        registerAuth();
        registerAccessControl();
        Get::createStartObjects();
        registerAccessControlRoutes();
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 640));
        QVERIFY(_hosted->exposed());
        _host = &_hosted->host();
        _navigator = &_hosted->navigator();
    }

    // Searches again on each call, so it gives null before the dialog opens and once it has been
    // destroyed. Cases use that change to see the dialog come and go.
    AuthorizationDialog* dialog() const {
        return _host ? _host->findChild<AuthorizationDialog*>(QStringLiteral("authorizationDialog"))
                     : nullptr;
    }
    // Unlike dialog(), this has no check for a missing host, so wire() must have run. It gives
    // null until the route has built the screen.
    AccessControlScreen* screen() const {
        return _host->findChild<AccessControlScreen*>(QStringLiteral("accessControlScreen"));
    }
    // Gives the messages since wire(), oldest first. Successes carry the suffix " (ok)", so a
    // plain text in the list is an error and the two kinds cannot be mistaken in a compare.
    QStringList snackbars() const {
        QStringList out;
        for (const auto& s : _wiring->snackbars().custom)
            out.append(s.message + (s.isError ? "" : " (ok)"));
        return out;
    }
    // Starts authorize("cancel_items") and waits for the dialog's list to arrive.
    StartedTask<bool> startAuthorize() {
        // This only starts the task and returns its handle; the list is awaited separately with
        // waitForLoadedDialog(). That split lets a case look at the dialog while it is still
        // loading.
        return startTask(controller().authorize(QStringLiteral("cancel_items")));
    }
    // A dialog that has just opened is still loading, so both conditions are needed: it exists and
    // its list request has ended, whether with accounts, with none or with an error.
    bool waitForLoadedDialog() {
        return EventLoop::waitUntil([&] { return dialog() && !dialog()->isLoading(); });
    }
    // Needs an open dialog, because the result of dialog() is used unchecked.
    QPushButton* button(const char* name) const {
        return dialog()->findChild<QPushButton*>(QLatin1String(name));
    }
    // Null when the dialog offers no accounts, which noAccountsOffersOnlyCancel() relies on.
    CustomTextFieldWidget* password() const {
        return dialog()->findChild<CustomTextFieldWidget*>(QStringLiteral("authorizationPassword"));
    }

private Q_SLOTS:
    // Runs once for all cases. The theme belongs to the application and not to a window, so a case
    // that changes it has to put the light one back.
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Lets outstanding work finish first, since the wiring serves it. The window then goes before
    // the wiring, because its widgets may still use the registered controllers. The check on
    // _wiring covers a run in which wire() was not reached.
    void cleanup() {
        if (_wiring) {
            QVERIFY(_wiring->settle());
        }
        _host = nullptr;
        _navigator = nullptr;
        _hosted.reset();
        _wiring.reset();
    }

    // Nobody may authorise: the red hint, only "Cancelar", and cancelling answers false with
    // nothing logged. The shade does not close the dialog.
    void noAccountsOffersOnlyCancel() {
        wire(QStringLiteral("vendor_employee"));
        backend().respond("GET", authorizedForPath,
                          ScriptedResponse::json(200, Json::parse("{\"accounts\": []}")));
        auto result = startAuthorize();
        QVERIFY(waitForLoadedDialog());
        auto* hint = dialog()->findChild<QLabel*>(QStringLiteral("authorizationNoAccounts"));
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Nenhuma conta está autorizada pra essa ação ainda. "
                                              "Configure em \"Controle de Acesso\"."));
        QCOMPARE(dialog()->findChild<QLabel*>(QStringLiteral("authorizationTitle"))->text(),
                 QStringLiteral("Autorização necessária"));
        QCOMPARE(dialog()->findChild<QLabel*>(QStringLiteral("authorizationDescription"))->text(),
                 QStringLiteral("Cancelamento de itens, vendas e pagamentos exige autorização de "
                                "uma conta com esse acesso liberado."));
        // The submit button exists but is hidden, while the password field is not there at all;
        // hence the two different checks.
        QVERIFY(!button("authorizationSubmit")->isVisible());
        QVERIFY(!password());
        QVERIFY(Screenshot::save(*_host, QStringLiteral("authorization_dialog_no_accounts")));

        auto* shade = _host->findChild<QWidget*>(QStringLiteral("navigatorShade"));
        QVERIFY(shade);
        // The point near the corner hits the shade itself, away from the dialog. Escape is tried
        // too, and the queued events are run before the checks, so a close that was merely posted
        // would show up here.
        QTest::mouseClick(shade, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(dialog(), Qt::Key_Escape);
        EventLoop::runQueued();
        QVERIFY(dialog());
        QVERIFY(!result.done());

        QTest::mouseClick(button("authorizationCancel"), Qt::LeftButton);
        QTRY_VERIFY(result.done());
        QCOMPARE(result.result(), false);
        QTRY_VERIFY(!dialog());
        // Settling before the counts matters: a request sent late would otherwise be missed and
        // the zero would prove nothing.
        QVERIFY(_wiring->settle());
        QCOMPARE(backend().requestCount(logPath), 0);
        QCOMPARE(backend().requestCount(verifyPath), 0);
    }

    // A failed list request looks like an empty one.
    void aFailedListLooksEmpty() {
        wire(QStringLiteral("vendor_employee"));
        // The 500 ends the loading state just as an answer does, so waitForLoadedDialog() returns
        // and the hint for an empty list is shown in place of an error.
        backend().respond("GET", authorizedForPath, ScriptedResponse::json(500, Json::object()));
        auto result = startAuthorize();
        QVERIFY(waitForLoadedDialog());
        QVERIFY(
            dialog()->findChild<QLabel*>(QStringLiteral("authorizationNoAccounts"))->isVisible());
        QVERIFY(!button("authorizationSubmit")->isVisible());
        QTest::mouseClick(button("authorizationCancel"), Qt::LeftButton);
        QTRY_VERIFY(result.done());
        QCOMPARE(result.result(), false);
    }

    // The first account stands chosen, the owner marked " (Dono)"; an empty field asks for the
    // password without a request, a choice clears the message; a refused password keeps the
    // dialog open and usable; the right one closes it with true and logs who authorised.
    void refusedThenVerified() {
        wire(QStringLiteral("vendor_employee"));
        backend().respond("GET", authorizedForPath, ScriptedResponse::json(200, twoAccounts()));
        // The two answers are used in order: the first password sent gets the 401, the second the
        // 200. The empty submit in between must not reach the server, or it would use up the 401.
        backend().respondSequence(
            "POST", verifyPath,
            {ScriptedResponse::json(401, Json::parse("{\"errors\": [{\"code\": \"auth\", "
                                                     "\"message\": \"Senha incorreta\"}]}")),
             ScriptedResponse::json(200, Json::parse("{\"type\": \"employee\", \"id\": 7, "
                                                     "\"name\": \"Joao Lima\"}"))});
        backend().respond("POST", logPath, ScriptedResponse::json(500, Json::object()));
        auto result = startAuthorize();
        QVERIFY(waitForLoadedDialog());
        QCOMPARE(dialog()->accounts().size(), 2);
        QCOMPARE(dialog()->selected()->id, 1);
        // The owner's mark comes from the account's type: "vendor" gives "Maria Souza (Dono)",
        // while "employee" leaves "Joao Lima" as it is.
        QCOMPARE(AuthorizationDialog::entryText(dialog()->accounts().at(0)),
                 QStringLiteral("Maria Souza (Dono)"));
        QCOMPARE(AuthorizationDialog::entryText(dialog()->accounts().at(1)),
                 QStringLiteral("Joao Lima"));
        auto* picker = dialog()->findChild<CustomDropdownWidget*>(
            QStringLiteral("authorizationAccountPicker"));
        QVERIFY(picker && picker->isVisible());
        auto* shown = qobject_cast<QLabel*>(picker->shownEntry());
        QVERIFY(shown);
        QCOMPARE(shown->text(), QStringLiteral("Maria Souza (Dono)"));
        QVERIFY(button("authorizationSubmit")->isVisible());
        QVERIFY(Screenshot::save(*_host, QStringLiteral("authorization_dialog_accounts")));
        // The dialog stays open while the theme changes, so the picture shows existing widgets
        // restyled. The queued events are run first so that the new style is applied before it is
        // taken.
        applyApplicationTheme(buildDarkTheme(QColor(0xFF, 0x7A, 0x00)));
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(*_host, QStringLiteral("authorization_dialog_accounts_dark")));
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));

        QTest::mouseClick(button("authorizationSubmit"), Qt::LeftButton);
        QCOMPARE(dialog()->errorText(), QStringLiteral("Digite a senha."));
        // The index starts at 0, so 1 is Joao Lima with id 7. The selection moves and the message
        // goes, and the count of 0 below shows the message came from the dialog and not from a
        // refused request.
        picker->pick(1);
        QCOMPARE(dialog()->selected()->id, 7);
        QCOMPARE(dialog()->errorText(), QString());
        QCOMPARE(backend().requestCount(verifyPath), 0);

        password()->setText(QStringLiteral("errada"));
        QTest::mouseClick(button("authorizationSubmit"), Qt::LeftButton);
        // Checked straight after the click, without running the event loop, so the dialog has to
        // block itself within the click handler. Otherwise a second click could send the password
        // twice.
        QVERIFY(dialog()->isSubmitting());
        QVERIFY(!button("authorizationCancel")->isEnabled());
        // The dialog shows its own wording: the server said "Senha incorreta", the label says
        // "Senha inválida."
        QTRY_COMPARE(dialog()->errorText(), QStringLiteral("Senha inválida."));
        QVERIFY(!dialog()->isSubmitting());
        QVERIFY(button("authorizationCancel")->isEnabled());
        QVERIFY(password()->isEnabled());
        // The refused password stays in the field, so the user can correct it instead of typing it
        // anew.
        QCOMPARE(password()->text(), QStringLiteral("errada"));
        auto* error = dialog()->findChild<QLabel*>(QStringLiteral("authorizationError"));
        QVERIFY(error->isVisible());
        QVERIFY(!result.done());
        QVERIFY(Screenshot::save(*_host, QStringLiteral("authorization_dialog_invalid_password")));

        password()->setText(QStringLiteral("certa"));
        QTest::mouseClick(button("authorizationSubmit"), Qt::LeftButton);
        QTRY_VERIFY(result.done());
        // The refused log entry does not undo the authorisation.
        QCOMPARE(result.result(), true);
        QTRY_VERIFY(!dialog());
        // The list has one entry for each password sent. Index 1 is the accepted one and must
        // carry the type and id of the account picked earlier, which shows that the refusal did
        // not reset the choice to the first account.
        const QList<RecordedRequest> verifies = backend().requestsTo(verifyPath);
        QCOMPARE(verifies.size(), 2);
        QCOMPARE(verifies.at(1).json(),
                 Json::parse("{\"type\": \"employee\", \"id\": 7, \"password\": \"certa\"}"));
        const QList<RecordedRequest> logs = backend().requestsTo(logPath);
        QCOMPARE(logs.size(), 1);
        const Json logged = logs.first().json();
        // A missing key yields the default, an empty text or 0, and so fails the compare instead
        // of throwing.
        QCOMPARE(logged.value("action_key", std::string()), std::string("cancel_items"));
        QCOMPARE(logged.value("authorizer_id", 0), 7);
    }

    // While the password is checked nothing can be pressed; an answer for a dialog that was
    // closed meanwhile is dropped.
    void answersOfAClosedDialogAreIgnored() {
        wire(QStringLiteral("vendor_employee"));
        // Holding the list answer keeps the dialog in its loading state until releaseHeld(), so it
        // can be closed with the request still open.
        backend().respond("GET", authorizedForPath,
                          ScriptedResponse::json(200, twoAccounts()).held());
        auto result = startAuthorize();
        QTRY_VERIFY(dialog());
        QVERIFY(backend().waitForHeld(1));
        // The QPointer turns null when the dialog is destroyed, which lets the case wait for the
        // real deletion. A plain pointer would dangle.
        QPointer<AuthorizationDialog> first = dialog();
        QVERIFY(first->isLoading());
        _navigator->closeView(first);
        QTRY_VERIFY(result.done());
        QCOMPARE(result.result(), false);
        // Delivers pending deleteLater() deletions now. The dialog must be gone before the answer
        // is released, or the case would not cover an answer that arrives for a destroyed object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!first);
        backend().releaseHeld();
        QTRY_COMPARE(_wiring->client().requestsRunning(), 0);
        QVERIFY(_wiring->settle());

        backend().respond("GET", authorizedForPath, ScriptedResponse::json(200, twoAccounts()));
        backend().respond("POST", verifyPath,
                          ScriptedResponse::json(200, Json::parse("{\"type\": \"vendor\", "
                                                                  "\"id\": 1}"))
                              .held());
        auto second = startAuthorize();
        QVERIFY(waitForLoadedDialog());
        // Two spaces count as a password: the request goes out, as waitForHeld(1) shows. Only an
        // empty field is turned down locally, so the text is not trimmed before that check.
        password()->setText(QStringLiteral("  "));
        QTest::mouseClick(button("authorizationSubmit"), Qt::LeftButton);
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(!button("authorizationCancel")->isEnabled());
        QVERIFY(!button("authorizationSubmit")->isEnabled());
        QVERIFY(!password()->isEnabled());
        QTest::mouseClick(button("authorizationCancel"), Qt::LeftButton);
        QVERIFY(dialog());
        // Disabled buttons stop the user but not the navigator. Closing from code still ends the
        // task with false, although the held answer is a 200.
        _navigator->closeView(dialog());
        QTRY_VERIFY(second.done());
        QCOMPARE(second.result(), false);
        backend().releaseHeld();
        QTRY_COMPARE(_wiring->client().requestsRunning(), 0);
        QVERIFY(_wiring->settle());
        // The late 200 is a valid verification, yet it must not log an authorisation for an action
        // that already returned false.
        QCOMPARE(backend().requestCount(logPath), 0);
    }

    // The owner edits and saves; unticking the first row hides its refinement, whose value is
    // still sent; the older single reprint key ticks both reprint rows and is never sent back.
    void theOwnerSavesWhatTheChecklistHolds() {
        wire(QStringLiteral("vendor"));
        backend().respond(
            "GET", settingsPath,
            ScriptedResponse::json(200, settingsAnswer("{\"cancel_items\": true, "
                                                       "\"cancel_items_unconfirmed\": true, "
                                                       "\"reprint_tickets\": true}")));
        // The first save is accepted and the second refused, in that order, so both outcomes run
        // on the same edited screen.
        backend().respondSequence("POST", settingsPath,
                                  {ScriptedResponse::json(200, Json::object()),
                                   ScriptedResponse::json(403, Json::object())});
        _navigator->toNamed(RouteHelper::accessControl);
        QTRY_VERIFY(screen() && !screen()->isLoading());
        AccessControlChecklist* list = screen()->checklist();
        QVERIFY(list && !list->isReadOnly());
        QVERIFY(screen()->findChild<QLabel*>(QStringLiteral("accessControlReadOnlyBanner")) ==
                nullptr);
        QCOMPARE(screen()->findChild<QLabel*>(QStringLiteral("accessControlNote"))->text(),
                 QStringLiteral("Em quais dessas ações suas credenciais podem ser usadas pra "
                                "autorizar outra pessoa."));
        // The answer holds only "reprint_tickets", and both newer rows are ticked from it.
        QVERIFY(list->checkBox(AccessControlFlag::reprintConferencia)->isChecked());
        QVERIFY(list->checkBox(AccessControlFlag::reprintComanda)->isChecked());
        QVERIFY(!list->row(AccessControlFlag::cancelItemsUnconfirmed)->isHidden());
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(*_host, QStringLiteral("access_control_owner")));

        QWidget* first = list->row(AccessControlFlag::cancelItems);
        // Clicks the row 5 pixels from its right edge and not the box, so the whole row has to
        // toggle. The answer had ticked "cancel_items", so one click clears it.
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 5, 10));
        QVERIFY(!list->checkBox(AccessControlFlag::cancelItems)->isChecked());
        QVERIFY(list->row(AccessControlFlag::cancelItemsUnconfirmed)->isHidden());
        QTest::mouseClick(list->checkBox(AccessControlFlag::groupTables), Qt::LeftButton);
        QVERIFY(screen()->editedSettings().groupTables());

        QTest::mouseClick(screen()->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(snackbars(), QStringList{"Configuração salva. (ok)"});
        const Json sent = backend().requestsTo(settingsPath).last().json();
        // Comparing text fixes the order of the keys as well as their values.
        // "cancel_items_unconfirmed" is still true though its row is hidden, "reopen_table" and
        // "transfer_order" were absent from the answer and go out as false, and "reprint_tickets"
        // does not appear.
        QCOMPARE(json::toText(sent),
                 QStringLiteral("{\"cancel_items\":false,\"cancel_items_unconfirmed\":true,"
                                "\"reopen_table\":false,\"reprint_conferencia\":true,"
                                "\"reprint_comanda\":true,\"transfer_order\":false,"
                                "\"group_tables\":true}"));

        // A refusal keeps what was edited and says so; the button is there to try again.
        QTRY_VERIFY(screen()->saveButton()->isVisible());
        QTest::mouseClick(screen()->saveButton(), Qt::LeftButton);
        // The success message of the first save is still in the list, so this looks for the new
        // entry instead of comparing the whole list.
        QTRY_VERIFY(
            snackbars().contains(QStringLiteral("Não foi possível salvar. Tente de novo.")));
        QVERIFY(screen()->editedSettings().groupTables());
        // The same body as in the first save shows that the refusal neither reverted nor reloaded
        // anything.
        QCOMPARE(backend().requestsTo(settingsPath).last().json(), sent);
    }

    // An employee only reads: the banner, every box disabled, no save, taps change nothing.
    void anEmployeeOnlyReads() {
        wire(QStringLiteral("vendor_employee"));
        backend().respond("GET", settingsPath,
                          ScriptedResponse::json(200, settingsAnswer("{\"reopen_table\": true}")));
        _navigator->toNamed(RouteHelper::accessControl);
        QTRY_VERIFY(screen() && !screen()->isLoading());
        AccessControlChecklist* list = screen()->checklist();
        QVERIFY(list->isReadOnly());
        QVERIFY(list->findChild<QWidget*>(QStringLiteral("accessControlReadOnlyBanner")));
        // For an employee the button is not created, rather than hidden or disabled, so code that
        // uses saveButton() has to expect null.
        QVERIFY(!screen()->saveButton());
        QVERIFY(screen()->findChild<QPushButton*>(QStringLiteral("accessControlSave")) == nullptr);
        QCOMPARE(screen()->findChild<QLabel*>(QStringLiteral("accessControlNote"))->text(),
                 QStringLiteral("O restaurante configura, no seu cadastro de funcionário, quais "
                                "dessas ações suas credenciais podem autorizar pra outra pessoa."));
        for (const AccessControlFlag flag : AccessControlSettingsModel::flags())
            QVERIFY(!list->checkBox(flag)->isEnabled());
        QWidget* reopen = list->row(AccessControlFlag::reopenTable);
        // Two ways in are tried: a mouse click on a ticked row, and tapRow() called directly on an
        // unticked one. The second does not pass through a disabled widget, so the list itself has
        // to refuse the change.
        QTest::mouseClick(reopen, Qt::LeftButton, {}, QPoint(reopen->width() - 5, 10));
        list->tapRow(AccessControlFlag::cancelItems);
        QVERIFY(list->checkBox(AccessControlFlag::reopenTable)->isChecked());
        QVERIFY(!list->checkBox(AccessControlFlag::cancelItems)->isChecked());
        // Compares the whole settings, so no other switch may have moved either: just
        // "reopen_table" is on, as the server sent it.
        QCOMPARE(screen()->editedSettings(),
                 AccessControlSettingsModel().with(AccessControlFlag::reopenTable, true));
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(*_host, QStringLiteral("access_control_employee")));
    }
};

}  // namespace AccessControlScreensTest

// QTEST_MAIN creates the QApplication that the widgets need. The .moc include below it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(AccessControlScreensTest::TestAccessControlScreens)
#include "tst_access_control_screens.moc"
