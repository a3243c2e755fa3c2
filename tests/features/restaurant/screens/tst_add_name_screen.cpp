/*
 * Drives the screen where a product's name and description are entered in each configured
 * language. The languages are put into the splash controller's configuration first, then the
 * screen is built, either directly or through its route, and its fields are filled. Calling next()
 * or clicking the button ends in a snackbar or in a recorded navigation to the add-product page.
 * The fixture is made anew for each test, so recorded calls do not carry over.
 */
#include <QtTest>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/screens/add_name_screen.h"
#include "features/restaurant/screens/restaurant_routes.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "util/messages.h"

namespace AddNameScreenTest {

namespace {

// The key is plain ASCII, but the name can hold accents such as in "Português", so it is decoded
// as UTF-8.
Language language(const char* key, const char* name) {
    Language l;
    l.key = QString::fromLatin1(key);
    l.value = QString::fromUtf8(name);
    return l;
}

Translation translation(const char* locale, const char* key, const char* value) {
    Translation t;
    t.locale = QString::fromLatin1(locale);
    t.key = QString::fromLatin1(key);
    t.value = QString::fromUtf8(value);
    return t;
}

}  // namespace

class TestAddNameScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // Replaces the whole configuration with one that holds just these languages. The tests call it
    // before building the screen, so that the fields match the list.
    void languages(QList<Language> list) {
        ConfigModel config;
        config.language = std::move(list);
        Get::find<SplashController>().setConfigModel(config);
    }

private Q_SLOTS:
    // The fixture has to exist before the features register themselves. A failed QVERIFY here
    // keeps the test function from running on a half-built setup.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        registerSplash();
        registerRestaurant();
        ProgramAssets::installTexts();
    }
    void cleanup() {
        // Routes are held statically by RouteHelper and would outlive the fixture, so they are
        // cleared for the next test.
        RouteHelper::clearRoutes();
        _wiring.reset();
    }

    // The first attempt has a name but only blanks as description, which counts as empty. The
    // second goes through the real button, which shows that it is wired to the same step.
    void englishMustBeFilled() {
        languages({language("pt-BR", "Português"), language("en", "English")});
        AddNameScreen screen(std::nullopt);
        screen.nameField(1)->setText(QStringLiteral("Cheese bread"));
        screen.descriptionField(1)->setText(QStringLiteral("   "));
        screen.next();
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message,
                 QStringLiteral("Preencha o nome e a descrição em inglês"));
        // A refusal must leave the navigator untouched, not merely show the message.
        QVERIFY(_wiring->navigator().calls.isEmpty());

        screen.descriptionField(1)->setText(QStringLiteral("Baked with cheese"));
        QTest::mouseClick(screen.findChild<CustomButtonWidget*>(QStringLiteral("nextButton")),
                          Qt::LeftButton);
        // A new product has no record yet, so the route carries the literal null. The texts travel
        // beside it as the call's argument.
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("toNamed")),
                 QStringList{"/add-product?data=null"});
        // Portuguese, the first language, was left empty: English keeps its own texts.
        const auto sent = _wiring->navigator().calls.last().argument.value<QList<Translation>>();
        // Two languages with two texts each make four records. Indexes 2 and 3 are the English
        // name and description, and the size is checked first so that indexing stays in range.
        QCOMPARE(sent.size(), 4);
        QCOMPARE(sent[2].value, QStringLiteral("Cheese bread"));
        QCOMPARE(sent[3].value, QStringLiteral("Baked with cheese"));
    }

    // The required check is tied to the English entry. With Portuguese alone, even a completely
    // empty form moves on.
    void withoutEnglishNothingIsRequired() {
        languages({language("pt-BR", "Português")});
        AddNameScreen screen(std::nullopt);
        screen.next();
        QVERIFY(_wiring->snackbars().custom.isEmpty());
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("toNamed")),
                 QStringList{"/add-product?data=null"});
    }

    void editingFillsFromTheTranslations() {
        languages({language("pt-BR", "Português"), language("en", "English")});
        Product p;
        p.id = 9;
        p.name = QStringLiteral("Pão de queijo");
        // The list is not in language order and holds the Portuguese name twice. The fields must
        // follow the configured languages, and the field shows the later of the two names. There
        // is no Portuguese description, so that field starts empty.
        p.translations = QList<Translation>{
            translation("en", "name", "Cheese bread"), translation("en", "description", "Baked"),
            translation("pt-BR", "name", "Pão"), translation("pt-BR", "name", "Pão de queijo")};
        registerRestaurantRoutes();
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::product);
        QVERIFY(builder);
        // Goes through the encoded route as the program does, so the product must survive being
        // written into the address and read back.
        const QString route = QStringLiteral("/product?data=") + RouteHelper::encodeObject(p);
        std::unique_ptr<QWidget> page((*builder)(RouteHelper::parse(route).params, {}));
        // The cast gives a null pointer if the route builds another page. The page object above
        // keeps ownership.
        auto* screen = qobject_cast<AddNameScreen*>(page.get());
        QVERIFY(screen);
        QCOMPARE(screen->nameField(0)->text(), QStringLiteral("Pão de queijo"));
        QCOMPARE(screen->descriptionField(0)->text(), QString());
        QCOMPARE(screen->nameField(1)->text(), QStringLiteral("Cheese bread"));
        QCOMPARE(screen->descriptionField(1)->text(), QStringLiteral("Baked"));
        // The last description ends the form; every other field moves on.
        QCOMPARE(screen->nameField(0)->editor()->action(), TextInputAction::next);
        QCOMPARE(screen->descriptionField(0)->editor()->action(), TextInputAction::next);
        QCOMPARE(screen->nameField(1)->editor()->action(), TextInputAction::next);
        QCOMPARE(screen->descriptionField(1)->editor()->action(), TextInputAction::done);
        // The empty Portuguese description takes the first language's, itself empty.
        const QList<Translation> records = screen->translations();
        // Index 1 is the Portuguese description and index 3 the English one, since each language
        // gives a name and then a description.
        QCOMPARE(records[1].value, QString());
        screen->descriptionField(0)->setText(QStringLiteral("Assado"));
        QCOMPARE(screen->translations()[1].value, QStringLiteral("Assado"));
        // Clearing the English text makes its record fall back to "Assado", typed into the first
        // language just before.
        screen->descriptionField(1)->setText(QString());
        QCOMPARE(screen->translations()[3].value, QStringLiteral("Assado"));
        // English has to be filled again, or next() would refuse the form.
        screen->descriptionField(1)->setText(QStringLiteral("Baked"));
        screen->next();
        const QString opened = _wiring->navigator().routesOf(QStringLiteral("toNamed")).last();
        // The route holds the product as it was opened. "Assado", typed since then, is not part of
        // it.
        QCOMPARE(opened, RouteHelper::getAddProductRoute(p));
        // The theme is needed for the picture alone, so it is registered here and not in init().
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(theme.theme());
        screen->resize(700, 620);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QVERIFY(Screenshot::save(*screen, "add_name_screen"));
    }
};

}  // namespace AddNameScreenTest

QTEST_MAIN(AddNameScreenTest::TestAddNameScreen)
#include "tst_add_name_screen.moc"
