/*
 * Tests how the lines of an imported invoice become stock entries. Each invoice line is turned
 * into a choice that holds a product, not yet set, and two editable texts for quantity and cost.
 * When the import is confirmed the texts are read back, and each choice with a product and a
 * quantity of at least 1 gives one item, in the order of the lines. Texts that cannot be read
 * count as 0, which drops a line if it is the quantity but not if it is the cost.
 */
#include <QtTest>

#include "features/stock/helpers/fiscal_import_lines.h"

namespace FiscalImportLinesTest {

namespace {

// Code, NCM and unit are fixed, so in the detail texts below only the quantity and the value
// change.
FiscalImportItemModel line(qint64 number, double quantidade, double valor) {
    FiscalImportItemModel l;
    l.numeroItem = number;
    l.codigo = QStringLiteral("7891");
    l.ncm = QStringLiteral("19059090");
    l.unidade = QStringLiteral("KG");
    l.quantidade = quantidade;
    l.valorUnitario = valor;
    return l;
}

// Takes the quantity and cost as the texts a user would leave in the fields; nothing is parsed
// until the confirmation items are made.
FiscalImportLineChoice choice(std::optional<qint64> product, const char* quantity,
                              const char* cost) {
    return FiscalImportLineChoice{product, QString::fromUtf8(quantity), QString::fromUtf8(cost)};
}

}  // namespace

// The invoice lines' rules without a widget: what a line shows and prefills, how its typed
// quantity and cost are read, and which lines become confirmation items.
class TestFiscalImportLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLineShowsAndPrefills_data() {
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("quantityField");
        QTest::addColumn<QString>("costField");
        // The detail shows the quantity as 2.50, with a point, next to money with a comma. The
        // quantity field takes whole numbers only, so 2.5 is rounded up to 3.
        QTest::newRow("fraction") << 2.5 << 12.5 << "Cód. 7891 • NCM 19059090 • 2.50 KG × R$ 12,50"
                                  << "3"
                                  << "12,50";
        // A whole quantity has no decimals, and the cost is rounded to the cent and grouped:
        // 1234.567 gives 1.234,57.
        QTest::newRow("whole") << 4.0 << 1234.567 << "Cód. 7891 • NCM 19059090 • 4 KG × R$ 1.234,57"
                               << "4"
                               << "1.234,57";
        // 1.49 rounds down to 1 in the field, while half a cent rounds up to 0,01.
        QTest::newRow("below a half")
            << 1.49 << 0.005 << "Cód. 7891 • NCM 19059090 • 1.49 KG × R$ 0,01"
            << "1"
            << "0,01";
        QTest::newRow("nothing") << 0.0 << 0.0 << "Cód. 7891 • NCM 19059090 • 0 KG × R$ 0,00"
                                 << "0"
                                 << "0,00";
        // A quantity under a half prefills as 0, so such a line gives no item until the user types
        // at least 1, even if a product is chosen.
        QTest::newRow("three decimals")
            << 0.125 << 3.0 << "Cód. 7891 • NCM 19059090 • 0.13 KG × R$ 3,00"
            << "0"
            << "3,00";
    }
    void aLineShowsAndPrefills() {
        QFETCH(double, quantidade);
        QFETCH(double, valor);
        QFETCH(QString, detail);
        QFETCH(QString, quantityField);
        QFETCH(QString, costField);
        const FiscalImportItemModel l = line(1, quantidade, valor);
        QCOMPARE(FiscalImportLines::detailLine(l), detail);
        const FiscalImportLineChoice prefilled = FiscalImportLines::prefilled(l);
        // No product is guessed from the invoice: linking one is left to the user.
        QVERIFY(!prefilled.productId);
        QCOMPARE(prefilled.quantityText, quantityField);
        QCOMPARE(prefilled.costText, costField);
    }

    void typedTextsAreRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<double>("cost");
        QTest::newRow("empty") << "" << qint64(0) << 0.0;
        QTest::newRow("digits") << "12" << qint64(12) << 12.0;
        // The same text reads differently in each field. The cost drops the thousands point and
        // takes the comma as the decimal mark, while the quantity accepts whole digits only and
        // gives 0.
        QTest::newRow("money") << "1.234,56" << qint64(0) << 1234.56;
        // A fraction typed as a quantity is 0, not 3: it is neither cut nor rounded.
        QTest::newRow("comma") << "3,5" << qint64(0) << 3.5;
        QTest::newRow("letters") << "abc" << qint64(0) << 0.0;
    }
    void typedTextsAreRead() {
        QFETCH(QString, text);
        QFETCH(qint64, quantity);
        QFETCH(double, cost);
        QCOMPARE(FiscalImportLines::readQuantity(text), quantity);
        QCOMPARE(FiscalImportLines::readCost(text), cost);
    }

    // Lines are kept apart by their place: two with the same number and one without each give
    // their own item; unlinked lines and quantities below 1 give none.
    void theLinkedLinesBecomeItemsInOrder() {
        FiscalPurchaseImportPreviewModel preview;
        // The item numbers repeat, 7 twice and 0 twice, so a lookup by number would mix the lines
        // up. The fourth line is never given a product and has to drop out despite its quantity of
        // 9.
        preview.items = {line(7, 2, 10), line(7, 5, 3.5), line(0, 1, 8), line(0, 9, 1)};
        QList<FiscalImportLineChoice> lines = FiscalImportLines::prefilled(preview);
        QCOMPARE(lines.size(), 4);
        lines[0].productId = 31;
        lines[1].productId = 32;
        // Product 31 is linked a second time. The two lines stay separate items, each with its own
        // quantity and price, and are not added together.
        lines[2].productId = 31;
        const QList<FiscalImportConfirmItem> items = FiscalImportLines::confirmItems(lines);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].productId, 31);
        QCOMPARE(items[0].quantity, 2);
        QCOMPARE(items[0].unitPrice, 10.0);
        QCOMPARE(items[1].productId, 32);
        QCOMPARE(items[1].quantity, 5);
        QCOMPARE(items[1].unitPrice, 3.5);
        QCOMPARE(items[2].productId, 31);
        QCOMPARE(items[2].quantity, 1);
        QCOMPARE(items[2].unitPrice, 8.0);

        // Products 4 and 5 drop out because an empty text and "0" both read as a quantity of 0,
        // and the fourth choice because it has no product. Products 6 and 7 stay, with a cost of 0
        // from an empty text and from "x".
        const QList<FiscalImportConfirmItem> typed = FiscalImportLines::confirmItems(
            {choice(4, "", "2,00"), choice(5, "0", "1,00"), choice(6, "3", ""),
             choice(std::nullopt, "9", "9,00"), choice(7, "2", "x")});
        QCOMPARE(typed.size(), 2);
        QCOMPARE(typed[0].productId, 6);
        QCOMPARE(typed[0].unitPrice, 0.0);
        QCOMPARE(typed[1].productId, 7);
        QCOMPARE(typed[1].unitPrice, 0.0);
        QVERIFY(FiscalImportLines::confirmItems({}).isEmpty());
    }

    void theConfirmationCountsTheItemsSent() {
        QCOMPARE(FiscalImportLines::confirmedText(3),
                 QStringLiteral("3 item(ns) deram entrada no estoque."));
        // One item uses the same wording as several, since "item(ns)" covers both.
        QCOMPARE(FiscalImportLines::confirmedText(1),
                 QStringLiteral("1 item(ns) deram entrada no estoque."));
    }
};

}  // namespace FiscalImportLinesTest

// The rules need no widget, so a core application is enough. The moc include belongs after the
// class, which is defined in this .cpp.
QTEST_GUILESS_MAIN(FiscalImportLinesTest::TestFiscalImportLines)
#include "tst_fiscal_import_lines.moc"
