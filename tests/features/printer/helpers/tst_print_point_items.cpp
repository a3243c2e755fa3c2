/*
 * Exercises the rules that tie products to print points, on small lists built in memory. Points
 * are folded into a map from product id to the name of the other point holding it; that map, the
 * product names and the ticked ids together give the conflict lines. On the listing side, a filter
 * yields positions in the product list, the positions yield ids, and the ids drive ticking and
 * unticking. Order is part of the expected results for the map and the selection, not just
 * content.
 */
#include <QtTest>

#include "features/category/domain/models/category_model.h"
#include "features/printer/helpers/print_point_items.h"
#include "features/restaurant/domain/models/product.h"
#include "support/test_metatypes.h"

namespace PrintPointItemsTest {

namespace {

Product product(std::optional<qint64> id, std::optional<QString> name,
                QStringList categories = {}) {
    Product p;
    p.id = id;
    p.name = std::move(name);
    // Without categories the field is left as a new Product has it, instead of being set to an
    // empty list.
    if (!categories.isEmpty()) {
        QList<CategoryIds> entries;
        // One entry per text, in order. The filters depend on the position: the second entry is
        // the one a sub-category is matched against.
        for (const QString& c : categories) entries.append(CategoryIds{c});
        p.categoryIds = entries;
    }
    return p;
}

PrintPointModel point(const QString& id, const QString& name, QList<qint64> products) {
    PrintPointModel p;
    p.id = id;
    p.printerName = name;
    p.productIds = std::move(products);
    return p;
}

// Inserts one by one, as the set keeps the order of insertion: ids({3, 2, 250}) is read back as 3,
// 2, 250.
ProductIdSet ids(std::initializer_list<qint64> list) {
    ProductIdSet set;
    for (const qint64 id : list) set.insert(id);
    return set;
}

// Comparing lists checks the order of the ticks as well as which ids are there.
QList<qint64> asList(const ProductIdSet& set) {
    return QList<qint64>(set.begin(), set.end());
}

// A small menu: two pizzas in "Pizzas" (3), the second in its sub-category "Tradicionais" (30);
// a drink in "Bebidas" (4) with only its category; a nameless product; one without an id.
QList<Product> menu() {
    // The filter cases refer to these products by position, from 0 to 4, so moving or inserting
    // one changes their expected lists.
    return {product(1, QStringLiteral("Pizza Margherita"), {"3"}),
            product(2, QStringLiteral("Pizza Calabresa"), {"3", "30"}),
            product(3, QStringLiteral("Café Expresso"), {"4"}),
            product(4, std::nullopt, {"4", "40"}),
            product(std::nullopt, QStringLiteral("Sem id"), {"3", "30"})};
}

}  // namespace

// Which point holds which product, the conflict lines of the save, and what the items tab lists
// and ticks.
class TestPrintPointItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first point in list order wins; the point being edited never counts.
    void otherPointMapSkipsTheEditedPointAndKeepsTheFirstHolder() {
        const QList<PrintPointModel> points{point("a", "Cozinha", {5, 1}),
                                            point("b", "Bar", {1, 2, 5}),
                                            point("c", "Forno", {2, 9})};
        // With no point being edited all three count: 5 and 1 come from "Cozinha", "Bar" adds only
        // 2, and "Forno" adds only 9.
        const OtherPointMap forNew = PrintPointItems::otherPointMap(points, std::nullopt);
        QList<std::pair<qint64, QString>> seen(forNew.begin(), forNew.end());
        QCOMPARE(seen, (QList<std::pair<qint64, QString>>{
                           {5, "Cozinha"}, {1, "Cozinha"}, {2, "Bar"}, {9, "Forno"}}));
        // With "b" left out, product 2 passes to its next holder, "Forno"; 5 and 1 stay with
        // "Cozinha".
        const OtherPointMap editingBar =
            PrintPointItems::otherPointMap(points, QStringLiteral("b"));
        seen = QList<std::pair<qint64, QString>>(editingBar.begin(), editingBar.end());
        QCOMPARE(seen, (QList<std::pair<qint64, QString>>{
                           {5, "Cozinha"}, {1, "Cozinha"}, {2, "Forno"}, {9, "Forno"}}));
    }

    // Lines in the map's order (not the tick order); a nameless product shows nothing, one the
    // list does not hold shows its id.
    void conflictLinesNameEachTickedItemOnce() {
        const QList<PrintPointModel> points{point("a", "Cozinha", {77, 4, 1}),
                                            point("b", "Bar", {1, 3})};
        const OtherPointMap others = PrintPointItems::otherPointMap(points, std::nullopt);
        // Product 4 gets an entry with empty text, while 77 gets none. That difference decides
        // between a blank and the id in the lines below.
        const QHash<qint64, QString> names = PrintPointItems::productNames(menu());
        // The map runs 77, 4, 1, 3, and so do the lines, although 3 was ticked first. Product 2 is
        // ticked too, but no other point holds it, so it gives no line.
        QCOMPARE(PrintPointItems::conflictLines(ids({3, 1, 4, 77, 2}), others, names),
                 (QStringList{"• 77  →  Cozinha", "•   →  Cozinha",
                              "• Pizza Margherita  →  Cozinha", "• Café Expresso  →  Bar"}));
        QVERIFY(PrintPointItems::conflictLines(ids({2}), others, names).isEmpty());
    }

    void itemNamesFollowThePointAndDropTheUnknown() {
        const QHash<qint64, QString> names = PrintPointItems::productNames(menu());
        // Five products give four names: the nameless one counts, the one without an id cannot be
        // looked up and is left out.
        QCOMPARE(names.size(), 4);
        // Here both the unknown 99 and the nameless 4 are dropped, unlike in the conflict lines,
        // and the rest keeps the point's own order.
        QCOMPARE(PrintPointItems::itemNames(point("a", "Cozinha", {3, 99, 4, 1}), names),
                 (QStringList{"Café Expresso", "Pizza Margherita"}));
        QVERIFY(PrintPointItems::itemNames(point("a", "Cozinha", {99, 98, 4}), names).isEmpty());
        // No product list at all is accepted and gives no names.
        QVERIFY(PrintPointItems::productNames(std::nullopt).isEmpty());
    }

    // The listed column holds positions in menu(), not product ids, which lets the product without
    // an id appear as 4.
    void filters_data() {
        QTest::addColumn<std::optional<qint64>>("category");
        QTest::addColumn<std::optional<qint64>>("subCategory");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("listed");
        const std::optional<qint64> none;
        QTest::newRow("no filter lists everything in order")
            << none << none << QString() << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("category matches any entry")
            << std::optional<qint64>(3) << none << QString() << QList<int>{0, 1, 4};
        // Position 0 is in category 3 but has no second entry, so it drops out.
        QTest::newRow("sub-category needs a second entry")
            << std::optional<qint64>(3) << std::optional<qint64>(30) << QString()
            << QList<int>{1, 4};
        // Three products carry 3 as their first entry, yet none as their second, so nothing is
        // listed.
        QTest::newRow("the second entry only, never the first")
            << none << std::optional<qint64>(3) << QString() << QList<int>{};
        QTest::newRow("accent- and case-free search")
            << none << none << QStringLiteral("cafe") << QList<int>{2};
        QTest::newRow("search and category together")
            << std::optional<qint64>(3) << none << QStringLiteral("calabresa") << QList<int>{1};
        // Category 4 with sub-category 40 does fit position 3; only the query removes it.
        QTest::newRow("a nameless product never matches a query")
            << std::optional<qint64>(4) << std::optional<qint64>(40) << QStringLiteral("a")
            << QList<int>{};
    }
    void filters() {
        QFETCH(std::optional<qint64>, category);
        QFETCH(std::optional<qint64>, subCategory);
        QFETCH(QString, query);
        QFETCH(QList<int>, listed);
        const PrintPointItemFilter filter{category, subCategory, query};
        QCOMPARE(PrintPointItems::listedProducts(menu(), filter), listed);
    }

    // Select-all touches only what is listed; the ticks of hidden products stay, in their order.
    void selectAllTouchesOnlyTheListed() {
        const QList<Product> products = menu();
        // Category 3 gives positions 0, 1 and 4, and the search then drops 4, whose name is "Sem
        // id".
        const QList<int> pizzas = PrintPointItems::listedProducts(
            products, PrintPointItemFilter{3, std::nullopt, QStringLiteral("pizza")});
        const QList<qint64> listed = PrintPointItems::listedIds(products, pizzas);
        QCOMPARE(listed, (QList<qint64>{1, 2}));
        // 3 and 250 are ticked but not listed, so they must come through both steps below. Of the
        // listed ids only 2 is ticked, which is not enough for allTicked.
        ProductIdSet selected = ids({3, 2, 250});
        QVERIFY(!PrintPointItems::allTicked(listed, selected));
        // 2 is ticked already and keeps its place; only 1 is added, at the end.
        PrintPointItems::tickAll(listed, selected);
        QCOMPARE(asList(selected), (QList<qint64>{3, 2, 250, 1}));
        QVERIFY(PrintPointItems::allTicked(listed, selected));
        // Removes 1 and 2, including the 2 that was ticked before select-all.
        PrintPointItems::untickAll(listed, selected);
        QCOMPARE(asList(selected), (QList<qint64>{3, 250}));
        // Nothing listed offers "Selecionar todos", which then ticks nothing.
        QVERIFY(!PrintPointItems::allTicked({}, selected));
    }

    void categoryNamesAndTheCountLine() {
        CategoryModel pizzas;
        pizzas.id = 3;
        pizzas.name = QStringLiteral("Pizzas");
        CategoryModel nameless;
        nameless.id = 4;
        CategoryModel noId;
        noId.name = QStringLiteral("Sem id");
        // The keys are ids as text, the same form the products' category entries use. A category
        // without a name stays with empty text; one without an id is dropped.
        const QHash<QString, QString> names =
            PrintPointItems::categoryNames(QList<CategoryModel>{pizzas, nameless, noId});
        QCOMPARE(names, (QHash<QString, QString>{{"3", "Pizzas"}, {"4", ""}}));
        // Only 1 takes the singular; 0 is worded as a plural.
        QCOMPARE(PrintPointItems::listedCountText(1), QStringLiteral("1 item"));
        QCOMPARE(PrintPointItems::listedCountText(2), QStringLiteral("2 itens"));
        QCOMPARE(PrintPointItems::listedCountText(0), QStringLiteral("0 itens"));
    }
};

}  // namespace PrintPointItemsTest

QTEST_GUILESS_MAIN(PrintPointItemsTest::TestPrintPointItems)
#include "tst_print_point_items.moc"
