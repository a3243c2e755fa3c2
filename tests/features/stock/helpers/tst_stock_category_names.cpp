/*
 * Tests how the stock count gets its group names and products, and how a line is labelled from
 * them. For each test init builds a fresh BalanceHarness with two products and a names helper that
 * uses its restaurant controller; the helper's wait only records the delay. A load asks for the
 * groups, then for the children of each group, and tries again after an empty or failed answer. So
 * the loading tests script the back end first, then await a load, then compare names, waits and
 * request counts. The tests of labels and repeated ids call the rules directly on products parsed
 * from JSON.
 */
#include <QtTest>

#include "features/category/domain/services/category_service_interface.h"
#include "features/stock/stock_balance_test_support.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockCategoryNamesTest {

using namespace StockBalanceTestSupport;

namespace {

// Four entries, of which three can be used, so the loads below expect three groups.
Json groups() {
    return Json::array({Json{{"id", 1}, {"name", "Pizzas"}}, Json{{"id", 2}, {"name", nullptr}},
                        Json{{"name", "Sem id"}}, Json{{"id", 3}, {"name", "Bebidas"}}});
}

// Keyed by the group's id as text, since JSON object keys are strings. Group 2 has no entry, and
// its empty answer is what sets off the repeated tries for children.
Json subgroupsByGroup() {
    return Json{{"1", Json::array({Json{{"id", 100}, {"name", "Tradicionais"}},
                                   Json{{"id", 106}, {"name", "Especiais"}}})},
                {"3", Json::array({Json{{"id", 104}, {"name", "Sucos"}}})}};
}

// Writes each entry as id=name, so one comparison covers ids, names and order, and an empty name
// still shows as "2=". The order counts: the tests expect 104 after 106, so the names must stay in
// the order in which they came and not be sorted by id.
QStringList namesOf(const StockGroupNames& names) {
    QStringList out;
    for (const auto& [id, name] : names) out.append(QString::number(id) + u'=' + name);
    return out;
}

// Labels item 7 against fixed names. Group 3 and subgroup 101 are listed without a name, which is
// a different case from an id that is not listed at all, such as group 9.
std::optional<QString> label(const QString& productJson, const QString& itemType,
                             const std::optional<QString>& categoryName) {
    const StockGroupNames groupNames{
        {1, QStringLiteral("Pizzas")}, {2, QStringLiteral("Lanches")}, {3, QString()}};
    const StockGroupNames subgroupNames{
        {100, QStringLiteral("Tradicionais")}, {101, QString()}, {102, QStringLiteral("Fritos")}};
    QList<Product> products;
    // An empty text means that the item has no product, so the list stays empty and the lookup of
    // 7 finds nothing.
    if (!productJson.isEmpty())
        products.append(Product::fromJson(*json::parse(productJson.toStdString())));
    return groupSubgroupLabel(groupNames, 7, itemType, StockProductsById(products), categoryName,
                              subgroupNames);
}

}  // namespace

// The count's group names and group rules: a product's group and subgroup from its category
// entries, the line under a product, the names loaded with their tries and waits and kept once
// a group came, and the products by id from the catalogue.
class TestStockCategoryNames : public QObject {
    Q_OBJECT

    std::unique_ptr<BalanceHarness> _h;
    // Declared after _h because it reaches the harness's restaurant controller through a raw
    // pointer: members are destroyed in reverse order, so the helper goes first.
    std::unique_ptr<StockCategoryNamesHelper> _names;
    // The milliseconds the helper asked to wait, in the order of its calls.
    QList<int> _waits;

    // Without the catalogue the restaurant dependency answers null, the state in which there is
    // nothing to load products from.
    std::unique_ptr<StockCategoryNamesHelper> helper(bool withCatalogue) {
        StockCategoryNamesDeps deps;
        RestaurantController* restaurant = withCatalogue ? &_h->restaurant() : nullptr;
        // Captures the pointer by value, as the local variable is gone when the helper calls this.
        // The controller belongs to _h, which must outlive the helper.
        deps.restaurant = [restaurant] { return restaurant; };
        deps.categories = [] { return Get::tryFind<CategoryServiceInterface>(); };
        // Records the delay and ends at once, so the growing waits can be checked without spending
        // them. A QCoro task starts running when it is called and this body never suspends, so the
        // captured this is read while the closure is surely alive.
        deps.wait = [this](int milliseconds) -> QCoro::Task<> {
            _waits.append(milliseconds);
            co_return;
        };
        return std::make_unique<StockCategoryNamesHelper>(std::move(deps));
    }
    int requestsTo(const QString& path) const { return _h->backend().requestCount(path); }

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so no scripted answer, request count
    // or kept name carries over.
    void init() {
        _h = std::make_unique<BalanceHarness>(
            Json::array({product(1, "Coxinha", 1, 100), product(2, "Pastel", 3, 0)}));
        QVERIFY(_h->wiring.ready());
        _names = helper(true);
        // Qt Test uses one object for all tests, so the waits of the test before would otherwise
        // still be in the list.
        _waits.clear();
    }
    void cleanup() {
        // Needs a live harness, so it comes before the resets. The helper is then released ahead
        // of the harness whose controller it points to.
        QVERIFY(_h->settle());
        _names.reset();
        _h.reset();
    }

    // For a food the first entry of category_ids gives the group and the second the subgroup. The
    // line's own category name steps in only when the group is not known or there is no product.
    // Other item types show the category name and ignore the entries.
    void aLineIsLabelledByItsGroupAndSubgroup_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("itemType");
        QTest::addColumn<std::optional<QString>>("categoryName");
        QTest::addColumn<std::optional<QString>>("label");
        using T = std::optional<QString>;
        // Completes the product around the part that varies. The id must stay 7, the item that
        // label asks for, and rest must be ASCII because it is read as Latin-1.
        const auto food = [](const char* rest) {
            return QStringLiteral(R"({"id": 7, "name": "Coxinha", )") + QLatin1String(rest) + u'}';
        };
        QTest::newRow("group and subgroup")
            << food(R"("category_ids": [{"id": "1"}, {"id": "100"}])") << "food" << T("Outro")
            << T("Pizzas  •  Tradicionais");
        QTest::newRow("no entries: the category id")
            << food(R"("category_ids": [], "category_id": 2)") << "food" << T() << T("Lanches");
        QTest::newRow("entries absent")
            << food(R"("category_id": 2)") << "food" << T() << T("Lanches");
        // The entry "x" gives no group id, so category_id 1 supplies "Pizzas", while the second
        // entry still supplies subgroup 100. The two halves are worked out separately.
        QTest::newRow("a first entry that is not a number")
            << food(R"("category_ids": [{"id": "x"}, {"id": "100"}], "category_id": 1)") << "food"
            << T() << T("Pizzas  •  Tradicionais");
        QTest::newRow("one entry has no subgroup")
            << food(R"("category_ids": [{"id": "1"}])") << "food" << T() << T("Pizzas");
        QTest::newRow("a subgroup without a name")
            << food(R"("category_ids": [{"id": "1"}, {"id": "101"}])") << "food" << T()
            << T("Pizzas");
        QTest::newRow("an unnamed group: the server's category and the subgroup")
            << food(R"("category_ids": [{"id": "9"}, {"id": "102"}])") << "food" << T("Bebidas")
            << T("Bebidas  •  Fritos");
        QTest::newRow("an unknown group without a category name")
            << food(R"("category_ids": [{"id": "9"}, {"id": "102"}])") << "food" << T()
            << T("Fritos");
        // Group 3 is listed, only without a name, so it counts as known and "Bebidas" does not
        // replace it. With no subgroup either, the label is absent, which differs from an empty
        // string.
        QTest::newRow("a group named empty stands")
            << food(R"("category_ids": [{"id": "3"}])") << "food" << T("Bebidas") << T();
        QTest::newRow("not a food: the category name alone")
            << food(R"("category_ids": [{"id": "1"}, {"id": "100"}])") << "addon" << T("Extras")
            << T("Extras");
        // The category name is present but empty here, and gives no label, just as an absent one
        // would.
        QTest::newRow("not a food without a category name")
            << food(R"("category_ids": [{"id": "1"}])") << "variation" << T(QString()) << T();
        QTest::newRow("no such product") << QString() << "food" << T("Pizzas") << T("Pizzas");
        QTest::newRow("nothing") << QString() << "food" << T() << T();
    }
    void aLineIsLabelledByItsGroupAndSubgroup() {
        QFETCH(QString, product);
        QFETCH(QString, itemType);
        QFETCH(std::optional<QString>, categoryName);
        QFETCH(std::optional<QString>, label);
        // Qualified because the variables made by QFETCH hide the function label.
        QCOMPARE(StockCategoryNamesTest::label(product, itemType, categoryName), label);
    }

    // The second try after a first empty answer, 300 ms later; a name left null is "", a
    // category without an id is left out; the children come group by group.
    void theNamesComeFromTheFirstFilledAnswer() {
        _h->setGroups(groups(), subgroupsByGroup());
        // Set after setGroups so that this sequence answers the groups path; setGroups still
        // supplies the children.
        _h->backend().respondSequence(
            "GET", groupsPath,
            {ScriptedResponse::json(200, Json::array()), ScriptedResponse::json(200, groups())});
        const StockCategoryNames names = awaitTask(_names->loadStockCategoryNames());
        QCOMPARE(namesOf(names.groupNames), (QStringList{"1=Pizzas", "2=", "3=Bebidas"}));
        QCOMPARE(namesOf(names.subgroupNames),
                 (QStringList{"100=Tradicionais", "106=Especiais", "104=Sucos"}));
        // Group 2 has no children: three tries, 900 ms of waiting.
        QCOMPARE(_waits, (QList<int>{300, 300, 600}));
        // The empty answer and the filled one. The first 300 of the waits lies between them; the
        // other 300 and 600 lie between the three tries for group 2.
        QCOMPARE(requestsTo(groupsPath), 2);
        QCOMPARE(requestsTo(childrenPath + QStringLiteral("2")), 3);
        QCOMPARE(requestsTo(childrenPath + QStringLiteral("1")), 1);
    }

    // Nothing is kept from a load without groups: the next call asks again.
    void namesWithoutAGroupAreNotKept() {
        _h->backend().respond("GET", groupsPath, ScriptedResponse::json(500, Json::object()));
        const StockCategoryNames names = awaitTask(_names->loadStockCategoryNames());
        QVERIFY(names.groupNames.empty());
        QVERIFY(names.subgroupNames.empty());
        // A failed request is tried again like an empty answer: three tries with two waits between
        // them, and no wait after the last.
        QCOMPARE(_waits, (QList<int>{300, 600}));
        QCOMPARE(requestsTo(groupsPath), 3);
        QVERIFY(!_names->cached());
        _h->setGroups(groups(), subgroupsByGroup());
        QCOMPARE(awaitTask(_names->loadStockCategoryNames()).groupNames.size(), std::size_t(3));
        // The three failed tries and one more, which is answered at once.
        QCOMPARE(requestsTo(groupsPath), 4);
    }

    // A group whose children fail three times is kept without them, and never asked again.
    void namesAreKeptWithoutAGroupsFailedChildren() {
        _h->setGroups(groups(), subgroupsByGroup());
        _h->backend().respond("GET", childrenPath + QStringLiteral("3"),
                              ScriptedResponse::json(500, Json::object()));
        // An answer with an entry is accepted even though the entry has no name. Group 2 therefore
        // needs no second try here, and the waits below come from group 3 alone.
        _h->backend().respond("GET", childrenPath + QStringLiteral("2"),
                              ScriptedResponse::json(200, Json::array({Json{{"id", 110}}})));
        const StockCategoryNames names = awaitTask(_names->loadStockCategoryNames());
        QCOMPARE(_waits, (QList<int>{300, 600}));
        QCOMPARE(namesOf(names.subgroupNames),
                 (QStringList{"100=Tradicionais", "106=Especiais", "110="}));
        QVERIFY(_names->cached());
        // The total over all paths, so a new request for the failed group 3 would show in the loop
        // as well.
        const int asked = _h->backend().requestCount();
        // Served from what was kept more than once: handing the names out leaves them kept.
        for (int time = 0; time < 2; ++time) {
            const StockCategoryNames again = awaitTask(_names->loadStockCategoryNames());
            QCOMPARE(_h->backend().requestCount(), asked);
            QCOMPARE(namesOf(again.subgroupNames), namesOf(names.subgroupNames));
            QCOMPARE(namesOf(again.groupNames), namesOf(names.groupNames));
        }
        QCOMPARE(namesOf(_names->cached()->groupNames), namesOf(names.groupNames));
    }

    // The products by id load the whole catalogue once when it holds none; without a catalogue
    // there are none and nothing is asked.
    void productsComeFromTheCatalogue() {
        const StockProductsById products = awaitTask(_names->loadProductById());
        QCOMPARE(products.ids(), (QList<qint64>{1, 2}));
        QCOMPARE(products.find(2)->name, std::optional<QString>("Pastel"));
        QVERIFY(!products.find(3));
        QCOMPARE(_h->productPages, 1);
        // The catalogue is filled by now, so the second load is served from it and the page count
        // stays at 1.
        QCOMPARE(awaitTask(_names->loadProductById()).size(), 2);
        QCOMPARE(_h->productPages, 1);
        // This helper shares the harness, so an unchanged page count shows that it asked for
        // nothing.
        const std::unique_ptr<StockCategoryNamesHelper> alone = helper(false);
        QVERIFY(awaitTask(alone->loadProductById()).isEmpty());
        QCOMPARE(_h->productPages, 1);
    }

    // Id 4 comes first as "A" and last as "C". Its place is set by the first and its product by
    // the last, giving the ids 4, 2 and the name "C". The entry without an id is dropped.
    void anIdListedTwiceKeepsItsPlaceWithItsLastProduct() {
        QList<Product> list;
        for (const char* text : {R"({"id": 4, "name": "A"})", R"({"name": "Sem id"})",
                                 R"({"id": 2, "name": "B"})", R"({"id": 4, "name": "C"})"})
            list.append(Product::fromJson(*json::parse(text)));
        const StockProductsById products(list);
        QCOMPARE(products.ids(), (QList<qint64>{4, 2}));
        QCOMPARE(products.find(4)->name, std::optional<QString>("C"));
    }
};

}  // namespace StockCategoryNamesTest

QTEST_GUILESS_MAIN(StockCategoryNamesTest::TestStockCategoryNames)
#include "tst_stock_category_names.moc"
