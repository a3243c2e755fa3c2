/*
 * Drives the delivery fee screen by keys and clicks, with the app's own wiring behind it and the
 * double as its server. A test first calls wire(), which signs in, seeds three fees and registers
 * the feature, and then openScreen(). After that it works through helpers that find widgets by
 * object name, and reads the outcome from the widgets, the snackbars and the recorded requests.
 * Between an action and its check the pending requests must settle and the queued events must run.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "features/auth/auth_registration.h"
#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_fee/delivery_fee_backend_double.h"
#include "features/delivery_fee/delivery_fee_registration.h"
#include "features/delivery_fee/screens/delivery_fee_routes.h"
#include "features/delivery_fee/screens/delivery_fee_screen.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace DeliveryFeeScreenTest {

// The fee table's screen on its route, over the wiring against the double: the form's checks and
// saves, editing, the search the controller keeps, and deleting after the question.
class TestDeliveryFeeScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Needs the wiring while it lives, so cleanup() destroys it first.
    std::unique_ptr<HostedNavigator> _hosted;
    // The double's live table: a test changes it to make the server refuse a save or lose its
    // fees.
    std::shared_ptr<DeliveryFeeBackendDouble::State> _fees;

    // The order counts: the double and its fees are in place before anything can ask for them, and
    // the features are registered before the start objects are created. A failed QVERIFY in this
    // or another helper leaves only that helper; the calling test goes on.
    void wire() {
        // Writes answered late on a busy machine must not give up before the answer comes.
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-fees"), QStringLiteral("vendor"));
        _fees = DeliveryFeeBackendDouble::install(_wiring->backend());
        _fees->fees = Json::array({DeliveryFeeBackendDouble::fee(1, "Vila Mariana", 7),
                                   DeliveryFeeBackendDouble::fee(2, "Centro", 5),
                                   DeliveryFeeBackendDouble::fee(3, "Vila Madalena", 9.5, false)});
        // Ids 1 to 3 are taken by the seeded fees; from its default of 1 a created fee would
        // repeat an id.
        _fees->nextId = 4;
        ProgramAssets::installTexts();
        registerAuth();
        registerDeliveryFee();
        Get::createStartObjects();
        _hosted = std::make_unique<HostedNavigator>(QSize(480, 900));
        QVERIFY(_hosted->exposed());
        registerDeliveryFeeRoutes();
    }
    // Waits for the screen to be on top, then for its list to be answered, then for the queued
    // events, so that the rows are there when it returns.
    void openScreen() {
        Navigation::toNamed(RouteHelper::deliveryFee);
        QTRY_VERIFY(_hosted->top<DeliveryFeeScreen>());
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
    }
    // Null while another view is on top. The lookups below dereference it, so they may be used
    // only while the screen is open.
    DeliveryFeeScreen* screen() const { return _hosted->top<DeliveryFeeScreen>(); }
    template <class T>
    T* find(const QString& name) const {
        return screen()->findChild<T*>(name);
    }
    // The object name belongs to the field around the line edit, so the edit itself is looked up
    // as its child.
    QLineEdit* input(const QString& name) const {
        QWidget* field = find<QWidget>(name);
        return field ? field->findChild<QLineEdit*>() : nullptr;
    }
    // Sends real key presses instead of setting the text, so the field's own formatting and change
    // signals run as they do for a user. The old content is selected and deleted first.
    void type(const QString& name, const QString& text) {
        QLineEdit* edit = input(name);
        QVERIFY2(edit, qPrintable(name));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        EventLoop::runQueued();
    }
    void tap(const QString& name) {
        auto* button = find<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EventLoop::runQueued();
    }
    // Settling lets the save and the reload after it finish. When the form's own check stops the
    // save, there is simply nothing to wait for.
    void submit() {
        tap(QStringLiteral("deliveryFeeSubmit"));
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
    }
    // Counts up from deliveryFeeRow_0 and stops at the first index without a widget, so the row
    // names must have no gaps. A row's first label is the neighbourhood, its second the fee.
    QStringList rows() const {
        QStringList out;
        for (int i = 0; auto* row = find<QWidget>(QStringLiteral("deliveryFeeRow_%1").arg(i)); ++i)
            out << row->findChildren<QLabel*>().first()->text();
        return out;
    }
    // Empty when nothing has been shown yet, so a comparison fails cleanly instead of reading from
    // an empty list.
    QString lastSnackbar() const {
        return _wiring->snackbars().custom.isEmpty() ? QString()
                                                     : _wiring->snackbars().custom.last().message;
    }
    QString title() const { return find<QLabel>(QStringLiteral("deliveryFeeFormTitle"))->text(); }
    QString buttonText() const {
        return find<CustomButtonWidget>(QStringLiteral("deliveryFeeSubmit"))->label();
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    // Qt Test calls this after each test, and screenshots() also calls it itself, hence the check
    // for an absent wiring. Requests settle first, while the screen that may be waiting for them
    // still exists.
    void cleanup() {
        if (_wiring) _wiring->settle();
        _hosted.reset();
        _wiring.reset();
    }

    // Walks one form through its checks in order, a blank name, then a missing value, and on to a
    // save and a refusal.
    void theFormChecksThenSaves() {
        wire();
        openScreen();
        QCOMPARE(rows(), (QStringList{"Vila Mariana", "Centro", "Vila Madalena"}));
        QCOMPARE(title(), QStringLiteral("Nova taxa"));
        QCOMPARE(buttonText(), QStringLiteral("Enviar"));
        // Spaces alone count as no name. The value is empty too, yet only the name is reported,
        // since it is checked first.
        type(QStringLiteral("deliveryFeeNeighborhood"), QStringLiteral("   "));
        submit();
        QCOMPARE(lastSnackbar(), QStringLiteral("Informe o nome do bairro."));
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        type(QStringLiteral("deliveryFeeNeighborhood"), QStringLiteral(" Lapa "));
        submit();
        QCOMPARE(lastSnackbar(), QStringLiteral("Informe um valor de taxa válido."));
        // Digits fill the field from the cents up, so "000" shows as "0,00". A fee of zero is
        // valid; an empty field is not.
        type(QStringLiteral("deliveryFeeValue"), QStringLiteral("000"));
        QCOMPARE(input(QStringLiteral("deliveryFeeValue"))->text(), QStringLiteral("0,00"));
        submit();
        QCOMPARE(lastSnackbar(), QStringLiteral("Taxa de entrega adicionada com sucesso."));
        QByteArray created;
        // The reload of the list goes to the same address after the POST, so the last request
        // there is not the one wanted.
        for (const RecordedRequest& r :
             _wiring->backend().requestsTo(AppConstants::deliveryFeesUri))
            if (r.method == "POST") created = r.body;
        // The name typed as " Lapa " is sent without its spaces.
        QCOMPARE(created,
                 QByteArray(R"({"neighborhood":"Lapa","delivery_fee":0.0,"status":true})"));
        QCOMPARE(input(QStringLiteral("deliveryFeeNeighborhood"))->text(), QString());
        // The three seeded fees and the new one, read from the reloaded list.
        QCOMPARE(rows().size(), 4);
        // A refusal shows the server's text as it comes and keeps the form.
        _fees->refuseSave = 422;
        _fees->refusalBody =
            Json{{"errors", {{"neighborhood", Json::array({"O bairro já existe."})}}}};
        type(QStringLiteral("deliveryFeeNeighborhood"), QStringLiteral("Centro"));
        type(QStringLiteral("deliveryFeeValue"), QStringLiteral("500"));
        submit();
        QCOMPARE(lastSnackbar(), QStringLiteral("O bairro já existe."));
        // The typed name and value must survive, so the user can correct them and send again.
        QCOMPARE(input(QStringLiteral("deliveryFeeNeighborhood"))->text(),
                 QStringLiteral("Centro"));
        QCOMPARE(input(QStringLiteral("deliveryFeeValue"))->text(), QStringLiteral("5,00"));
    }

    // Covers both ways out of editing: saving, and giving up with the clear button.
    void editingAFee() {
        wire();
        openScreen();
        tap(QStringLiteral("deliveryFeeEdit_0"));
        QCOMPARE(title(), QStringLiteral("Editando taxa"));
        QCOMPARE(buttonText(), QStringLiteral("Salvar"));
        QCOMPARE(input(QStringLiteral("deliveryFeeNeighborhood"))->text(),
                 QStringLiteral("Vila Mariana"));
        QCOMPARE(input(QStringLiteral("deliveryFeeValue"))->text(), QStringLiteral("7,00"));
        QCOMPARE(screen()->editingId(), std::optional<qint64>(1));
        // Typed as cents: "850" becomes 8,50 in the field and 8.5 in the request.
        type(QStringLiteral("deliveryFeeValue"), QStringLiteral("850"));
        submit();
        QCOMPARE(lastSnackbar(), QStringLiteral("Taxa de entrega atualizada com sucesso."));
        // The body carries no status, so saving from the form cannot switch a fee on or off.
        QCOMPARE(_wiring->backend().requestsTo(AppConstants::deliveryFeeUri(1)).last().body,
                 QByteArray(R"({"neighborhood":"Vila Mariana","delivery_fee":8.5})"));
        QCOMPARE(title(), QStringLiteral("Nova taxa"));
        QCOMPARE(buttonText(), QStringLiteral("Enviar"));
        QVERIFY(!screen()->editingId());
        // The second label is the fee. The list writes it with a point, while the input uses a
        // comma.
        QVERIFY(find<QWidget>(QStringLiteral("deliveryFeeRow_0"))
                    ->findChildren<QLabel*>()
                    .at(1)
                    ->text() == QStringLiteral("R$ 8.50"));
        // "Limpar" leaves editing.
        tap(QStringLiteral("deliveryFeeEdit_1"));
        tap(QStringLiteral("deliveryFeeClear"));
        QCOMPARE(title(), QStringLiteral("Nova taxa"));
        QCOMPARE(input(QStringLiteral("deliveryFeeValue"))->text(), QString());
    }

    // The search text belongs to the controller and not to the input. A reopened screen therefore
    // shows an empty input above a list that is still filtered.
    void theSearchOutlivesTheScreen() {
        wire();
        openScreen();
        // Matches fees 1 and 3 whatever their case.
        type(QStringLiteral("deliveryFeeSearch"), QStringLiteral("vila"));
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
        QCOMPARE(rows(), (QStringList{"Vila Mariana", "Vila Madalena"}));
        Navigation::back();
        // The old screen must be gone before the route is opened again, or the next wait could be
        // met by it.
        QTRY_VERIFY(!_hosted->top<DeliveryFeeScreen>());
        Navigation::toNamed(RouteHelper::deliveryFee);
        QTRY_VERIFY(_hosted->top<DeliveryFeeScreen>());
        // The list of the last search at once, reloaded with it, the input empty.
        QCOMPARE(rows(), (QStringList{"Vila Mariana", "Vila Madalena"}));
        QCOMPARE(input(QStringLiteral("deliveryFeeSearch"))->text(), QString());
        QVERIFY(_wiring->settle());
        // The reload on reopening repeats the kept search.
        QCOMPARE(_wiring->backend().requestsTo(AppConstants::deliveryFeesUri).last().query,
                 QStringLiteral("search=vila"));
        // The input is already empty, so clearing it would change nothing and the filter would
        // stay. Typing a letter and deleting it makes a real change to empty text, and the full
        // list returns.
        QLineEdit* search = input(QStringLiteral("deliveryFeeSearch"));
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("x"));
        QTest::keyClick(search, Qt::Key_Backspace);
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
        QCOMPARE(rows().size(), 3);
    }

    void deletingAsksFirst() {
        wire();
        openScreen();
        tap(QStringLiteral("deliveryFeeDelete_1"));
        // The dialog is not part of the screen, so its button is looked up from the host and not
        // with find().
        QTRY_VERIFY(
            _hosted->host().findChild<QAbstractButton*>(QStringLiteral("dialogRightButton")));
        bool asked = false;
        // The question has to name the fee, so that a wrong row would be noticed before it is
        // deleted.
        for (QLabel* l : _hosted->topView()->findChildren<QLabel*>())
            asked |= l->text() == QStringLiteral("Deseja excluir a taxa de \"Centro\"?");
        QVERIFY(asked);
        auto* yes =
            _hosted->host().findChild<QAbstractButton*>(QStringLiteral("dialogRightButton"));
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        QVERIFY(_wiring->settle());
        QTRY_COMPARE(lastSnackbar(), QStringLiteral("Taxa de entrega excluída."));
        QTRY_COMPARE(rows(), (QStringList{"Vila Mariana", "Vila Madalena"}));
        // A fee gone from the server meanwhile cannot be deleted.
        _fees->fees = Json::array();
        tap(QStringLiteral("deliveryFeeDelete_0"));
        // The old pointer belongs to the dialog already answered. It is cleared, and the wait
        // looks again until the second dialog has its button.
        yes = nullptr;
        QTRY_VERIFY((yes = _hosted->host().findChild<QAbstractButton*>(
                         QStringLiteral("dialogRightButton"))));
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        QVERIFY(_wiring->settle());
        QTRY_COMPARE(lastSnackbar(), QStringLiteral("Não foi possível excluir a taxa."));
    }

    // Saves the list, the editing form and the empty result in both themes. Each round wires
    // everything anew, so nothing from the light pass shows in the dark one.
    void screenshots() {
        for (const bool dark : {false, true}) {
            wire();
            // Set before the screen opens, so the screen is built with these colours.
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            openScreen();
            // Gives the window a moment to paint before it is captured.
            QTest::qWait(30);
            QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("delivery_fee_list_") + mode));
            tap(QStringLiteral("deliveryFeeEdit_1"));
            QTest::qWait(30);
            QVERIFY(
                Screenshot::save(_hosted->host(), QStringLiteral("delivery_fee_editing_") + mode));
            // Matches none of the seeded fees, which brings up the notice for an empty list.
            type(QStringLiteral("deliveryFeeSearch"), QStringLiteral("nada"));
            QVERIFY(_wiring->settle());
            EventLoop::runQueued();
            QVERIFY(find<QLabel>(QStringLiteral("deliveryFeeEmpty")));
            QTest::qWait(30);
            QVERIFY(
                Screenshot::save(_hosted->host(), QStringLiteral("delivery_fee_empty_") + mode));
            cleanup();
        }
        // The theme is global to the application, so the light one from initTestCase() is put
        // back.
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
};

}  // namespace DeliveryFeeScreenTest

// Widgets need a full GUI application, unlike the tests that run without one.
QTEST_MAIN(DeliveryFeeScreenTest::TestDeliveryFeeScreen)
#include "tst_delivery_fee_screen.moc"
