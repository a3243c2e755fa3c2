#include <QtTest>

#include "features/stock/helpers/stock_group_selection.h"
#include "support/test_metatypes.h"

namespace StockGroupSelectionTest {

namespace {

// Five groups in the back end's order.
StockGroupNames fiveGroups() {
    return {{1, QStringLiteral("Pizzas")},
            {2, QStringLiteral("Água")},
            {3, QStringLiteral("zebra")},
            {4, QStringLiteral("Bebidas quentes")},
            {5, QStringLiteral("bebidas")}};
}

QStringList namesOf(const QList<CategoryModel>& groups) {
    QStringList out;
    for (const CategoryModel& group : groups) out.append(group.name.value_or(QString()));
    return out;
}

}  // namespace

// The group picker's rules: the groups by name, the search, "Selecionar todos" over a filtered
// list, and what confirming answers.
class TestStockGroupSelection final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void groupsAreSortedByTheirLowerCaseNames() {
        StockGroupSelection selection;
        StockGroupNames names = fiveGroups();
        names[6] = QString();
        selection.setGroups(names);
        QCOMPARE(namesOf(selection.groups()),
                 (QStringList{"", "bebidas", "Bebidas quentes", "Pizzas", "zebra", "Água"}));
        QVERIFY(!selection.groups().first().visivelNoAppCliente);
    }

    void theSearchKeepsTheNamesHoldingIt_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << ""
                               << QStringList{"bebidas", "Bebidas quentes", "Pizzas", "zebra",
                                              "Água"};
        QTest::newRow("blanks show all")
            << "   " << QStringList{"bebidas", "Bebidas quentes", "Pizzas", "zebra", "Água"};
        QTest::newRow("any case") << "BEB" << QStringList{"bebidas", "Bebidas quentes"};
        QTest::newRow("a blank as typed") << "s q" << QStringList{"Bebidas quentes"};
        QTest::newRow("a trailing blank counts") << "bebidas " << QStringList{"Bebidas quentes"};
        QTest::newRow("accents count") << "agua" << QStringList{};
        QTest::newRow("an accented letter") << "ÁG" << QStringList{"Água"};
    }
    void theSearchKeepsTheNamesHoldingIt() {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        StockGroupSelection selection;
        selection.setGroups(fiveGroups());
        QCOMPARE(namesOf(selection.filtered(search)), shown);
    }

    // Opened with no ids every group is ticked, and confirming answers all groups (none).
    void openedWithNoneEveryGroupIsTicked() {
        StockGroupSelection selection;
        selection.setGroups(fiveGroups());
        QVERIFY(selection.allSelected());
        QCOMPARE(selection.answer(), QList<qint64>{});
        // Unticking every group also answers all groups.
        for (qint64 id : {1, 2, 3, 4, 5}) selection.toggle(id);
        QVERIFY(!selection.allSelected());
        QVERIFY(selection.selection().isEmpty());
        QCOMPARE(selection.answer(), QList<qint64>{});
    }

    void openedWithTwoOnlyThoseAreTicked() {
        StockGroupSelection selection({4, 2});
        selection.setGroups(fiveGroups());
        QVERIFY(selection.isSelected(4));
        QVERIFY(!selection.isSelected(1));
        QVERIFY(!selection.allSelected());
        QCOMPARE(selection.answer(), (QList<qint64>{4, 2}));
        selection.toggle(1);
        selection.toggle(4);
        QCOMPARE(selection.answer(), (QList<qint64>{2, 1}));
    }

    // "Selecionar todos" with every group ticked and a search showing two of them empties the
    // whole selection, the hidden groups too; tapped again it ticks them all.
    void selectAllOverAFilteredListCountsTheHiddenGroups_data() {
        QTest::addColumn<QList<qint64>>("chosen");
        QTest::addColumn<QList<qint64>>("afterTap");
        QTest::newRow("all ticked") << QList<qint64>{} << QList<qint64>{};
        QTest::newRow("two ticked") << QList<qint64>{3, 4} << QList<qint64>{5, 4, 1, 3, 2};
    }
    void selectAllOverAFilteredListCountsTheHiddenGroups() {
        QFETCH(QList<qint64>, chosen);
        QFETCH(QList<qint64>, afterTap);
        StockGroupSelection selection(chosen);
        selection.setGroups(fiveGroups());
        QCOMPARE(selection.filtered(QStringLiteral("bebidas")).size(), 2);
        selection.toggleAll();
        QCOMPARE(selection.selection(), afterTap);
        selection.toggleAll();
        QCOMPARE(selection.selection().size(), afterTap.isEmpty() ? 5 : 0);
    }

    // No groups came: nothing is all, and confirming answers the ids the picker was opened with.
    void withoutGroupsTheOpeningChoiceStands() {
        StockGroupSelection selection({7, 8});
        selection.setGroups({});
        QVERIFY(!selection.allSelected());
        QCOMPARE(selection.answer(), (QList<qint64>{7, 8}));
        StockGroupSelection none;
        none.setGroups({});
        QCOMPARE(none.answer(), QList<qint64>{});
    }
};

}  // namespace StockGroupSelectionTest

QTEST_GUILESS_MAIN(StockGroupSelectionTest::TestStockGroupSelection)
#include "tst_stock_group_selection.moc"
