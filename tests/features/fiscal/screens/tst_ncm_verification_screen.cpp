/*
 * Drives the list of products with missing fiscal codes, and the step dialog that fills them in,
 * through clicks and typed keys while a scripted back end answers. ScreenFixture wires the client,
 * repository, service and controller together, opens the page in a hosted navigator and replaces
 * the code pickers with answers the test sets. The tests wait with QTRY macros, since loads and
 * updates arrive through the event loop, and then compare the widgets, the controller's selection
 * and the recorded requests. The last test leaves the fixture out and opens the lookup by its
 * named route.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "features/fiscal/controllers/ncm_verification_controller.h"
#include "features/fiscal/domain/repositories/ncm_verification_repository.h"
#include "features/fiscal/domain/services/ncm_verification_service.h"
#include "features/fiscal/screens/fiscal_routes.h"
#include "features/fiscal/screens/ncm_lookup_screen.h"
#include "features/fiscal/screens/ncm_sequential_codes_dialog.h"
#include "features/fiscal/screens/ncm_verification_screen.h"
#include "features/fiscal/widgets/fiscal_code_field.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/api_fixture.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace NcmVerificationScreenTest {

namespace {

const QString listPath = AppConstants::fiscalNcmInvalidProductsUri;
const QString updatePath = AppConstants::fiscalNcmBulkUpdateUri;

// Null and the empty string both count as missing. Product 1 lacks all three codes, 2 only the
// CSOSN and 4 only the NCM, while 3 is complete, so three of the four are pending. The tests rely
// on these numbers.
const Json products = Json::parse(R"([
    {"id": 1, "name": "Pastel de carne", "ncm": null, "cfop": null, "csosn_cst": null},
    {"id": 2, "name": "Caldo de cana", "ncm": "22029900", "cfop": "5102", "csosn_cst": ""},
    {"id": 3, "name": "Coxinha", "ncm": "19022000", "cfop": "5102", "csosn_cst": "102"},
    {"id": 4, "name": "Pastel de queijo", "ncm": "", "cfop": "5102", "csosn_cst": "102"}
])");

// Members are built in the order they are declared, so api exists before the repository that takes
// its client, and the controller before the page that refers to it. Destruction runs backwards and
// takes nav down before the controller.
struct ScreenFixture {
    ScreenFixture()
        : repository(api.client()), service(repository), controller(service), nav(QSize(720, 760)) {
        // The list's answer is scripted before the page is shown, so the load finds it whenever it
        // starts.
        api.backend().respond("GET", listPath,
                              ScriptedResponse::json(200, {{"status", true}, {"data", products}}));
        NcmVerificationScreenDeps deps;
        // The answer is read when the picker is called, not now, so a test can set it just before
        // the click. An unset optional stands for a picker closed without a choice.
        deps.pickers.pickNcm = [this]() -> QCoro::Task<std::optional<QString>> {
            co_return ncmAnswer;
        };
        // Whatever options it is offered, this picker gives back the test's answer; the code need
        // not be among them.
        deps.pickers.pickCode = [this](QString, QList<FiscalCodeOption>, std::optional<QString>)
            -> QCoro::Task<std::optional<QString>> { co_return codeAnswer; };
        // The page builder keeps the controller's address and its own copy of deps, because both
        // locals end with this constructor.
        NcmVerificationController* c = &controller;
        nav.navigator().showView(ViewKind::page,
                                 [c, deps] { return new NcmVerificationScreen(*c, deps); });
    }
    // The page stays under the step dialog: kept once it is first on top.
    NcmVerificationScreen* screen() {
        // As long as the page is not on top this stays null and the next call looks again, which
        // lets QTRY_VERIFY poll it.
        if (!_screen) _screen = nav.top<NcmVerificationScreen>();
        return _screen;
    }
    NcmSequentialCodesDialog* dialog() const { return nav.top<NcmSequentialCodesDialog>(); }
    // Null when the product has no check box, which is how the tests see that a complete product
    // cannot be chosen.
    QCheckBox* check(qint64 id) {
        return screen()->findChild<QCheckBox*>(QStringLiteral("ncmCheck_%1").arg(id));
    }
    // A missing label gives an empty string, so a comparison fails with a message instead of
    // crashing on null.
    QString state(qint64 id) {
        auto* label = screen()->findChild<QLabel*>(QStringLiteral("ncmState_%1").arg(id));
        return label ? label->text() : QString();
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    NcmVerificationRepository repository;
    NcmVerificationService service;
    NcmVerificationController controller;
    HostedNavigator nav;
    std::optional<QString> ncmAnswer;
    std::optional<QString> codeAnswer;
    // A QPointer turns null by itself when the page is deleted, so screen() then searches again
    // rather than handing out a dangling pointer.
    QPointer<NcmVerificationScreen> _screen;
};

}  // namespace

class TestNcmVerificationScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(false); }
    // Qt Test calls this after every test row, failed ones included, so the dark row cannot leave
    // its theme to the next one.
    void cleanup() { TestTheme::apply(false); }

    void theListSelectionAndSearch() {
        ScreenFixture f;
        QVERIFY(f.api.ready());
        // The page is tested first, because the conditions after it only mean something once it
        // has been built.
        QTRY_VERIFY(f.screen() && !f.controller.isLoading() && f.controller.products());
        QTRY_COMPARE(f.screen()->summaryText(),
                     QStringLiteral("3 produto(s) com NCM, CFOP ou CSOSN faltando"));
        QCOMPARE(f.state(1), QStringLiteral("Falta: NCM, CFOP, CSOSN"));
        QCOMPARE(f.state(3), QStringLiteral("OK"));
        QVERIFY(!f.check(3));
        // "Cadastrar" with nothing chosen.
        QTest::mouseClick(f.screen()->findChild<QPushButton*>("ncmRegister"), Qt::LeftButton);
        QTRY_COMPARE(f.snackbars.custom.size(), 1);
        QCOMPARE(f.snackbars.custom.first().message,
                 QStringLiteral("Selecione ao menos um produto."));

        // A search for "pastel" shows two; select-all picks them, and the hidden one stays out.
        f.controller.toggleSelect(2);
        QTest::mouseClick(f.screen()->findChild<QToolButton*>("ncmSearchButton"), Qt::LeftButton);
        QTest::keyClicks(f.screen()->findChild<QLineEdit*>("ncmSearch"), QStringLiteral("pastel"));
        QTRY_COMPARE(f.screen()->shownIds(), (QList<qint64>{1, 4}));
        // Product 2 is selected but hidden by the search. The box speaks for the shown rows 1 and
        // 4 alone, so it is still unchecked.
        QTRY_VERIFY(!f.screen()->findChild<QCheckBox*>("ncmSelectAll")->isChecked());
        QTest::mouseClick(f.screen()->findChild<QCheckBox*>("ncmSelectAll"), Qt::LeftButton);
        // The shown 1 and 4 join the hidden 2, giving {1, 2, 4}. The second click takes away just
        // the shown ones and leaves {2}.
        QTRY_COMPARE(f.controller.selected(), (QSet<qint64>{1, 2, 4}));
        QTRY_VERIFY(f.screen()->findChild<QCheckBox*>("ncmSelectAll")->isChecked());
        QTest::mouseClick(f.screen()->findChild<QCheckBox*>("ncmSelectAll"), Qt::LeftButton);
        QTRY_COMPARE(f.controller.selected(), QSet<qint64>{2});
        // A search that matches nothing.
        QTest::keyClicks(f.screen()->findChild<QLineEdit*>("ncmSearch"), QStringLiteral("xyz"));
        QTRY_VERIFY(f.screen()->shownIds().isEmpty());
        QCOMPARE(f.screen()->summaryText(),
                 QStringLiteral("Todos os produtos estão com os dados fiscais completos"));
        QTRY_VERIFY(!f.screen()->findChild<QCheckBox*>("ncmSelectAll")->isEnabled());
        // Leaving search mode clears the query.
        QTest::mouseClick(f.screen()->findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QVERIFY(!f.screen()->isSearching());
        QTRY_COMPARE(f.screen()->shownIds().size(), 4);
    }

    // Both rows run the same flow; the flag changes the theme and the names of the screenshots.
    void theStepDialogAppliesProductByProduct_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theStepDialogAppliesProductByProduct() {
        QFETCH(bool, dark);
        // The theme is set before the fixture builds any widget, so the page and the dialog are
        // created with it.
        TestTheme::apply(dark);
        ScreenFixture f;
        QVERIFY(f.api.ready());
        // Product 2 fails on the first answer and succeeds on the second. Product 4 posts later
        // and also needs a success, so the last answer has to go on serving.
        f.api.backend().respondSequence("POST", updatePath,
                                        {ScriptedResponse::json(500, {{"message", "falhou"}}),
                                         ScriptedResponse::json(200, {{"ok", true}})});
        QTRY_VERIFY(f.screen() && f.controller.products());
        f.controller.toggleSelectAll({1, 2, 4});
        QVERIFY(Screenshot::saveAtRest(
            *f.screen(), QStringLiteral("fiscal_ncm_list_") + (dark ? "dark" : "light")));
        QTest::mouseClick(f.screen()->findChild<QPushButton*>("ncmRegister"), Qt::LeftButton);
        QTRY_VERIFY(f.dialog());
        // First product: every code missing, the NCM checked first.
        QCOMPARE(f.dialog()->findChild<QLabel*>("ncmStepPosition")->text(),
                 QStringLiteral("1 de 3"));
        QVERIFY(Screenshot::saveAtRest(
            f.nav.host(), QStringLiteral("fiscal_ncm_dialog_") + (dark ? "dark" : "light")));
        auto* apply = f.dialog()->findChild<QPushButton*>("ncmStepApply");
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_COMPARE(f.snackbars.custom.last().message, QStringLiteral("Informe um NCM válido."));
        // The letters are dropped while typing, so "12ab34" leaves 1234, which is too short to get
        // a dot from the mask. Four digits already pass the NCM check, and the next click
        // therefore complains about the CFOP.
        QTest::keyClicks(f.dialog()->findChild<QLineEdit*>("ncmStepNcm"), QStringLiteral("12ab34"));
        QCOMPARE(f.dialog()->findChild<QLineEdit*>("ncmStepNcm")->text(), QStringLiteral("1234"));
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_COMPARE(f.snackbars.custom.last().message, QStringLiteral("Selecione um CFOP."));
        // "Pular" leaves it pending and selected.
        QTest::mouseClick(f.dialog()->findChild<QPushButton*>("ncmStepSkip"), Qt::LeftButton);
        QTRY_COMPARE(f.dialog()->findChild<QLabel*>("ncmStepPosition")->text(),
                     QStringLiteral("2 de 3"));
        QVERIFY(f.controller.isSelected(1));
        // Second: only the CSOSN is missing, so only its field shows.
        QVERIFY(!f.dialog()->findChild<QLineEdit*>("ncmStepNcm"));
        QVERIFY(!f.dialog()->findChild<FiscalCodeField*>("ncmStepCfop"));
        f.codeAnswer = QStringLiteral("102");
        // The click runs the replaced picker, whose answer comes back through a coroutine; hence
        // the polling for the code.
        f.dialog()->findChild<FiscalCodeField*>("ncmStepCsosn")->button()->click();
        QTRY_COMPARE(f.dialog()->findChild<FiscalCodeField*>("ncmStepCsosn")->code(),
                     std::optional<QString>("102"));
        // The button is looked up again for this step. The same pointer serves the retry below,
        // because a failed apply leaves the step in place.
        QTest::mouseClick(apply = f.dialog()->findChild<QPushButton*>("ncmStepApply"),
                          Qt::LeftButton);
        // The message names the product and leaves out the "falhou" of the answer. The position
        // stays at 2 de 3, so the user can try again without choosing the code anew.
        QTRY_COMPARE(
            f.snackbars.custom.last().message,
            QStringLiteral("Não foi possível aplicar os dados fiscais em \"Caldo de cana\"."));
        QCOMPARE(f.dialog()->findChild<QLabel*>("ncmStepPosition")->text(),
                 QStringLiteral("2 de 3"));
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_COMPARE(f.dialog()->findChild<QLabel*>("ncmStepPosition")->text(),
                     QStringLiteral("3 de 3"));
        // Only the missing code is sent, for this one product. The NCM and CFOP it already has
        // stay out of the body.
        QCOMPARE(f.api.backend().requestsTo(updatePath).last().json(),
                 Json::parse(R"({"product_ids":[2],"csosn":"102"})"));
        QTRY_COMPARE(f.state(2), QStringLiteral("OK"));
        QVERIFY(!f.check(2));
        QVERIFY(!f.controller.isSelected(2));
        QCOMPARE(f.dialog()->findChild<QPushButton*>("ncmStepApply")->text(),
                 QStringLiteral("Aplicar e concluir"));
        QCOMPARE(f.dialog()->findChild<QPushButton*>("ncmStepSkip")->text(),
                 QStringLiteral("Concluir sem aplicar"));
        // Last: the NCM from the table fills the field masked and goes bare.
        f.ncmAnswer = QStringLiteral("19022000");
        f.dialog()->findChild<QToolButton*>("ncmStepLookup")->click();
        QTRY_COMPARE(f.dialog()->findChild<QLineEdit*>("ncmStepNcm")->text(),
                     QStringLiteral("1902.20.00"));
        QTest::mouseClick(f.dialog()->findChild<QPushButton*>("ncmStepApply"), Qt::LeftButton);
        QTRY_VERIFY(!f.dialog());
        QCOMPARE(f.api.backend().requestsTo(updatePath).last().json(),
                 Json::parse(R"({"product_ids":[4],"ncm":"19022000"})"));
        // Products 2 and 4 were completed and product 1 was skipped, so one is left of the three.
        QTRY_COMPARE(f.screen()->summaryText(),
                     QStringLiteral("1 produto(s) com NCM, CFOP ou CSOSN faltando"));
        // The list is not fetched again.
        QCOMPARE(f.api.backend().requestCount(listPath), 1);
    }

    void theProductFormsPickerRouteHandsTheCodeBack() {
        HostedNavigator nav(QSize(600, 700));
        QVERIFY(nav.exposed());
        registerFiscalRoutes();
        // The task is started and not awaited here, since it ends only when the opened page
        // returns a result. With selection=true the verification route opens the lookup instead of
        // the product list.
        auto answer = startTask(Navigation::toNamedForResult(RouteHelper::ncmVerification +
                                                             QStringLiteral("?selection=true")));
        QTRY_VERIFY(nav.top<NcmLookupScreen>());
        auto* lookup = nav.top<NcmLookupScreen>();
        QTRY_VERIFY(!lookup->isLoading());
        QVERIFY(!lookup->shownCodes().isEmpty());
        // The code is copied before the row is chosen, because choosing it ends the route and the
        // page may be gone afterwards.
        const QString first = lookup->shownCodes().first();
        lookup->selectRow(0);
        QVERIFY(answer.wait());
        QCOMPARE(answer.result().toString(), first);
    }
};

}  // namespace NcmVerificationScreenTest

// Widgets need a QApplication, which this macro creates. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(NcmVerificationScreenTest::TestNcmVerificationScreen)
#include "tst_ncm_verification_screen.moc"
