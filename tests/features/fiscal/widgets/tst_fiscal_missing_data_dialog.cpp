/*
 * Follows missing fiscal codes from the check that picks the products to the requests that save
 * what was filled in. The check is run alone over data rows. The dialog cases go through
 * DialogFixture, which opens the dialog in a hosted navigator over a scripted backend and keeps
 * the running coroutine in its result. A case waits for the dialog, types and clicks, and then
 * compares the coroutine's answer, the recorded requests and the shared product list, which
 * receives the saved codes. Replies have to be scripted before the register button is clicked.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "features/fiscal/domain/repositories/ncm_verification_repository.h"
#include "features/fiscal/domain/services/ncm_verification_service.h"
#include "features/fiscal/helpers/fiscal_closing_check.h"
#include "features/fiscal/models/fiscal_settings_model.h"
#include "features/fiscal/widgets/fiscal_code_field.h"
#include "features/fiscal/widgets/fiscal_missing_data_dialog.h"
#include "support/api_fixture.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace FiscalMissingDataTest {

namespace {

const QString updatePath = AppConstants::fiscalNcmBulkUpdateUri;

// An absent code and an empty one are different inputs here: nullopt leaves the field unset, while
// QString() sets it to an empty text. The check has to treat both as lacking.
Product product(qint64 id, const QString& name, std::optional<QString> ncm,
                std::optional<QString> cfop, std::optional<QString> csosn) {
    Product p;
    p.id = id;
    p.name = name;
    p.ncm = std::move(ncm);
    p.cfop = std::move(cfop);
    p.csosnCst = std::move(csosn);
    return p;
}

std::shared_ptr<TableOrderItem> line(qint64 productId, bool removed = false) {
    auto item = std::make_shared<TableOrderItem>();
    item->productId = productId;
    item->removed = removed;
    return item;
}

using Action = std::optional<FiscalMissingDataAction>;

// The dialog over the real service and client against the double, with pickers that answer
// what the case sets.
struct DialogFixture {
    // Opens the dialog without waiting for its answer, so the constructor returns while the
    // coroutine is still running. The service is built on the repository and the repository on the
    // client, which works because the members are declared in that order.
    explicit DialogFixture(QList<Product> list)
        : repository(api.client()),
          service(repository),
          nav(QSize(760, 820)),
          products(std::make_shared<QList<Product>>(std::move(list))) {
        FiscalPickers pickers;
        // The lambdas capture the fixture itself and read the answer when they run, so a case can
        // set it after the dialog is open. It also means the fixture must stay where it was built.
        // An answer left unset is returned as nullopt.
        pickers.pickNcm = [this]() -> QCoro::Task<std::optional<QString>> { co_return ncmAnswer; };
        pickers.pickCode = [this](QString title, QList<FiscalCodeOption>,
                                  std::optional<QString>) -> QCoro::Task<std::optional<QString>> {
            // The titles are recorded so that a case can check which code was asked for and how
            // often.
            askedTitles.append(title);
            co_return codeAnswer;
        };
        result = std::make_unique<StartedTask<Action>>(
            startTask(showFiscalMissingDataDialog(products, &service, pickers)));
    }
    // Looked up again at each call, as the dialog is not there at once. Cases wait for it with
    // QTRY_VERIFY before they use button() or ncm(), which go through this pointer unchecked.
    FiscalMissingDataDialog* dialog() const { return nav.top<FiscalMissingDataDialog>(); }
    QPushButton* button(const char* name) const { return dialog()->findChild<QPushButton*>(name); }
    // The index is the product's row in the list, not its id. The result is null when that row has
    // no NCM field, and cases rely on this to see that a code was not asked for.
    QLineEdit* ncm(int index) const {
        return dialog()->findChild<QLineEdit*>(QStringLiteral("missingNcm_%1").arg(index));
    }
    // The bodies come in the order in which the requests were recorded, so comparing the list also
    // checks the order of saving.
    QList<Json> bodies() {
        QList<Json> out;
        for (const RecordedRequest& r : api.backend().requestsTo(updatePath)) out.append(r.json());
        return out;
    }

    // Declaration order matters both ways: the backend comes first because the rest is built on
    // it, and result comes last so that the coroutine is destroyed before the objects it works
    // with.
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    NcmVerificationRepository repository;
    NcmVerificationService service;
    HostedNavigator nav;
    std::shared_ptr<QList<Product>> products;
    std::optional<QString> ncmAnswer;
    std::optional<QString> codeAnswer;
    QStringList askedTitles;
    std::unique_ptr<StartedTask<Action>> result;
};

}  // namespace

class TestFiscalMissingDataDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(false); }
    // The theme outlives a case, so the dark row of theDialogLooks() would otherwise colour the
    // cases after it.
    void cleanup() { TestTheme::apply(false); }

    void whetherAClosingAsks_data() {
        QTest::addColumn<bool>("controller");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("homologacao");
        QTest::addColumn<bool>("catalogue");
        QTest::addColumn<QList<qint64>>("lines");
        QTest::addColumn<QList<qint64>>("asked");  // empty: not asked
        const QList<qint64> lines{1, 2, 2, 3, 99, 4};
        // This row and the next three each differ from the row that asks by a single flag, so each
        // shows that its condition alone is enough to stop the question, although products 2 and 4
        // lack codes.
        QTest::newRow("no fiscal controller")
            << false << true << false << true << lines << QList<qint64>{};
        QTest::newRow("emission off") << true << false << false << true << lines << QList<qint64>{};
        QTest::newRow("test environment")
            << true << true << true << true << lines << QList<qint64>{};
        QTest::newRow("catalogue not loaded")
            << true << true << false << false << lines << QList<qint64>{};
        // 1 complete, 2 lacks its CFOP (twice on the order), 3 only on a removed line, 99 not in
        // the catalogue, 4 with an empty NCM.
        QTest::newRow("each lacking product once, in order")
            << true << true << false << true << lines << QList<qint64>{2, 4};
        QTest::newRow("order of first appearance")
            << true << true << false << true << QList<qint64>{4, 1, 2} << QList<qint64>{4, 2};
        QTest::newRow("nothing missing")
            << true << true << false << true << QList<qint64>{1, 99} << QList<qint64>{};
    }
    void whetherAClosingAsks() {
        QFETCH(bool, controller);
        QFETCH(bool, enabled);
        QFETCH(bool, homologacao);
        QFETCH(bool, catalogue);
        QFETCH(QList<qint64>, lines);
        QFETCH(QList<qint64>, asked);
        FiscalSettingsModel settings;
        settings.enabled = enabled;
        settings.ambienteHomologacao = homologacao;
        const QList<Product> products{product(1, "Coxinha", "19022000", "5102", "102"),
                                      product(2, "Pastel", "19022000", std::nullopt, "102"),
                                      product(3, "Suco", std::nullopt, std::nullopt, std::nullopt),
                                      product(4, "Água", QString(), "5102", "102")};
        QList<std::shared_ptr<TableOrderItem>> order;
        // Product 3 lacks all three codes, so it would appear in the result if its removed line
        // were counted.
        for (const qint64 id : lines) order.append(line(id, id == 3));
        // A null pointer, not an empty value, stands for the missing controller and for the
        // catalogue that has not been loaded.
        const std::optional<QList<Product>> listed = fiscalProductsToComplete(
            controller ? &settings : nullptr, catalogue ? &products : nullptr, order);
        QList<qint64> ids;
        if (listed)
            for (const Product& p : *listed) ids.append(*p.id);
        // When nothing lacks, the answer must be nullopt and not an empty list: an empty list
        // would have a value and fail the rows that expect no question.
        QCOMPARE(listed.has_value(), !asked.isEmpty());
        QCOMPARE(ids, asked);
    }

    void aProductLackingOnlyTheCfopNeedsNothing() {
        DialogFixture f({product(1, "Pastel", "19022000", std::nullopt, "102")});
        QVERIFY(f.api.ready());
        QTRY_VERIFY(f.dialog());
        // A field is built just for a code the product lacks. The NCM and CSOSN are already there,
        // so their fields must be absent and the CFOP stands alone.
        QVERIFY(!f.ncm(0));
        QVERIFY(!f.dialog()->findChild<FiscalCodeField*>("missingCsosn_0"));
        auto* cfop = f.dialog()->findChild<FiscalCodeField*>("missingCfop_0");
        QCOMPARE(cfop->shownText(), QStringLiteral("Selecionar CFOP (opcional)"));
        // The CFOP is optional, so registering with it blank still ends as registered. With
        // nothing filled in there is nothing to send either.
        QTest::mouseClick(f.button("missingDataRegister"), Qt::LeftButton);
        QVERIFY(f.result->wait());
        QCOMPARE(f.result->result(), Action(FiscalMissingDataAction::registered));
        QCOMPARE(f.api.backend().requestCount(updatePath), 0);
    }

    void aMissingNcmIsAskedFor() {
        DialogFixture f({product(1, "Pastel", std::nullopt, "5102", "102")});
        QVERIFY(f.api.ready());
        QTRY_VERIFY(f.dialog());
        f.ncm(0)->setFocus();
        // Spaces must count as no NCM. The refusal leaves the dialog open, sends nothing and does
        // not leave it in its saving state.
        QTest::keyClicks(f.ncm(0), QStringLiteral("   "));
        QTest::mouseClick(f.button("missingDataRegister"), Qt::LeftButton);
        QTRY_COMPARE(f.snackbars.custom.size(), 1);
        QCOMPARE(f.snackbars.custom.first().message,
                 QStringLiteral("Informe o NCM de todos os produtos listados."));
        QVERIFY(f.dialog());
        QCOMPARE(f.api.backend().requestCount(updatePath), 0);
        QVERIFY(!f.dialog()->isSaving());
        f.dialog()->findChild<QPushButton*>("missingDataCancel")->click();
        QVERIFY(f.result->wait());
        // Cancelling ends the coroutine with no action at all, which the caller can tell apart
        // from skip.
        QVERIFY(!f.result->result());
    }

    void typedAndLookedUpCodesAreSentBare() {
        DialogFixture f({product(1, "Pastel", std::nullopt, std::nullopt, "102"),
                         product(2, "Caldo", std::nullopt, "5102", "102")});
        QVERIFY(f.api.ready());
        f.api.backend().respond("POST", updatePath, ScriptedResponse::json(200, {{"ok", true}}));
        QTRY_VERIFY(f.dialog());
        f.ncm(0)->setFocus();
        QTest::keyClicks(f.ncm(0), QStringLiteral("1905a9090"));
        // The letter is dropped while typing and the eight digits are grouped four, two and two,
        // so "1905a9090" reads 1905.90.90.
        QCOMPARE(f.ncm(0)->text(), QStringLiteral("1905.90.90"));
        f.codeAnswer = QStringLiteral("5405");
        f.dialog()->findChild<FiscalCodeField*>("missingCfop_0")->button()->click();
        QTRY_COMPARE(f.dialog()->findChild<FiscalCodeField*>("missingCfop_0")->code(),
                     std::optional<QString>("5405"));
        QCOMPARE(f.askedTitles, QStringList{"CFOP"});
        // The picker answers with bare digits. The field has to show them with the same dots as
        // typed ones.
        f.ncmAnswer = QStringLiteral("22029900");
        f.dialog()->findChild<QToolButton*>("missingNcmLookup_1")->click();
        QTRY_COMPARE(f.ncm(1)->text(), QStringLiteral("2202.99.00"));
        QTest::mouseClick(f.button("missingDataRegister"), Qt::LeftButton);
        QVERIFY(f.result->wait());
        QCOMPARE(f.result->result(), Action(FiscalMissingDataAction::registered));
        // One request goes out per product, in list order, with the dots removed. A body names
        // just the codes that were filled in: product 2 already had its CFOP, so its body has
        // none.
        QCOMPARE(f.bodies(),
                 (QList<Json>{Json::parse(R"({"product_ids":[1],"ncm":"19059090","cfop":"5405"})"),
                              Json::parse(R"({"product_ids":[2],"ncm":"22029900"})")}));
        // The list is shared with the dialog, so the codes saved on the server must also be in the
        // caller's products, again without dots.
        QCOMPARE(f.products->at(0).ncm, std::optional<QString>("19059090"));
        QCOMPARE(f.products->at(0).cfop, std::optional<QString>("5405"));
    }

    void goingOnWithoutTheDocumentSavesNothing() {
        DialogFixture f({product(1, "Pastel", std::nullopt, "5102", "102")});
        QVERIFY(f.api.ready());
        QTRY_VERIFY(f.dialog());
        f.ncm(0)->setFocus();
        QTest::keyClicks(f.ncm(0), QStringLiteral("19059090"));
        QTest::mouseClick(f.button("missingDataSkip"), Qt::LeftButton);
        QVERIFY(f.result->wait());
        QCOMPARE(f.result->result(), Action(FiscalMissingDataAction::skip));
        // A request sent by mistake would arrive later, so the event loop runs for a moment before
        // the count is read. Without the wait a late request could go unnoticed.
        QTest::qWait(50);
        QCOMPARE(f.api.backend().requestCount(updatePath), 0);
        QVERIFY(!f.products->at(0).ncm);
    }

    void aFailedSaveStopsAndNamesTheProduct() {
        DialogFixture f({product(1, "Pastel", std::nullopt, "5102", "102"),
                         product(2, "Caldo de cana", std::nullopt, "5102", "102"),
                         product(3, "Suco", std::nullopt, "5102", "102")});
        QVERIFY(f.api.ready());
        // The first product is saved and the second refused. The delay of 200 ms on the refusal
        // keeps the save running long enough for the checks on the disabled controls below.
        f.api.backend().respondSequence(
            "POST", updatePath,
            {ScriptedResponse::json(200, {{"ok", true}}),
             ScriptedResponse::json(500, {{"message", "falhou"}}).delayed(200),
             ScriptedResponse::json(200, {{"ok", true}})});
        QTRY_VERIFY(f.dialog());
        for (int i = 0; i < 3; ++i) {
            f.ncm(i)->setFocus();
            // The row number is the last digit, giving 12345670, 12345671 and 12345672, so a code
            // stored on the wrong product would show.
            QTest::keyClicks(f.ncm(i), QStringLiteral("1234567%1").arg(i));
        }
        QTest::mouseClick(f.button("missingDataRegister"), Qt::LeftButton);
        // Everything stands still while a save runs.
        QTRY_VERIFY(f.api.backend().requestCount(updatePath) == 2);
        QVERIFY(f.dialog()->isSaving());
        QVERIFY(!f.button("missingDataCancel")->isEnabled());
        QVERIFY(!f.ncm(1)->isEnabled());
        QVERIFY(f.dialog()->findChild<QWidget*>("missingDataSpinner")->isVisible());
        QTRY_VERIFY(!f.dialog()->isSaving());
        // Still two requests: the third product must not be sent once the second has failed.
        QCOMPARE(f.api.backend().requestCount(updatePath), 2);
        const QString failed =
            QStringLiteral("Não foi possível salvar os dados fiscais de \"Caldo de cana\".");
        QCOMPARE(f.snackbars.custom.last().message, failed);
        QCOMPARE(f.products->at(0).ncm, std::optional<QString>("12345670"));
        // A code reaches the shared list after the server has accepted it, so the refused product
        // still has none.
        QVERIFY(!f.products->at(1).ncm);
        // The saved product's field is gone; the others keep what was typed.
        QVERIFY(!f.ncm(0));
        QCOMPARE(f.ncm(2)->text(), QStringLiteral("1234.56.72"));
        QTest::mouseClick(f.button("missingDataRegister"), Qt::LeftButton);
        QVERIFY(f.result->wait());
        QCOMPARE(f.result->result(), Action(FiscalMissingDataAction::registered));
        const QList<Json> bodies = f.bodies();
        // Two requests from the first attempt and two from the second. The retry starts at product
        // 2, as product 1 is already saved and must not be sent again.
        QCOMPARE(bodies.size(), 4);
        QCOMPARE(bodies[2]["product_ids"], Json::parse("[2]"));
        QCOMPARE(bodies[3]["product_ids"], Json::parse("[3]"));
    }

    void theDialogLooks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theDialogLooks() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        // The first product lacks all three codes and the second just its CSOSN, so one picture
        // covers a full row and a short one.
        DialogFixture f({product(1, "Pastel de carne", std::nullopt, std::nullopt, std::nullopt),
                         product(2, "Caldo de cana 500 ml", "22029900", "5102", std::nullopt)});
        QVERIFY(f.api.ready());
        QTRY_VERIFY(f.dialog());
        f.ncm(0)->setText(QStringLiteral("1902.20.00"));
        QVERIFY(Screenshot::saveAtRest(
            f.nav.host(), QStringLiteral("fiscal_missing_data_") + (dark ? "dark" : "light")));
        QCOMPARE(f.dialog()->findChild<QLabel*>("missingDataTitle")->text(),
                 QStringLiteral("Nota fiscal não vai ser emitida agora"));
        // Cancelling lets the coroutine finish while the fixture it works with is still alive.
        f.dialog()->findChild<QPushButton*>("missingDataCancel")->click();
        QVERIFY(f.result->wait());
    }
};

}  // namespace FiscalMissingDataTest

QTEST_MAIN(FiscalMissingDataTest::TestFiscalMissingDataDialog)
#include "tst_fiscal_missing_data_dialog.moc"
