/*
 * Tests the issuer data form from the inside out: the tax number mask, the address lookup by
 * postal code, and the page that holds the form and saves it. What is typed goes through the form
 * into the fiscal controller, so most tests type into a named field and compare its text with the
 * controller's settings. The lookup service is pointed at the same scripted backend as the API, so
 * answers and delays are set per path before the last digit is typed. The last tests use a
 * navigator instead of the bare form, to cover opening, refusal, saving and closing.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/view_only_badge_widget.h"
#include "features/fiscal/domain/services/cep_lookup_service.h"
#include "features/fiscal/fiscal_test_support.h"
#include "features/fiscal/helpers/issuer_masks.h"
#include "features/fiscal/screens/dados_emitente_screen.h"
#include "features/fiscal/screens/fiscal_routes.h"
#include "features/fiscal/widgets/dados_emitente_form.h"
#include "interface/issuer_data_page.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"

namespace IssuerFormTest {

using namespace FiscalTestSupport;

namespace {

// The path carries bare digits whatever the field shows: a code typed as 01310-100 is requested
// from /ws/01310100/json/.
QString cepPath(const QString& digits) {
    return QStringLiteral("/ws/") + digits + QStringLiteral("/json/");
}

// A complete answer, shared by the tests that need a successful lookup. The line break inside the
// raw string is plain whitespace to a JSON parser.
const QByteArray paulista = R"({"cep":"01310-100","logradouro":"Avenida Paulista",
    "bairro":"Bela Vista","localidade":"São Paulo","uf":"SP"})";

// The issuer form over the fixture's controller, its postal-code service aimed at the double.
struct FormFixture {
    // The time-out defaults to half a minute so that a slow machine does not fail a lookup by
    // accident; a test that wants the limit to strike passes a short one.
    explicit FormFixture(int timeoutMs = 30'000, bool readOnly = false) {
        CepLookupOptions options;
        options.baseAddress = fiscal.api.backend().baseUrl();
        options.timeoutMs = timeoutMs;
        lookup = std::make_unique<CepLookupService>(options);
        // The form borrows the controller and the lookup service, so both must exist before it is
        // built and outlive it.
        form = std::make_unique<DadosEmitenteForm>(*fiscal.controller, lookup.get(), readOnly);
        form->resize(700, 400);
        form->show();
    }
    QLineEdit* field(const char* name) const { return form->findChild<QLineEdit*>(name); }
    QComboBox* uf() const { return form->findChild<QComboBox*>("ufDropdown"); }
    // Types at the cursor without clearing the field first. To replace existing text, select it
    // beforehand, as the overlapping lookups test does.
    void type(const char* name, const QString& text) {
        QLineEdit* f = field(name);
        f->setFocus();
        QTest::keyClicks(f, text);
    }

    // The order matters: the form is destroyed first, then the lookup service, then the
    // controller, so nothing the form points at goes away before it.
    FiscalFixture fiscal;
    std::unique_ptr<CepLookupService> lookup;
    std::unique_ptr<DadosEmitenteForm> form;
};

}  // namespace

class TestIssuerForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(false); }
    void cleanup() { TestTheme::apply(false); }

    void theCpfCnpjMask_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // A separator appears only when a digit follows it, so 1234 becomes 123.4 and gains no
        // trailing punctuation.
        QTest::newRow("partial CPF") << "1234"
                                     << "123.4";
        QTest::newRow("full CPF") << "12345678901"
                                  << "123.456.789-01";
        // Up to eleven digits are grouped as 3.3.3-2. One more switches the whole text to
        // 2.3.3/4-2, so 123456789012 is regrouped from its first digit into 12.345.678/9012.
        QTest::newRow("twelfth digit turns CNPJ") << "123456789012"
                                                  << "12.345.678/9012";
        QTest::newRow("full CNPJ") << "12345678000199"
                                   << "12.345.678/0001-99";
        // Fourteen digits are the most the mask keeps. The final 5 is cut off and the rest reads
        // as a full CNPJ.
        QTest::newRow("fifteenth digit dropped") << "123456780001995"
                                                 << "12.345.678/0001-99";
        QTest::newRow("pasted CNPJ unchanged") << "12.345.678/0001-99"
                                               << "12.345.678/0001-99";
        // The mask first reduces the text to its digits, here 1234, and so gives the same result
        // as the partial CPF above.
        QTest::newRow("letters dropped") << "ab1c2d3e4"
                                         << "123.4";
        QTest::newRow("nothing") << "abc"
                                 << "";
    }
    void theCpfCnpjMask() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(IssuerMasks::formatCpfCnpj(typed), shown);
    }

    void typingMasksTheFieldAndTheSettings() {
        FormFixture f;
        QVERIFY(f.fiscal.api.ready());
        f.type("issuerCpfCnpj", QStringLiteral("1234"));
        QCOMPARE(f.field("issuerCpfCnpj")->text(), QStringLiteral("123.4"));
        // The setting takes the masked text and not the bare digits, so what is stored is the same
        // as what the field shows.
        QCOMPARE(f.fiscal.controller->settings().cpfCnpj, std::optional<QString>("123.4"));
        QVERIFY(f.fiscal.controller->isDirty());
    }

    void theLookupFillsTheAddress_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QStringList>("address");  // street, district, city, state
        QTest::addColumn<QString>("notice");
        // The address the test puts in place before the lookup. Rows that expect it back are those
        // in which the answer must change nothing.
        const QStringList before{"Rua Antiga", "Centro", "Rio de Janeiro", "RJ"};
        QTest::newRow("found") << 200 << paulista << 0
                               << QStringList{"Avenida Paulista", "Bela Vista", "São Paulo", "SP"}
                               << "";
        // An empty state is the exception among the members: the other three overwrite the old
        // address, while RJ stays selected.
        QTest::newRow("no state keeps the state")
            << 200 << QByteArray(R"({"logradouro":"Rua A","bairro":"B","localidade":"C","uf":""})")
            << 0 << QStringList{"Rua A", "B", "C", "RJ"} << "";
        // Not found arrives as HTTP 200 with a boolean flag, so it is the body and not the status
        // that leads to the notice.
        QTest::newRow("not found")
            << 200 << QByteArray(R"({"erro":true})") << 0 << before << "CEP não encontrado";
        // Only a real boolean counts as the flag. With the text "true" the answer is read as an
        // address whose members are missing, which empties street, district and city and keeps the
        // state.
        QTest::newRow("erro as text is an address")
            << 200 << QByteArray(R"({"erro":"true"})") << 0 << QStringList{"", "", "", "RJ"} << "";
        // A status other than 200 ends the lookup silently, whereas a 200 answer that cannot be
        // read, as in the rows below, shows a notice.
        QTest::newRow("not 200 is dropped") << 404 << QByteArray("{}") << 0 << before << "";
        QTest::newRow("garbage") << 200 << QByteArray("<html>") << 0 << before << "Erro";
        QTest::newRow("a member of the wrong kind")
            << 200 << QByteArray(R"({"logradouro":5})") << 0 << before << "Erro";
        // The answer would come only in an hour: the lookup's own limit ends it.
        QTest::newRow("past the time-out") << 200 << paulista << 3'600'000 << before << "Erro";
    }
    void theLookupFillsTheAddress() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        QFETCH(QStringList, address);
        QFETCH(QString, notice);
        // A limit a busy machine never reaches for an answer that comes at once; short where
        // the answer never comes.
        FormFixture f(delayMs > 0 ? 400 : 30'000);
        QVERIFY(f.fiscal.api.ready());
        FiscalController& c = *f.fiscal.controller;
        c.setEnderecoLogradouro(QStringLiteral("Rua Antiga"));
        c.setEnderecoBairro(QStringLiteral("Centro"));
        c.setEnderecoCidade(QStringLiteral("Rio de Janeiro"));
        c.setUf(QStringLiteral("RJ"));
        // The text fields take their values from the controller when the form is built and do not
        // follow later changes to it. The fixture's form is older than the address set above, so a
        // new one is needed to show it.
        f.form = std::make_unique<DadosEmitenteForm>(c, f.lookup.get(), false);
        f.form->show();
        // Has to be scripted before the typing, since the eighth digit sends the request at once.
        f.fiscal.api.backend().respond(
            "GET", cepPath("01310100"),
            ScriptedResponse::text(status, body, "application/json").delayed(delayMs));
        f.type("issuerCep", QStringLiteral("01310-100"));
        QCOMPARE(c.settings().enderecoCep, QStringLiteral("01310-100"));
        // Checked without polling: the lookup must already be running when the last key event
        // returns. The end of it is then awaited before any field is compared.
        QVERIFY(f.form->isLookingUp());
        QTRY_VERIFY(!f.form->isLookingUp());
        QCOMPARE(f.field("issuerLogradouro")->text(), address[0]);
        QCOMPARE(f.field("issuerBairro")->text(), address[1]);
        QCOMPARE(f.field("issuerCidade")->text(), address[2]);
        QCOMPARE(c.settings().enderecoLogradouro, address[0]);
        QCOMPARE(c.settings().enderecoCidade, address[2]);
        QCOMPARE(c.settings().uf, std::optional<QString>(address[3]));
        QCOMPARE(f.uf()->currentText(), address[3]);
        const QList<QString> titles = f.fiscal.snackTitles();
        // Comparing the whole list also catches a notice shown twice, or one shown where the row
        // expects silence.
        QCOMPARE(titles, notice.isEmpty() ? QList<QString>{} : QList<QString>{notice});
        // The lookup goes outside the back end's client: no sign-in header reaches the service.
        const RecordedRequest sent = f.fiscal.api.backend().requestsTo(cepPath("01310100")).first();
        QVERIFY(sent.header("authorization").isEmpty());
    }

    void onlyTheEighthDigitStartsALookup() {
        FormFixture f;
        QVERIFY(f.fiscal.api.ready());
        f.fiscal.api.backend().respond("GET", cepPath("01310100"),
                                       ScriptedResponse::text(200, paulista, "application/json"));
        // Seven digits are one short, so nothing may start yet. The single digit typed next
        // completes the code and starts the lookup.
        f.type("issuerCep", QStringLiteral("0131010"));
        QVERIFY(!f.form->isLookingUp());
        QTest::keyClicks(f.field("issuerCep"), QStringLiteral("0"));
        QVERIFY(f.form->isLookingUp());
        QTRY_VERIFY(!f.form->isLookingUp());
        QTest::keyClicks(f.field("issuerCep"), QStringLiteral("9"));
        QVERIFY(!f.form->isLookingUp());
        // A request that must not happen cannot be waited for, so the test gives a wrong one a
        // moment to arrive before counting.
        QTest::qWait(100);
        QCOMPARE(f.fiscal.api.backend().requestCount(cepPath("01310100")), 1);
        QCOMPARE(f.fiscal.api.backend().requestCount(cepPath("013101009")), 0);
        // Número and Complemento are the user's: the lookup leaves them.
        QVERIFY(f.field("issuerNumero")->text().isEmpty());
    }

    void overlappingLookupsKeepTheAnswerForTheCodeTypedLast() {
        FormFixture f;
        QVERIFY(f.fiscal.api.ready());
        // The delay of 700 ms makes the first answer arrive after the second, although it was
        // asked for first. Without it the answers could come in order and the overlap would go
        // untested.
        f.fiscal.api.backend().respond(
            "GET", cepPath("01310100"),
            ScriptedResponse::text(200, paulista, "application/json").delayed(700));
        f.fiscal.api.backend().respond(
            "GET", cepPath("20040002"),
            ScriptedResponse::text(200, R"({"logradouro":"Rua da Assembleia","bairro":"Centro",
                          "localidade":"Rio de Janeiro","uf":"RJ"})",
                                   "application/json"));
        f.type("issuerCep", QStringLiteral("01310100"));
        // With the text selected, the first key replaces the old code, so the field passes through
        // one to seven digits before the new eight start a second lookup.
        f.field("issuerCep")->selectAll();
        QTest::keyClicks(f.field("issuerCep"), QStringLiteral("20040002"));
        QTRY_COMPARE(f.field("issuerCidade")->text(), QStringLiteral("Rio de Janeiro"));
        // The busy state belongs to the latest lookup: it ends with the second answer even while
        // the first one is still on its way.
        QVERIFY(!f.form->isLookingUp());
        // The slow answer for the first code arrives later and is dropped.
        QTRY_COMPARE(f.fiscal.api.backend().requestCount(cepPath("01310100")), 1);
        // Lets the delayed answer come in before the fields are compared again. Checking earlier
        // would pass even if the late answer were able to overwrite the address.
        QVERIFY(f.fiscal.api.settle());
        QCOMPARE(f.field("issuerCidade")->text(), QStringLiteral("Rio de Janeiro"));
        QCOMPARE(f.fiscal.controller->settings().uf, std::optional<QString>("RJ"));
        QCOMPARE(f.fiscal.controller->settings().enderecoCep, QStringLiteral("20040002"));
        QVERIFY(!f.form->isLookingUp());
    }

    // The state dropdown follows the controller when settings are loaded, but an open form's text
    // fields keep what they had. The city therefore changes in the settings and stays empty on the
    // form.
    void aLoadOfTheSettingsMovesOnlyTheState() {
        FormFixture f;
        QVERIFY(f.fiscal.api.ready());
        Json data = serverSettings(QStringLiteral("1"));
        data["uf"] = "MG";
        data["enderecoCidade"] = "Belo Horizonte";
        f.fiscal.answerSettings(200, answer(data));
        awaitTask(f.fiscal.controller->_syncFromServer());
        QCOMPARE(f.fiscal.controller->settings().enderecoCidade, QStringLiteral("Belo Horizonte"));
        QTRY_COMPARE(f.uf()->currentText(), QStringLiteral("MG"));
        QVERIFY(f.field("issuerCidade")->text().isEmpty());
    }

    void theCompanyDataOpensTheIssuerPage() {
        FiscalFixture f;
        QVERIFY(f.api.ready());
        // The page is opened by route and is not handed a controller directly, so one is lent to
        // Get beforehand. The lease stays in a named variable to last until the test ends.
        Get::Lease fiscal = Get::lend<FiscalController>(*f.controller);
        HostedNavigator nav(QSize(800, 600));
        QVERIFY(nav.exposed());
        registerFiscalRoutes();
        // Looked up after the routes are registered, and through the interface type, so the caller
        // needs no knowledge of the screen behind it.
        IssuerDataPage* page = Get::tryFind<IssuerDataPage>();
        QVERIFY(page);
        // The task is started and not awaited here, because it is expected to finish when the page
        // closes. Waiting for it before the back button is clicked would block the test.
        auto opened = startTask(page->openIssuerData());
        QTRY_VERIFY(nav.top<DadosEmitenteScreen>());
        // No unsaved change: the back arrow closes it at once.
        QTest::mouseClick(nav.top<DadosEmitenteScreen>()->findChild<QToolButton*>("backButton"),
                          Qt::LeftButton);
        QVERIFY(opened.wait());
        QVERIFY(!nav.top<DadosEmitenteScreen>());
    }

    void theIssuerPage_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("employee");
        QTest::newRow("owner, light") << false << false;
        QTest::newRow("owner, dark") << true << false;
        QTest::newRow("employee, light") << false << true;
        QTest::newRow("employee, dark") << true << true;
    }
    void theIssuerPage() {
        QFETCH(bool, dark);
        QFETCH(bool, employee);
        TestTheme::apply(dark);
        FiscalFixture f;
        QVERIFY(f.api.ready());
        FiscalController& c = *f.controller;
        c.setCpfCnpj(QStringLiteral("12.345.678/0001-99"));
        c.setEnderecoCep(QStringLiteral("01310-100"));
        c.setUf(QStringLiteral("SP"));
        c.setEnderecoCidade(QStringLiteral("São Paulo"));
        c.setEnderecoLogradouro(QStringLiteral("Avenida Paulista"));
        c.setEnderecoNumero(QStringLiteral("1000"));
        c.setEnderecoBairro(QStringLiteral("Bela Vista"));
        // With emission switched on the controller insists on complete issuer data. The state
        // registration is left out on purpose, so that the owner's first save is refused.
        c.setEnabled(true);
        HostedNavigator nav(QSize(900, 640));
        QVERIFY(nav.exposed());
        FiscalScreenDeps deps;
        deps.fiscal = &c;
        deps.isEmployee = [employee] { return employee; };
        nav.navigator().showView(ViewKind::page, [deps] { return new DadosEmitenteScreen(deps); });
        QTRY_VERIFY(nav.top<DadosEmitenteScreen>());
        auto* screen = nav.top<DadosEmitenteScreen>();
        QVERIFY(Screenshot::saveAtRest(
            *screen, QStringLiteral("fiscal_issuer_%1_%2")
                         .arg(employee ? "employee" : "owner", dark ? "dark" : "light")));
        auto* save = screen->findChild<QPushButton*>("issuerSave");
        // The badge must be there for an employee and absent for an owner, so one comparison
        // covers both kinds of row.
        QCOMPARE(screen->findChild<ViewOnlyBadgeWidget*>() != nullptr, employee);
        if (employee) {
            QVERIFY(!save);
            for (QLineEdit* field : screen->findChildren<QLineEdit*>())
                QVERIFY(field->isReadOnly());
            QVERIFY(!screen->findChild<QComboBox*>("ufDropdown")->isEnabled());
            // Sends a key to the read-only field as well as checking its flag, to show that typing
            // cannot reach the controller.
            QTest::keyClicks(screen->findChild<QLineEdit*>("issuerCidade"), QStringLiteral("x"));
            QCOMPARE(c.settings().enderecoCidade, QStringLiteral("São Paulo"));
            // An employee has no save button, so save is null in these rows and the steps below
            // are for the owner alone.
            return;
        }
        // Emission on and no state registration: the controller refuses, the page stays.
        f.answerSave(200);
        QTest::mouseClick(save, Qt::LeftButton);
        // The refusal shows as exactly one notice, and the screen must still be on top so that the
        // missing value can be filled in.
        QTRY_COMPARE(f.snackTitles(), QList<QString>{"Faltam dados do emitente"});
        QVERIFY(nav.top<DadosEmitenteScreen>());
        screen->findChild<QLineEdit*>("issuerInscricaoEstadual")->setFocus();
        QTest::keyClicks(screen->findChild<QLineEdit*>("issuerInscricaoEstadual"),
                         QStringLiteral("123456"));
        QTest::mouseClick(save, Qt::LeftButton);
        // With the state registration typed, the same button now succeeds: the page closes by
        // itself and the controller has no unsaved changes left.
        QTRY_VERIFY(!nav.top<DadosEmitenteScreen>());
        QVERIFY(!c.isDirty());
        QVERIFY(f.api.settle());
    }
};

}  // namespace IssuerFormTest

// Supplies main() with a QApplication, which must exist before any of the widgets above can be
// created.
QTEST_MAIN(IssuerFormTest::TestIssuerForm)
#include "tst_issuer_form.moc"
