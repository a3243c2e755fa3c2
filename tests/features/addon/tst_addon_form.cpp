/*
 * Exercises the add-on form as a plain object, without widgets: the texts it starts with, the
 * checks it runs on typed fields, the AddOns it builds and the request that reaches a scripted
 * backend. Raw strings go into prepare(), which gives back a Prepared holding an optional error
 * key and the built add-on, and save() takes that on to AddonController. The fixture, the
 * registrations and a small text table are set up anew for each test. A test whose save succeeds
 * scripts the list GET as well as the write, because the list is reloaded afterwards.
 */
#include <QtTest>

#include <QSignalSpy>

#include "features/addon/addon_registration.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon/helpers/addon_form.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "features/product_form/product_form_registration.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace AddonFormTest {

namespace {

const QString addonStorePath = QStringLiteral("/api/v1/vendor/addon/store");
const QString addonUpdatePath = QStringLiteral("/api/v1/vendor/addon/update");

// The name is read as UTF-8 because "Português" holds a letter outside ASCII, while the keys are
// plain ASCII.
Language language(const char* key, const char* name) {
    Language l;
    l.key = QString::fromLatin1(key);
    l.value = QString::fromUtf8(name);
    return l;
}

// Order matters here: tab labels, initial names and sent translations follow it, and the first
// language is the main one whose typed name becomes the add-on's own name.
QList<Language> twoLanguages() {
    return {language("pt-BR", "Português"), language("en", "English")};
}

// The value is optional so that a test can build a translation that exists for a locale but has no
// text.
Translation nameIn(const char* locale, std::optional<QString> value) {
    Translation t;
    t.id = 3;
    t.locale = QString::fromLatin1(locale);
    t.key = "name";
    t.value = std::move(value);
    return t;
}

// A complete record, which the tests adjust field by field. Its status of 1 matters to the update
// test, which expects that status not to be sent back.
AddOns stored() {
    AddOns a;
    a.id = 12;
    a.name = "Bacon";
    a.price = 12.5;
    a.status = 1;
    a.addonStock = 5;
    a.stockType = "limited";
    return a;
}

}  // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so recorded
// requests and snackbars start from nothing in every row.
class TestAddonForm : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

private Q_SLOTS:
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _wiring->navigator().stack = {"/addons", "sheet"};
        registerRestaurant();
        registerAddon();
        registerProductForm();
        // Holds only the texts that tests compare as text. The price and stock errors are compared
        // by key, so they need no entry. The table is filled under the fallback locale, which is
        // then made the current one so that lookups find these entries.
        TranslationTable table;
        table[Messages::fallbackLocale().key()] = {{"submit", "Enviar"},
                                                   {"update", "Atualizar"},
                                                   {"enter_addon_name", "Informe o nome"},
                                                   {"addon_stock", "Estoque"},
                                                   {"unlimited", "Ilimitado"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    void cleanup() {
        // The reload a command starts without waiting ends before the client goes.
        if (_wiring) QVERIFY(_wiring->settle());
        // The texts are installed through static calls and are not owned by the fixture, so
        // destroying the fixture would not remove them.
        Messages::install({});
        _wiring.reset();
    }

    // Passing no record makes the form one for a new add-on. The names still come as one entry per
    // language, and the stock type index starts at 0, which stands for unlimited.
    void aNewAddonStartsEmptyAndUnlimited() {
        const AddonForm form(std::nullopt, twoLanguages());
        QVERIFY(!form.isUpdate());
        QCOMPARE(form.tabLabels(), QStringList({"Português", "English"}));
        QCOMPARE(form.initialNames(), QStringList({"", ""}));
        QCOMPARE(form.initialPrice(), QString());
        QCOMPARE(form.initialQuantity(), QString());
        QCOMPARE(form.initialStockTypeIndex(), 0);
        QCOMPARE(form.buttonLabel(), QStringLiteral("Enviar"));
        // Having a record is what switches the label from "Enviar" to "Atualizar".
        QCOMPARE(AddonForm(stored(), twoLanguages()).buttonLabel(), QStringLiteral("Atualizar"));
    }

    // The stock type maps to an index: unlimited is 0, limited is 1, daily is 2, and an unknown or
    // missing type falls back to 0. Prices are written with a dot for thousands and a comma before
    // two decimals, so 1234.5 shows as 1.234,50.
    void anEditedAddonStartsFromItsRecord_data() {
        QTest::addColumn<std::optional<double>>("price");
        QTest::addColumn<std::optional<qint64>>("stock");
        QTest::addColumn<std::optional<QString>>("stockType");
        QTest::addColumn<QString>("priceText");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("index");
        QTest::newRow("limited") << std::optional<double>(12.5) << std::optional<qint64>(5)
                                 << std::optional<QString>("limited") << "12,50"
                                 << "5" << 1;
        QTest::newRow("daily") << std::optional<double>(1234.5) << std::optional<qint64>(30)
                               << std::optional<QString>("daily") << "1.234,50"
                               << "30" << 2;
        // A stored 0 looks the same as no stock once the form opens. As a limited add-on needs a
        // quantity, the user has to type one again before saving.
        QTest::newRow("a stock of 0 shows empty")
            << std::optional<double>(2) << std::optional<qint64>(0)
            << std::optional<QString>("limited") << "2,00"
            << "" << 1;
        // The quantity text comes from the stock alone; the stock type does not blank it.
        QTest::newRow("unlimited with a stock shows it")
            << std::optional<double>(3) << std::optional<qint64>(5)
            << std::optional<QString>("unlimited") << "3,00"
            << "5" << 0;
        QTest::newRow("another stock type") << std::optional<double>(3) << std::optional<qint64>()
                                            << std::optional<QString>("weekly") << "3,00"
                                            << "" << 0;
        // A record without a price shows 0,00, unlike a new add-on, whose price field starts
        // empty.
        QTest::newRow("no price, no type") << std::optional<double>() << std::optional<qint64>()
                                           << std::optional<QString>() << "0,00"
                                           << "" << 0;
    }
    void anEditedAddonStartsFromItsRecord() {
        QFETCH(std::optional<double>, price);
        QFETCH(std::optional<qint64>, stock);
        QFETCH(std::optional<QString>, stockType);
        QFETCH(QString, priceText);
        QFETCH(QString, quantity);
        QFETCH(int, index);
        AddOns a = stored();
        a.price = price;
        a.addonStock = stock;
        a.stockType = stockType;
        const AddonForm form(a, twoLanguages());
        QCOMPARE(form.initialPrice(), priceText);
        QCOMPARE(form.initialQuantity(), quantity);
        QCOMPARE(form.initialStockTypeIndex(), index);

        // Opening sets the stock type shared with the product form, without a rebuild.
        ProductFormController& productForm = Get::find<ProductFormController>();
        // Starting at 2 shows, in the rows that expect 0 or 1, that open() really wrote the index.
        // The spy is created after this call, so it counts only signals sent from open() onward.
        productForm.setStockTypeIndex(2, false);
        QSignalSpy changed(&productForm, &Controller::changed);
        form.open(productForm);
        QCOMPARE(productForm.stockTypeIndex(), index);
        // Settling before the count gives a delayed changed signal time to arrive, so the 0 covers
        // late signals too.
        QVERIFY(_wiring->settle());
        QCOMPARE(changed.size(), 0);
    }

    void eachLanguageStartsWithItsOwnTranslation() {
        AddOns a = stored();
        // The English entry comes first on purpose: the result follows the order of the languages,
        // not of the translations. For pt-BR the entry without a value is met first, so "Toucinho"
        // is not reached and the add-on's name "Bacon" stands in.
        a.translations =
            QList<Translation>{nameIn("en", QString("Crispy bacon")), nameIn("pt-BR", std::nullopt),
                               nameIn("pt-BR", QString("Toucinho"))};
        // The first translation of a language decides; one without text keeps the name.
        QCOMPARE(AddonForm(a, twoLanguages()).initialNames(),
                 QStringList({"Bacon", "Crispy bacon"}));
        // A translation for the right locale but with the key "description" is no name, so both
        // languages fall back to "Bacon".
        Translation description = nameIn("pt-BR", QString("Defumado"));
        description.key = "description";
        a.translations = QList<Translation>{description};
        QCOMPARE(AddonForm(a, twoLanguages()).initialNames(), QStringList({"Bacon", "Bacon"}));
    }

    // Both helpers are static and go by the index alone: at 0 the quantity cannot be edited and
    // its hint says so, while 1 and 2 share the editable field and the stock hint.
    void theQuantityFollowsTheStockType() {
        QVERIFY(AddonForm::isQuantityReadOnly(0));
        QVERIFY(!AddonForm::isQuantityReadOnly(1));
        QVERIFY(!AddonForm::isQuantityReadOnly(2));
        QCOMPARE(AddonForm::quantityHint(0), QStringLiteral("Ilimitado"));
        QCOMPARE(AddonForm::quantityHint(1), QStringLiteral("Estoque"));
        QCOMPARE(AddonForm::quantityHint(2), QStringLiteral("Estoque"));
    }

    // The checks run as name, price, quantity, and the first failure is the one reported. Each
    // failing row also leaves the later fields blank, so swapping two checks would change the
    // reported key. Text made only of spaces counts as blank.
    void theChecksStopTheSaveInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("error");
        QTest::newRow("blank name first") << "   "
                                          << ""
                                          << "" << 1 << "enter_addon_name";
        QTest::newRow("no price") << "Bacon"
                                  << "  "
                                  << "" << 1 << "enter_addon_price";
        QTest::newRow("limited without a quantity") << "Bacon"
                                                    << "1,00"
                                                    << " " << 1 << "enter_the_addon_stock";
        QTest::newRow("daily without a quantity") << "Bacon"
                                                  << "1,00"
                                                  << "" << 2 << "enter_the_addon_stock";
        // Index 0 skips the quantity check, since an unlimited add-on has no amount to ask for.
        QTest::newRow("unlimited needs none") << "Bacon"
                                              << "1,00"
                                              << "" << 0 << "";
        // The check looks at whether something was typed, not at its value, so a stock of 0 can be
        // saved.
        QTest::newRow("a quantity of 0 passes") << "Bacon"
                                                << "1,00"
                                                << "0" << 1 << "";
    }
    void theChecksStopTheSaveInOrder() {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(int, index);
        QFETCH(QString, error);
        const AddonForm form(std::nullopt, twoLanguages());
        // The second language's name stays blank in every row, which shows that only the main name
        // is required. A missing error key is turned into an empty QString to match the rows that
        // pass.
        const AddonForm::Prepared p = form.prepare({{name, ""}, price, quantity, index});
        QCOMPARE(p.errorKey.value_or(QString()), error);
    }

    // The same typed 0 ends in two ways: with limited or daily it is sent as 0, with unlimited it
    // becomes no stock at all. Other numbers are kept whatever the type.
    void theAddonIsBuiltFromTheFields_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("index");
        QTest::addColumn<std::optional<double>>("sentPrice");
        QTest::addColumn<std::optional<qint64>>("sentStock");
        QTest::addColumn<QString>("sentType");
        // The dot is dropped as a thousands mark and the comma starts the decimals, so 1.234,56
        // becomes 1234.56 and not 1.23456.
        QTest::newRow("digits typed as cents")
            << "1.234,56"
            << "" << 0 << std::optional<double>(1234.56) << std::optional<qint64>() << "unlimited";
        QTest::newRow("a limited stock of 0 is kept as 0")
            << "2,00"
            << "0" << 1 << std::optional<double>(2) << std::optional<qint64>(0) << "limited";
        // The spaces around the 0 are trimmed before it is read as a number.
        QTest::newRow("a daily stock of 0 is kept as 0")
            << "2,00"
            << " 0 " << 2 << std::optional<double>(2) << std::optional<qint64>(0) << "daily";
        QTest::newRow("a limited stock")
            << "2,00"
            << "15" << 1 << std::optional<double>(2) << std::optional<qint64>(15) << "limited";
        // "1+" passes the check for a typed quantity but is not a whole number, so the result is 0
        // and not the leading 1.
        QTest::newRow("an unreadable quantity reads as 0")
            << "2,00"
            << "1+" << 1 << std::optional<double>(2) << std::optional<qint64>(0) << "limited";
        // The field is read-only for unlimited, yet a record may bring a stock of 5 with it, and
        // saving does not drop it.
        QTest::newRow("unlimited keeps a stock it carries")
            << "2,00"
            << "5" << 0 << std::optional<double>(2) << std::optional<qint64>(5) << "unlimited";
        QTest::newRow("unlimited without stock")
            << "2,00"
            << "0" << 0 << std::optional<double>(2) << std::optional<qint64>() << "unlimited";
        QTest::newRow("an unreadable price is 0")
            << "abc"
            << "" << 0 << std::optional<double>(0) << std::optional<qint64>() << "unlimited";
    }
    void theAddonIsBuiltFromTheFields() {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(int, index);
        QFETCH(std::optional<double>, sentPrice);
        QFETCH(std::optional<qint64>, sentStock);
        QFETCH(QString, sentType);
        const AddonForm form(std::nullopt, twoLanguages());
        // Only the built add-on matters here, so the error key is not looked at. The name comes
        // back trimmed, and id and status stay unset because there is no record to take an id
        // from.
        const AddOns a = form.prepare({{" Bacon ", ""}, price, quantity, index}).addon;
        QCOMPARE(a.price, sentPrice);
        QCOMPARE(a.addonStock, sentStock);
        QCOMPARE(a.stockType, std::optional<QString>(sentType));
        QCOMPARE(a.name, std::optional<QString>("Bacon"));
        QVERIFY(!a.status);
        QVERIFY(!a.id);
    }

    // The body of a new add-on with two languages, only the main one typed, as the server gets it.
    void aNewAddonIsSentWithEveryLanguagesName() {
        _wiring->backend().respond("POST", addonStorePath,
                                   ScriptedResponse::json(200, {{"message", "ok"}}));
        _wiring->backend().respond("GET", "/api/v1/vendor/addon",
                                   ScriptedResponse::json(200, Json::array()));
        const AddonForm form(std::nullopt, twoLanguages());
        // The second name is only spaces, so its translation is expected to carry the main name
        // "Bacon". The quantity "0" with index 1 must arrive as a limited stock of 0.
        AddonForm::Prepared p = form.prepare({{"  Bacon  ", "   "}, "1.234,56", "0", 1});
        QVERIFY(awaitTask(AddonForm::save(&Get::find<AddonController>(), p)));
        // The sheet's save ends before the list it starts reloading is back.
        QTRY_VERIFY(Get::find<AddonController>().addonList());
        const RecordedRequest sent = _wiring->backend().requestsTo(addonStorePath).first();
        // Comparing the raw text and not parsed JSON also pins the order of the keys and the nulls
        // written for the unset id and status.
        QCOMPARE(
            QString::fromUtf8(sent.body),
            QStringLiteral("{\"id\":null,\"name\":\"Bacon\",\"price\":1234.56,\"status\":null,"
                           "\"translations\":[{\"id\":null,\"locale\":\"pt-BR\",\"key\":\"name\","
                           "\"value\":\"Bacon\"},{\"id\":null,\"locale\":\"en\",\"key\":\"name\","
                           "\"value\":\"Bacon\"}],\"addon_stock\":0,\"stock_type\":\"limited\"}"));
    }

    // With a record the same save() goes out as a PUT to the update path instead of a POST to the
    // store path.
    void anEditedAddonIsSentUnderItsId() {
        _wiring->backend().respond("PUT", addonUpdatePath,
                                   ScriptedResponse::json(200, {{"message", "ok"}}));
        _wiring->backend().respond("GET", "/api/v1/vendor/addon",
                                   ScriptedResponse::json(200, Json::array()));
        AddOns a = stored();
        a.stockType = "unlimited";
        const AddonForm form(a, twoLanguages());
        AddonForm::Prepared p = form.prepare({{"Bacon", "Bacon crocante"}, "12,50", "5", 0});
        QVERIFY(awaitTask(AddonForm::save(&Get::find<AddonController>(), p)));
        // The sheet's save ends before the list it starts reloading is back.
        QTRY_VERIFY(Get::find<AddonController>().addonList());
        const Json body = _wiring->backend().requestsTo(addonUpdatePath).first().json();
        QCOMPARE(body["id"], Json(12));
        QCOMPARE(body["price"], Json(12.5));
        // The record has status 1, but the form does not pass it on, so the body reads as null
        // here.
        QCOMPARE(body["status"], Json());
        QCOMPARE(body["addon_stock"], Json(5));
        QCOMPARE(body["stock_type"], Json("unlimited"));
        // Entry 1 is English, following the order of twoLanguages(); its own typed name is kept
        // and not replaced by the main one.
        QCOMPARE(body["translations"][1]["value"], Json("Bacon crocante"));
    }

    void aRefusedSaveShowsItsMessageAndSendsNothing() {
        const AddonForm form(std::nullopt, twoLanguages());
        AddonForm::Prepared p = form.prepare({{"", ""}, "1,00", "", 0});
        QVERIFY(!awaitTask(AddonForm::save(&Get::find<AddonController>(), p)));
        // This counts requests to any path, so it also shows that no list reload was started. The
        // error key reaches the user as its translated text, in a snackbar marked as an error.
        QCOMPARE(_wiring->backend().requestCount(), 0);
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message, QStringLiteral("Informe o nome"));
        QVERIFY(_wiring->snackbars().custom.first().isError);
    }

    void withoutConfiguredLanguagesOneNameIsSentWithoutTranslations() {
        // Given no languages, the form supplies one entry itself, so there is still one name field
        // to fill.
        const AddonForm form(std::nullopt, {});
        QCOMPARE(form.languages().size(), 1);
        QCOMPARE(form.initialNames(), QStringList({""}));
        const AddOns a = form.prepare({{"Bacon"}, "1,00", "", 0}).addon;
        QCOMPARE(a.name, std::optional<QString>("Bacon"));
        // The list has to be present but empty, which is different from an add-on whose
        // translations were never set.
        QVERIFY(a.translations);
        QVERIFY(a.translations->isEmpty());
    }
};

}  // namespace AddonFormTest

// No widget is created, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(AddonFormTest::TestAddonForm)
#include "tst_addon_form.moc"
