/*
 * Checks the catalogue's rules on plain values, without a screen or a back end: the store link,
 * the narrowing of the product list, the marks that choose products, the category chips, and the
 * order and delivery options. Products and restaurants are built from JSON through their
 * fromJson(), so a case can leave a field out and see which default applies. Narrowing answers
 * with positions in the list it was given, and a helper turns these back into product ids for
 * comparison. The test slots share no state, so each can run alone or in another order.
 */
#include <QtTest>

#include "features/catalogo_online/helpers/catalogue_delivery_options.h"
#include "features/catalogo_online/helpers/catalogue_link.h"
#include "features/catalogo_online/helpers/catalogue_order_options.h"
#include "features/catalogo_online/helpers/catalogue_product_choice.h"
#include "features/profile/domain/models/restaurant.h"
#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/helpers/category_chip_choice.h"
#include "support/catalogue_fixture.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/text_normalize_helper.h"

namespace CatalogueRulesTest {

namespace {

using Ids = QList<qint64>;

Product productFrom(const char* json) {
    return Product::fromJson(Json::parse(json));
}

// A small list whose category entries say what each case needs: product 3 has the category
// alone, product 4 none, product 5 sends its entries as JSON text.
QList<Product> smallList() {
    // The ids 10, 11 and 12 overlap on purpose: products 1, 3 and 5 share 10 as their first entry,
    // while the second entry (11, none, 12) tells them apart. Product 2 sits in an unrelated pair,
    // 20 and 21. Changing an entry here changes the expected ids of the narrowing table and of the
    // save test.
    return {
        productFrom(R"({"id": 1, "name": "Pão de Queijo",
            "category_ids": [{"id": "10"}, {"id": "11"}]})"),
        productFrom(R"({"id": 2, "name": "Café com leite",
            "category_ids": [{"id": "20"}, {"id": "21"}]})"),
        productFrom(R"({"id": 3, "name": "Pão na chapa", "category_ids": [{"id": "10"}]})"),
        productFrom(R"({"id": 4, "name": "Água"})"),
        Product::fromJson(Json{
            {"id", 5}, {"name", "Coxinha"}, {"category_ids", "[{\"id\":\"10\"},{\"id\":\"12\"}]"}}),
    };
}

// The positions must come from the same list that is passed in, since they are plain indexes and
// at() asserts on one out of range.
Ids idsAt(const QList<Product>& products, const QList<int>& positions) {
    Ids out;
    // A product without an id turns up as -1, so it makes a comparison fail visibly instead of
    // reading an empty optional.
    for (int i : positions) out.append(products.at(i).id.value_or(-1));
    return out;
}

}  // namespace

class TestCatalogueRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs this slot with the one of the same name without "_data" and runs that one once
    // per row. Column names must match the QFETCH names.
    void theLinkNamesTheStoreFirst_data() {
        QTest::addColumn<std::optional<qint64>>("restaurant");
        QTest::addColumn<std::optional<qint64>>("employee");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("link");
        // The cells are spelled std::optional<qint64> because a row must stream the column's exact
        // type; a bare 42 would be an int. With both ids present, 42 wins over 7.
        QTest::newRow("the profile's restaurant")
            << std::optional<qint64>(42) << std::optional<qint64>(7)
            << "https://loja.exemplo.com.br"
            << "https://loja.exemplo.com.br/restaurant?id=42";
        // This base ends in a slash while the other rows' bases do not, and the link still has a
        // single slash before "restaurant".
        QTest::newRow("no profile: the employee's restaurant")
            << std::optional<qint64>() << std::optional<qint64>(7) << "https://loja.exemplo.com.br/"
            << "https://loja.exemplo.com.br/restaurant?id=7";
        QTest::newRow("neither: 0")
            << std::optional<qint64>() << std::optional<qint64>() << "https://loja.exemplo.com.br"
            << "https://loja.exemplo.com.br/restaurant?id=0";
    }
    void theLinkNamesTheStoreFirst() {
        QFETCH(std::optional<qint64>, restaurant);
        QFETCH(std::optional<qint64>, employee);
        QFETCH(QString, base);
        QFETCH(QString, link);
        // Two steps are tested as one: storeId() takes the first id present, or 0, and link() then
        // builds the address from it.
        QCOMPARE(CatalogueLink::link(base, CatalogueLink::storeId(restaurant, employee)), link);
    }

    // The chips and the search narrow in that order; the search reads names only, accent- and
    // case-free, and a search of blanks keeps everything.
    void theListNarrows_data() {
        QTest::addColumn<std::optional<qint64>>("category");
        QTest::addColumn<std::optional<qint64>>("sub");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Ids>("visible");
        const std::optional<qint64> none;
        QTest::newRow("nothing chosen") << none << none << "" << Ids{1, 2, 3, 4, 5};
        // Products 1, 3 and 5 carry 10; product 2 has other categories and product 4 has none, so
        // a missing category list does not match.
        QTest::newRow("a category, any entry")
            << std::optional<qint64>(10) << none << "" << Ids{1, 3, 5};
        QTest::newRow("the sub-category is the second entry")
            << std::optional<qint64>(10) << std::optional<qint64>(11) << "" << Ids{1};
        // Products 1, 3 and 5 pass category 10, but their second entries are 11, none and 12.
        // Matching the sub-category against the first entry as well would wrongly let all three
        // through.
        QTest::newRow("one entry never shows under a sub-category")
            << std::optional<qint64>(10) << std::optional<qint64>(10) << "" << Ids{};
        QTest::newRow("entries sent as text")
            << std::optional<qint64>(10) << std::optional<qint64>(12) << "" << Ids{5};
        QTest::newRow("blanks only") << none << none << "    " << Ids{1, 2, 3, 4, 5};
        QTest::newRow("accents and case") << none << none << "PAO" << Ids{1, 3};
        // Both words are in "Pão na chapa", though in the other order. "Pão de Queijo" has only
        // one of them, so one matching word is not enough.
        QTest::newRow("words in any order") << none << none << "chapa pão" << Ids{3};
        // Both limits apply together: category 10 leaves 1, 3 and 5, and the name then leaves 5.
        QTest::newRow("search under a category")
            << std::optional<qint64>(10) << none << "coxinha" << Ids{5};
        QTest::newRow("agua without its accent") << none << none << "agua" << Ids{4};
    }
    void theListNarrows() {
        QFETCH(std::optional<qint64>, category);
        QFETCH(std::optional<qint64>, sub);
        QFETCH(QString, typed);
        QFETCH(Ids, visible);
        ProductFilter filter;
        filter.categoriaId = category;
        filter.subCategoriaId = sub;
        // The typed text is normalised before it goes into the filter, so the accent and case rows
        // test the normaliser and visible() together.
        filter.busca = TextNormalizeHelper::normalize(typed);
        // The list is kept in a variable because visible() returns positions in it, and idsAt()
        // has to look them up in that same list.
        const QList<Product> products = smallList();
        QCOMPARE(idsAt(products, CatalogueProductChoice::visible(products, filter)), visible);
    }

    // The product list's barcode search and availability filter are not the catalogue's.
    void theSearchIgnoresBarcodesAndAvailability() {
        const QList<Product> products{
            productFrom(R"({"id": 1, "name": "Suco", "barcode": "7890001", "status": 0})")};
        ProductFilter filter;
        filter.busca = QStringLiteral("7890001");
        QVERIFY(CatalogueProductChoice::visible(products, filter).isEmpty());
        // The search has to be emptied first: the barcode text matches no name and would hide the
        // product whatever the availability filter did. With status 0 and the filter on, the
        // product still counts as visible.
        filter.busca.clear();
        filter.filtroDisponivel = true;
        QCOMPARE(CatalogueProductChoice::visible(products, filter).size(), 1);
    }

    // The expected sizes follow from 1200 products: the ids that leave 2 when divided by 6 number
    // 1200 / 6 = 200, and those that leave 8 when divided by 12 number 1200 / 12 = 100.
    void theFixtureNarrowsByItsTextIds() {
        QList<Product> products;
        for (const Json& p : CatalogueFixture::sharedProducts())
            products.append(Product::fromJson(p));
        ProductFilter filter;
        filter.categoriaId = 3;
        const QList<int> inCategory = CatalogueProductChoice::visible(products, filter);
        QCOMPARE(inCategory.size(), 200);
        // Ids such as 2, 8 and 14 belong to category 3. The size check alone would accept 200
        // wrong products, so each id is checked too.
        for (int i : inCategory) QCOMPARE(*products.at(i).id % 6, 2);
        // The category stays set, so this narrows further. Of 2, 8, 14 and 20 it keeps 8 and 20,
        // since 8 also leaves 2 when divided by 6.
        filter.subCategoriaId = 108;
        const QList<int> inSub = CatalogueProductChoice::visible(products, filter);
        QCOMPARE(inSub.size(), 100);
        for (int i : inSub) QCOMPARE(*products.at(i).id % 12, 8);
    }

    void theEmptyTexts() {
        // The first number is the size of the whole list and the second is how many are visible.
        // An empty store and a search without hits therefore get different texts, and one visible
        // product gives no text.
        QCOMPARE(CatalogueProductChoice::emptyText(0, 0),
                 QStringLiteral("Nenhum produto cadastrado."));
        QCOMPARE(CatalogueProductChoice::emptyText(5, 0),
                 QStringLiteral("Nenhum item encontrado."));
        QVERIFY(!CatalogueProductChoice::emptyText(5, 1));
    }

    // The user's mark decides; without one the back end's flag, absent counting as shown.
    void aMarkOverridesTheFlag() {
        const Product absent = productFrom(R"({"id": 1})");
        const Product hidden = productFrom(R"({"id": 2, "show_in_catalog": 0})");
        const Product shown = productFrom(R"({"id": 3, "show_in_catalog": 1})");
        const Product noId = productFrom(R"({"name": "Sem id"})");
        CatalogueProductChoice choice;
        QVERIFY(choice.isChecked(absent));
        QVERIFY(!choice.isChecked(hidden));
        QVERIFY(choice.isChecked(shown));
        // toggle() starts from what isChecked() answers, not from an unmarked state: the hidden
        // product goes from off to on and the shown one from on to off.
        choice.toggle(hidden);
        choice.toggle(shown);
        choice.set(noId, false);
        QVERIFY(choice.isChecked(hidden));
        QVERIFY(!choice.isChecked(shown));
        // The result follows the list's order. Product 1 is in through its absent flag and 2
        // through its mark, 3 is marked off, and the product without an id adds nothing.
        QCOMPARE(choice.checkedIds({absent, hidden, shown, noId}), (Ids{1, 2}));
    }

    // The save walks the whole list whatever the screen shows: a mark made before a search hid
    // the product still counts, and every mark off sends nothing.
    void theSaveWalksTheWholeList() {
        const QList<Product> products = smallList();
        CatalogueProductChoice choice;
        // Position 1 holds product 2, "Café com leite", which the search for "pão" below does not
        // show. Its mark still keeps it out of the ids to save.
        choice.set(products.at(1), false);
        ProductFilter filter;
        filter.busca = TextNormalizeHelper::normalize(QStringLiteral("pão"));
        QCOMPARE(idsAt(products, CatalogueProductChoice::visible(products, filter)), (Ids{1, 3}));
        QCOMPARE(choice.checkedIds(products), (Ids{1, 3, 4, 5}));
        for (const Product& p : products) choice.set(p, false);
        QVERIFY(choice.checkedIds(products).isEmpty());
    }

    void theFixturesFlagsAreTheStartingMarks() {
        QList<Product> products;
        for (const Json& p : CatalogueFixture::sharedProducts())
            products.append(Product::fromJson(p));
        const Ids checked = CatalogueProductChoice().checkedIds(products);
        // The fixture hides every 17th product. Integer division gives 1200 / 17 = 70, since 17 *
        // 70 = 1190, so 1130 start checked.
        QCOMPARE(checked.size(), 1200 - 1200 / 17);
        QVERIFY(!checked.contains(17));
        QVERIFY(checked.contains(16));
    }

    void theChipsChooseAndClear() {
        CategoryChipChoice chips;
        // The result tells the caller whether the tap calls for loading something: true for a
        // newly chosen category, false when the tap clears the choice.
        QVERIFY(chips.tapCategory(10));
        chips.tapSubCategory(11);
        QCOMPARE(chips.subCategory(), std::optional<qint64>(11));
        // Another category leaves no sub-category chosen.
        QVERIFY(chips.tapCategory(20));
        QCOMPARE(chips.category(), std::optional<qint64>(20));
        QVERIFY(!chips.subCategory());
        chips.tapSubCategory(21);
        // The second tap on the same chip clears it, while category 20 stays chosen for the check
        // that follows.
        chips.tapSubCategory(21);
        QVERIFY(!chips.subCategory());
        // The chosen category again is "Todos", and loads nothing.
        QVERIFY(!chips.tapCategory(20));
        QVERIFY(!chips.category());
        QVERIFY(!chips.tapCategory(std::nullopt));
        chips.tapCategory(10);
        chips.tapSubCategory(11);
        // Clearing the sub-category leaves its category alone, whereas tapAllCategories() below
        // clears the category.
        chips.tapAllSubCategories();
        QCOMPARE(chips.category(), std::optional<qint64>(10));
        QVERIFY(!chips.subCategory());
        chips.tapAllCategories();
        QVERIFY(!chips.category());
        const ProductFilter f = chips.nameFilter(QStringLiteral("pao"));
        QVERIFY(!f.buscaNoCodigo);
        QCOMPARE(f.busca, QStringLiteral("pao"));
    }

    void orderOptionsDefaultAndGoOutInTheirOrder_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("sent");
        // The two rows mirror each other: with nothing in the record the defaults are false, true,
        // true, true, false, and the second row sets the opposite of each. A flag that was ignored
        // or mixed up with another would show. The second row also mixes 1 and 0 with booleans,
        // and real booleans must go out.
        QTest::newRow("none of the five")
            << "{}"
            << R"({"require_login_to_order": false, "block_orders_outside_hours": true,
                  "new_order_notification_enabled": true, "new_order_sound_enabled": true,
                  "new_order_sound_continuous": false})";
        QTest::newRow("ones and falses")
            << R"({"require_login_to_order": 1, "block_orders_outside_hours": false,
                  "new_order_notification_enabled": 0, "new_order_sound_enabled": false,
                  "new_order_sound_continuous": 1})"
            << R"({"require_login_to_order": true, "block_orders_outside_hours": false,
                  "new_order_notification_enabled": false, "new_order_sound_enabled": false,
                  "new_order_sound_continuous": true})";
    }
    void orderOptionsDefaultAndGoOutInTheirOrder() {
        QFETCH(QString, record);
        QFETCH(QString, sent);
        const CatalogueOrderOptions options =
            CatalogueOrderOptions::of(Restaurant::fromJson(Json::parse(record.toStdString())));
        Json body = Json::object();
        for (const auto& [key, value] : options.toSend()) body[key.toStdString()] = value;
        // The dumped texts are compared, so a value sent as 1 in place of true fails.
        QCOMPARE(body.dump(), Json::parse(sent.toStdString()).dump());
        // The first row has the sound on and the second has it off, so both answers of
        // continuousEditable() are covered.
        QCOMPARE(options.continuousEditable(), options.newOrderSoundEnabled);
    }

    void deliveryOptionsWorkOnACopy() {
        const Restaurant store = Restaurant::fromJson(Json::parse(R"({"id": 10, "name": "Cantina",
            "cuisine": [{"id": 4, "name": "Italiana"}, {"name": "Sem id"}, {"id": 9}],
            "translations": [{"id": 1, "locale": "pt-BR", "key": "name", "value": "Cantina"}]})"));
        const CatalogueDeliveryOptions options = CatalogueDeliveryOptions::of(store);
        // The store's own flags are empty, yet both options read as on. Only an explicit false, as
        // in the last record below, turns one off.
        QVERIFY(options.takeAway);
        QVERIFY(options.delivery);
        CatalogueDeliveryOptions changed = options;
        changed.takeAway = false;
        // appliedTo() returns a changed record: it carries the new false and also the default true
        // written out, while the store passed in still has no flag.
        const Restaurant sent = changed.appliedTo(store);
        QCOMPARE(sent.takeAway, std::optional<bool>(false));
        QCOMPARE(sent.delivery, std::optional<bool>(true));
        QVERIFY(!store.takeAway);
        // The entry without an id is dropped and the one without a name is kept, because only the
        // ids go out, as text.
        QCOMPARE(CatalogueDeliveryOptions::cuisineIds(store), (QStringList{"4", "9"}));
        QCOMPARE(CatalogueDeliveryOptions::translations(store).size(), 1);
        const Restaurant off =
            Restaurant::fromJson(Json::parse(R"({"take_away": false, "delivery": false})"));
        QVERIFY(!CatalogueDeliveryOptions::of(off).takeAway);
        QVERIFY(!CatalogueDeliveryOptions::of(off).delivery);
    }
};

}  // namespace CatalogueRulesTest

// The .moc include has to come after the class: moc writes the code for a Q_OBJECT class declared
// in a .cpp file, and that code compiles only where the full class is visible.
QTEST_MAIN(CatalogueRulesTest::TestCatalogueRules)
#include "tst_catalogue_rules.moc"
