/*
 * Drives the fiscal settings screen through real widgets inside a hosted navigator and checks both
 * what the widgets show and what the controller's settings hold. A test builds a fixture, waits
 * for the scripted API to be ready, prepares settings or answers, opens the screen and waits for
 * it to be on top before looking up widgets by object name. The controller belongs to the fixture
 * and not to the screen, so values set before opening are the ones first shown, and the same
 * controller serves a screen that is closed and opened again. Effects that arrive through the
 * event loop are polled with the QTRY macros, immediate ones are checked directly.
 */
#include <QtTest>

#include <qtestspontaneevent.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include "common/widgets/view_only_badge_widget.h"
#include "common/widgets/wheel_focus_guard.h"
#include "features/fiscal/fiscal_test_support.h"
#include "features/fiscal/screens/fiscal_screen.h"
#include "features/fiscal/screens/fiscal_screen_controls.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"

namespace FiscalSettingsScreenTest {

using namespace FiscalTestSupport;
using FiscalScreenControls::StepperField;

namespace {

// Owns what one test needs. Members are destroyed in reverse order, so the navigator goes before
// the controller whose raw pointer its screen was given; keep fiscal declared above nav. The
// constructor body may already use fiscal because members are built before it runs.
struct ScreenFixture {
    explicit ScreenFixture(bool employee = false, QSize size = QSize(760, 900)) : nav(size) {
        deps.fiscal = fiscal.controller.get();
        // Captures the flag by value, so copies of deps do not depend on the constructor's
        // parameter, which is gone once construction ends.
        deps.isEmployee = [employee] { return employee; };
    }
    void open() {
        // The builder gets its own copy of deps and builds a new screen from it. This lets a test
        // call open() again after the screen has closed.
        FiscalScreenDeps d = deps;
        nav.navigator().showView(ViewKind::page, [d] { return new FiscalScreen(d); });
    }
    // Is falsy while no FiscalScreen is on top, so the tests poll it both to wait for the screen
    // to open and to wait for it to close.
    FiscalScreen* screen() const { return nav.top<FiscalScreen>(); }
    template <class T>
    T* find(const char* name) const {
        // Dereferences screen() unchecked, so call it only once the screen is known to be up. The
        // result is null when no descendant matches both the name and the type, which some tests
        // use to prove a widget absent.
        return screen()->findChild<T*>(QLatin1String(name));
    }
    FiscalController& c() const { return *fiscal.controller; }

    FiscalFixture fiscal;
    HostedNavigator nav;
    FiscalScreenDeps deps;
};

}  // namespace

class TestFiscalSettingsScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(false); }
    // QtTest runs this after each data row as well as after each plain test, so a dark row does
    // not leave its theme to the next one.
    void cleanup() { TestTheme::apply(false); }

    void ownerAndEmployeeViews_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("employee");
        QTest::newRow("owner, light") << false << false;
        QTest::newRow("owner, dark") << true << false;
        QTest::newRow("employee, light") << false << true;
        QTest::newRow("employee, dark") << true << true;
    }
    void ownerAndEmployeeViews() {
        QFETCH(bool, dark);
        QFETCH(bool, employee);
        TestTheme::apply(dark);
        ScreenFixture f(employee);
        QVERIFY(f.fiscal.api.ready());
        // The answer has to be scripted before save() is awaited, because the save gets its reply
        // from the API double.
        f.fiscal.answerSave(200);
        f.c().setCsc(QStringLiteral("segredo-do-csc"));
        f.c().setIdCsc(QStringLiteral("000001"));
        f.c().setSerieNfce(1);
        f.c().addAuthorizedDocument(QStringLiteral("123.456.789-01"));
        // Saving before the screen opens means it starts from stored values, so the stepper click
        // in the employee branch is the one change that branch has to save.
        awaitTask(f.c().save());
        f.open();
        QTRY_VERIFY(f.screen());
        auto* csc = f.find<QLineEdit>("fiscalCsc");
        QVERIFY(Screenshot::saveAtRest(
            *f.screen(), QStringLiteral("fiscal_settings_%1_%2")
                             .arg(employee ? "employee" : "owner", dark ? "dark" : "light")));
        // The whole scrolling column, every section below the fold included and opened.
        for (const char* name : {"authorizedSection", "posSection"}) {
            // The sections start closed and their contents are hidden until the header is clicked.
            // The full-height screenshot below needs them open, so this loop must come before it.
            auto* closed = f.find<FiscalScreenControls::ExpandableSection>(name);
            QVERIFY(!closed->isOpen());
            QTest::mouseClick(closed->header(), Qt::LeftButton);
            QVERIFY(closed->isOpen());
        }
        QTRY_VERIFY(f.find<QWidget>("authorizedDocument_0")->isVisible());
        QTRY_VERIFY(f.find<QLabel>("posInstitutionsEmpty")->isVisible());
        QVERIFY(Screenshot::saveAtRest(
            *f.find<QScrollArea>("fiscalScroll")->widget(),
            QStringLiteral("fiscal_settings_%1_%2_full")
                .arg(employee ? "employee" : "owner", dark ? "dark" : "light")));
        if (employee) {
            // The employee sees a fixed mask and not a masked copy: the secret has 14 characters
            // and the mask 23, so even its length stays hidden. The asterisks are literal text,
            // which is why the echo mode is Normal here.
            QCOMPARE(csc->text(), QStringLiteral("***********************"));
            QCOMPARE(csc->text().size(), 23);
            QVERIFY(csc->isReadOnly());
            QCOMPARE(csc->echoMode(), QLineEdit::Normal);
            QVERIFY(!f.find<QWidget>("certificateUploadForm"));
            QVERIFY(f.find<QLabel>("certificateOwnerOnly"));
            QCOMPARE(f.screen()->findChildren<ViewOnlyBadgeWidget*>().size(), 2);
            for (QLineEdit* field :
                 f.find<QWidget>("dadosEmitenteForm")->findChildren<QLineEdit*>())
                QVERIFY(field->isReadOnly());
            // The rest stays editable, "Salvar" too, and a save keeps the stored CSC.
            f.find<StepperField>("serieNfce")->plus()->click();
            // The series was set to 1 above, so a single step must give 2 in the controller at
            // once, before anything is saved.
            QCOMPARE(f.c().settings().serieNfce, 2);
            QTest::mouseClick(f.find<QPushButton>("fiscalSave"), Qt::LeftButton);
            // The save finishes asynchronously, and the dirty flag going down is the sign to wait
            // for before comparing the settings and the stored copy.
            QTRY_VERIFY(!f.c().isDirty());
            // Guards against the mask being written back: if the field's asterisks were read into
            // the settings, this employee save would replace the real secret.
            QCOMPARE(f.c().settings().csc, QStringLiteral("segredo-do-csc"));
            QCOMPARE(f.fiscal.storedCopy()["serieNfce"], 2);
        } else {
            // For the owner the field holds the real value and merely hides it through the echo
            // mode, so the eye button has to change the mode and not the text.
            QCOMPARE(csc->text(), QStringLiteral("segredo-do-csc"));
            QCOMPARE(csc->echoMode(), QLineEdit::Password);
            f.find<QToolButton>("fiscalCscEye")->click();
            QCOMPARE(csc->echoMode(), QLineEdit::Normal);
            QVERIFY(f.find<QWidget>("certificateUploadForm"));
            QVERIFY(f.screen()->findChildren<ViewOnlyBadgeWidget*>().isEmpty());
        }
        QVERIFY(f.fiscal.api.settle());
    }

    // Scrolling the page over the QR Code box scrolls the page: the version stays, nothing is
    // marked unsaved, and leaving asks nothing. Once the box has the focus the wheel is its.
    void theWheelScrollsThePageOverAnUnfocusedBox() {
        // In many styles a QComboBox steps its selection on a wheel turn even without focus, so
        // the guard has to be in place before the turns are sent.
        WheelFocusGuard::install();
        // Shorter than the fixture's default height of 900, to leave the page something to scroll;
        // the scroll bar check further down depends on it.
        ScreenFixture f(false, QSize(760, 600));
        QVERIFY(f.fiscal.api.ready());
        f.fiscal.answerSave(200);
        // Starting from 3.0 makes a stray upward turn visible, since the entry before it is 2.0.
        // The save then clears the dirty flag, so a later change would show there too.
        f.c().setQrCodeVersion(QStringLiteral("3.0"));
        awaitTask(f.c().save());
        QVERIFY(!f.c().isDirty());
        f.open();
        QTRY_VERIFY(f.screen());
        auto* qr = f.find<QComboBox>("fiscalQrCode");
        auto* scroll = f.find<QScrollArea>("fiscalScroll");
        QTRY_VERIFY(qr->isVisible());
        QCOMPARE(qr->currentText(), QStringLiteral("Versão 3.0"));
        const int top = scroll->verticalScrollBar()->value();
        // Two notches down and one up try both directions and still end one notch below the start,
        // provided the page can scroll by more than one notch. An equal number each way would
        // bring the bar back to its old value.
        for (const int notches : {-1, -1, 1}) {
            // The position is mapped again for each turn because the page has moved under the box
            // since the last one, which changes its global coordinates.
            const QPoint local = qr->rect().center();
            // Qt reports an ordinary wheel notch as an angle delta of 120, negative towards the
            // user. So -1 becomes -120 and scrolls the page down.
            QWheelEvent turn(local, qr->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // QApplication::notify offers a wheel event that the target ignores to its parent
            // widgets, and that is how a turn aimed at the box can reach the scroll area.
            QSpontaneKeyEvent::setSpontaneous(&turn);
            // As the window system's own: sendEvent would mark it as the program's.
            qApp->notify(qr, &turn);
            QCOMPARE(qr->currentText(), QStringLiteral("Versão 3.0"));
        }
        QVERIFY(scroll->verticalScrollBar()->value() != top);
        // The default focus policy of a QComboBox accepts focus from the wheel. If a turn gave it
        // focus here, the next turn would count as meant for the box and change the version.
        QVERIFY(!qr->hasFocus());
        QVERIFY(!f.c().isDirty());
        QCOMPARE(f.c().settings().qrCodeVersion, QStringLiteral("3.0"));
        // Clicked into first, the box takes the wheel.
        qr->setFocus();
        QTRY_VERIFY(qr->hasFocus());
        const QPoint local = qr->rect().center();
        // The same upward notch that did nothing above now selects the previous entry. This also
        // proves that the synthetic event can change the box, so the unchanged text in the loop
        // means something.
        QWheelEvent turn(local, qr->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&turn);
        qApp->notify(qr, &turn);
        QCOMPARE(qr->currentText(), QStringLiteral("Versão 2.0"));
        QVERIFY(f.c().isDirty());
        QVERIFY(f.fiscal.api.settle());
    }

    // Typed text reaches the settings when Return is pressed or the focus leaves the field. Text
    // that is not a number is thrown away, and a value below zero becomes zero.
    void theSteppers() {
        ScreenFixture f;
        QVERIFY(f.fiscal.api.ready());
        f.c().setSerieNfce(3);
        f.open();
        QTRY_VERIFY(f.screen());
        auto* serie = f.find<StepperField>("serieNfce");
        QLineEdit* field = serie->field();
        QCOMPARE(field->text(), QStringLiteral("3"));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("abc"));
        QTest::keyClick(field, Qt::Key_Return);
        // With "abc" there is no number to take, so the field goes back to the 3 it showed before
        // and the setting is untouched.
        QCOMPARE(field->text(), QStringLiteral("3"));
        QCOMPARE(f.c().settings().serieNfce, 3);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("-5"));
        QTest::keyClick(field, Qt::Key_Return);
        // The sign is honoured and the result limited: -5 gives 0, where merely dropping the minus
        // would have given 5. The field's own text may follow a moment later, hence the polling
        // comparison after it.
        QCOMPARE(f.c().settings().serieNfce, 0);
        QTRY_COMPARE(field->text(), QStringLiteral("0"));
        // Zero is the lower end for the button too, so stepping down from it changes nothing.
        serie->minus()->click();
        QCOMPARE(f.c().settings().serieNfce, 0);
        auto* numero = f.find<StepperField>("ultimoNumeroNfe");
        numero->plus()->click();
        // Waits until the field shows the first step before clicking again, so that the second
        // click starts from a refreshed 1 and must give 2.
        QTRY_COMPARE(numero->field()->text(), QStringLiteral("1"));
        numero->plus()->click();
        QTRY_COMPARE(numero->field()->text(), QStringLiteral("2"));
        QCOMPARE(f.c().settings().ultimoNumeroNfe, 2);
        // Tapping outside reads the field too.
        numero->field()->setFocus();
        numero->field()->selectAll();
        QTest::keyClicks(numero->field(), QStringLiteral("41"));
        f.find<QLineEdit>("fiscalIdCsc")->setFocus();
        QTRY_COMPARE(f.c().settings().ultimoNumeroNfe, 41);
    }

    void leavingAsksOnlyWithUnsavedChanges() {
        ScreenFixture f;
        QVERIFY(f.fiscal.api.ready());
        f.open();
        QTRY_VERIFY(f.screen());
        QTest::mouseClick(f.find<QToolButton>("backButton"), Qt::LeftButton);
        // Nothing was edited, so the back button closes the screen without a dialog. The second
        // half of the test repeats the click with an unsaved change.
        QTRY_VERIFY(!f.screen());
        f.open();
        QTRY_VERIFY(f.screen());
        f.find<QWidget>("fiscalHomologacao")->setFocus();
        QTest::mouseClick(f.find<QWidget>("fiscalHomologacao"), Qt::LeftButton);
        QVERIFY(f.c().settings().ambienteHomologacao);
        QVERIFY(f.c().isDirty());
        QTest::mouseClick(f.find<QToolButton>("backButton"), Qt::LeftButton);
        QWidget* dialog = nullptr;
        // The dialog is looked up from the navigator's host because it is not part of the screen.
        // The assignment inside the condition both waits for it and keeps the pointer for the
        // click.
        QVERIFY(EventLoop::waitUntil(
            [&] { return (dialog = f.nav.host().findChild<QWidget*>("discardChangesDialog")); }));
        QTest::mouseClick(dialog->findChild<QPushButton*>("discardKeepEditing"), Qt::LeftButton);
        QTRY_VERIFY(f.screen());
    }

    void theCertificateAndTheBusyButtons() {
        ScreenFixture f;
        QVERIFY(f.fiscal.api.ready());
        Json data = serverSettings(QStringLiteral("1"));
        // A validity date in the server's data is not enough to count as a certificate: the screen
        // still says none is configured and does not show the year.
        data["certificateValidUntil"] = "2027-12-31";
        f.fiscal.answerSettings(200, answer(data));
        awaitTask(f.c()._syncFromServer());
        f.open();
        QTRY_VERIFY(f.screen());
        QCOMPARE(f.find<QLabel>("certificateLine")->text(),
                 QStringLiteral("Nenhum certificado configurado"));
        QVERIFY(!f.find<QLabel>("certificateDetail")->text().contains("2027"));

        // Holding the answer keeps the request in flight for as long as the test needs. An
        // immediate answer could enable the button again before the busy state was seen.
        ScriptedResponse held = ScriptedResponse::json(200, {{"message", "ok"}});
        held.hold = true;
        f.fiscal.api.backend().respond("POST", testPath, held);
        auto* test = f.find<QPushButton>("fiscalTestConnection");
        QTest::mouseClick(test, Qt::LeftButton);
        QTRY_VERIFY(!test->isEnabled());
        QCOMPARE(test->findChild<QLabel*>("buttonCaption")->text(), QStringLiteral("Testando…"));
        // The request must have reached the double before the release, otherwise there would be no
        // held answer to let go.
        QVERIFY(f.fiscal.api.backend().waitForHeld(1));
        f.fiscal.api.backend().releaseHeld();
        QTRY_VERIFY(test->isEnabled());

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("empresa.pfx")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not really a certificate");
        file.close();
        // The picker double hands back this path in place of a user's choice. The content need not
        // be a real certificate, because the upload's answer is scripted.
        f.fiscal.picker.answer = file.fileName();
        QTest::mouseClick(f.find<QPushButton>("certificatePick"), Qt::LeftButton);
        QTRY_VERIFY(f.find<QLineEdit>("certificatePassword")->isVisible());
        // The refusal is in the body: HTTP 200 with status false. The form has to come back to
        // life after it just as after an accepted upload.
        ScriptedResponse upload =
            ScriptedResponse::json(200, {{"status", false}, {"message", "x"}});
        upload.hold = true;
        f.fiscal.api.backend().respond("POST", certificatePath, upload);
        auto* password = f.find<QLineEdit>("certificatePassword");
        QTest::keyClicks(password, QStringLiteral("senha"));
        QTest::mouseClick(f.find<QPushButton>("certificateSend"), Qt::LeftButton);
        QTRY_VERIFY(!f.find<QPushButton>("certificateSend")->isEnabled());
        QVERIFY(!password->isEnabled());
        QVERIFY(!f.find<QToolButton>("certificateCancel")->isEnabled());
        QVERIFY(f.fiscal.api.backend().waitForHeld(1));
        f.fiscal.api.backend().releaseHeld();
        QTRY_VERIFY(f.find<QPushButton>("certificateSend")->isEnabled());
        // The password is cleared even though the upload was refused, so another attempt needs it
        // typed again.
        QVERIFY(password->text().isEmpty());
    }

    void theAuthorizedDocumentsList() {
        ScreenFixture f;
        QVERIFY(f.fiscal.api.ready());
        f.open();
        QTRY_VERIFY(f.screen());
        auto* entry = f.find<QLineEdit>("authorizedDocumentEntry");
        auto* add = f.find<QPushButton>("authorizedDocumentAdd");
        // Blank input is trimmed to nothing: the entry is emptied, no document is added and the
        // settings stay unmodified.
        QTest::keyClicks(entry, QStringLiteral("   "));
        add->click();
        QVERIFY(entry->text().isEmpty());
        QVERIFY(f.c().settings().cpfCnpjAutorizados.isEmpty());
        QVERIFY(!f.c().isDirty());
        // The outer spaces are trimmed while the punctuation is kept, so the stored document is
        // exactly 12.345.678/0001-99.
        QTest::keyClicks(entry, QStringLiteral(" 12.345.678/0001-99 "));
        add->click();
        QCOMPARE(f.c().settings().cpfCnpjAutorizados.size(), 1);
        QCOMPARE(f.c().settings().cpfCnpjAutorizados.first().document,
                 QStringLiteral("12.345.678/0001-99"));
        QTRY_VERIFY(f.find<QWidget>("authorizedDocument_0"));
        f.find<QWidget>("authorizedDocument_0")->findChild<QToolButton*>("removeButton")->click();
        QWidget* yes = nullptr;
        // The remove button only asks. The document leaves the list after the dialog's right
        // button is clicked, and the empty notice then returns.
        QVERIFY(EventLoop::waitUntil(
            [&] { return (yes = f.nav.host().findChild<QWidget*>("dialogRightButton")); }));
        QCOMPARE(f.nav.host().findChild<QLabel*>("dialogDescription")->text(),
                 QStringLiteral("Deseja remover \"12.345.678/0001-99\" da lista de autorizados?"));
        QTest::mouseClick(yes, Qt::LeftButton);
        QTRY_VERIFY(f.c().settings().cpfCnpjAutorizados.isEmpty());
        QTRY_VERIFY(f.find<QLabel>("authorizedDocumentsEmpty"));
    }

    void aNarrowWindowStacksTheCscFields() {
        ScreenFixture f(false, QSize(400, 800));
        QVERIFY(f.fiscal.api.ready());
        f.open();
        QTRY_VERIFY(f.screen());
        QTRY_VERIFY(!f.find<ResponsiveFieldRow>("fiscalCscRow")->isSideBySide());
        // Resizes the host while the screen is open, so the row has to rearrange itself: stacked
        // at a width of 400, side by side at 800.
        f.nav.host().resize(800, 800);
        QTRY_VERIFY(f.find<ResponsiveFieldRow>("fiscalCscRow")->isSideBySide());
    }
};

}  // namespace FiscalSettingsScreenTest

// The test class has its Q_OBJECT macro in a .cpp file, so the generated moc source must be
// included after it for the meta-object to be compiled in.
QTEST_MAIN(FiscalSettingsScreenTest::TestFiscalSettingsScreen)
#include "tst_fiscal_settings_screen.moc"
