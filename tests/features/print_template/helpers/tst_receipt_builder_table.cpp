/*
 * Checks the documents of a table order: the bill, the kitchen comanda and the two cancellation
 * texts. Golden files cover whole documents from shared sample data, and smaller tests set a few
 * fields on an order and compare the lines of one section. The clock is shared state: it is set to
 * a fixed moment before each test and reset afterwards, so a printed time cannot change from run
 * to run.
 */
#include <QtTest>

#include "features/print_template/helpers/receipt_builder.h"
#include "features/print_template/receipt_test_support.h"
#include "util/clock.h"

namespace ReceiptBuilderTableTest {

namespace {

using namespace ReceiptTestSupport;

// One enabled section and nothing else, so the lines compared can be traced to a single key.
QList<PrintSectionDef> onlySection(const char* key, int sizeLevel = 1) {
    return {{QString::fromLatin1(key), QString(), true, sizeLevel}};
}

// The lines of a text without its first empty line and its two closing ones.
QStringList bodyOf(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Dropping one line in front and two behind takes three off the size. For a bare frame of two
    // line feeds, three empty strings, that leaves an empty list.
    return lines.mid(1, lines.size() - 3);
}

}  // namespace

class TestReceiptBuilderTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any init(), so the zone is already pinned when the fixed local time is
    // built.
    void initTestCase() { pinTimeZone(); }
    // Qt Test calls init and cleanup around each data row too, and cleanup also runs after a
    // failed comparison, so the fixed time does not leak into the next test.
    void init() { Clock::set(QDateTime(QDate(2025, 3, 5), QTime(19, 2, 41))); }
    void cleanup() { Clock::reset(); }

    void goldenDocuments_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("golden");
        QTest::newRow("bill, 48") << "bill" << 48 << "table_bill_48.txt";
        QTest::newRow("bill, 32") << "bill" << 32 << "table_bill_32.txt";
        QTest::newRow("reprinted comanda, 48") << "comanda" << 48 << "table_comanda_48.txt";
        QTest::newRow("cancelled reprinted comanda, 32")
            << "comanda" << 32 << "table_comanda_32.txt";
        QTest::newRow("cancellation notice, 48") << "notice" << 48 << "cancel_notice_48.txt";
        QTest::newRow("cancellation notice of a generic item, 32")
            << "notice" << 32 << "cancel_notice_32.txt";
        QTest::newRow("kitchen cancellation, 48") << "kitchen" << 48 << "cancel_kitchen_48.txt";
        QTest::newRow("kitchen cancellation, 32") << "kitchen" << 32 << "cancel_kitchen_32.txt";
    }
    void goldenDocuments() {
        QFETCH(QString, document);
        QFETCH(int, width);
        QFETCH(QString, golden);
        // Every row gets its own order, which matters because the cancellation branch changes the
        // header label.
        TableReceiptOrder order = tableOrder();
        QString text;
        if (document == "bill") {
            text = ReceiptBuilder::buildTableOrderFullReceipt(tableFees(), order, "873",
                                                              "Bar do Zé", std::nullopt, width);
        } else if (document == "comanda") {
            // The first flag is true just for the 32-column row, the cancelled one; the last is
            // true for both, as both are reprints. The sections come before the name here, the
            // other way round from the bill.
            text = ReceiptBuilder::buildTableOrderPartialReceipt({caipirinha(), water()}, order,
                                                                 "873", std::nullopt, "Bar", width,
                                                                 width == 32, true);
        } else {
            // The cancellation documents name the table, never a header label.
            order.headerLabel = QStringLiteral("Balcão 3");
            // Width picks the item for the notice: a plain one at 48 columns, one with flavours at
            // 32. The kitchen text uses the same item at both widths.
            const TableReceiptItem item = document == "kitchen" ? picanha()
                                          : width == 48         ? caipirinha()
                                                                : threeFlavours();
            text = document == "kitchen"
                       ? ReceiptBuilder::buildSingleItemCancelPartialReceipt(item, order, "873",
                                                                             "Cozinha", width)
                       : ReceiptBuilder::buildSingleItemCancelReceipt(
                             item, order, "873", "Bar do Zé", std::nullopt, width);
        }
        RECEIPT_COMPARE(text, golden);
    }

    // The fee is a percentage of the subtotal, 122 × 10% = 12,20, and is added to the order's
    // total: 122 + 12,20 = 134,20. In the second row the subtotal is 100 but the total is still
    // 122, so the result is 134,50 and not 112,50. The rate keeps a decimal point while amounts
    // use a comma.
    void feeLines_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("feeLine");
        QTest::addColumn<QString>("totalLine");
        QTest::newRow("whole rate")
            << 10.0 << 122.0 << "Taxa de serviço (10%)" + QString(19, ' ') + "R$ 12,20"
            << "TOTAL" + QString(34, ' ') + "R$ 134,20";
        QTest::newRow("rate with a decimal")
            << 12.5 << 100.0 << "Taxa de serviço (12.5%)" + QString(17, ' ') + "R$ 12,50"
            << "TOTAL" + QString(34, ' ') + "R$ 134,50";
        QTest::newRow("zero rate still printed")
            << 0.0 << 122.0 << "Taxa de serviço (0%)" + QString(21, ' ') + "R$ 0,00"
            << "TOTAL" + QString(34, ' ') + "R$ 122,00";
    }
    void feeLines() {
        QFETCH(double, rate);
        QFETCH(double, subtotal);
        QFETCH(QString, feeLine);
        QFETCH(QString, totalLine);
        TableReceiptOrder order;
        order.subtotal = subtotal;
        // Fixed for all rows, so that a total wrongly based on the subtotal shows up in the row
        // where the two differ.
        order.total = 122;
        const QStringList lines = bodyOf(ReceiptBuilder::buildTableOrderFullReceipt(
            {{QStringLiteral("Taxa de serviço"), TableReceiptFee::Kind::percent, rate}}, order, "1",
            "", onlySection("totals"), 48));
        // The fee is the second line of the body and the total the fourth. A missing line reads as
        // an empty string and fails the comparison.
        QCOMPARE(lines.value(1), feeLine);
        QCOMPARE(lines.value(3), totalLine);
    }

    // The change must be more than half a cent. When it is, two lines are added, received and
    // change, taking the body from 4 to 6.
    void changeThreshold_data() {
        QTest::addColumn<double>("troco");
        QTest::addColumn<int>("lines");
        QTest::newRow("exactly half a cent") << 0.005 << 4;
        QTest::newRow("a cent") << 0.01 << 6;
    }
    void changeThreshold() {
        QFETCH(double, troco);
        QFETCH(int, lines);
        TableReceiptOrder order;
        order.total = 10;
        order.troco = troco;
        const QStringList body = bodyOf(ReceiptBuilder::buildTableOrderFullReceipt(
            {}, order, "1", "", onlySection("totals"), 32));
        QCOMPARE(body.size(), lines);
        // A failed size check above has already left the slot, so index 3 exists here. Received is
        // total plus change: 10 + 0,01 = 10,01.
        if (lines == 6) QCOMPARE(body[3], "Recebido" + QString(16, ' ') + "R$ 10,01");
    }

    // The label takes the place of the table's name and is centred the same way: 13 characters in
    // 32 columns leave 9 spaces in front. The rule beneath comes from that section, and the note
    // follows in list order.
    void headerLabelReplacesTheTable() {
        TableReceiptOrder order = tableOrder();
        order.headerLabel = QStringLiteral("Balcão - João");
        QList<PrintSectionDef> sections{{"tableName", "", true, 1}, {"note", "", true, 1}};
        QCOMPARE(
            bodyOf(ReceiptBuilder::buildTableOrderFullReceipt({}, order, "1", "", sections, 32)),
            (QStringList{QString(9, ' ') + "Balcão - João", QString(32, '='), "Obs: sem gelo"}));
    }

    // The unit price is multiplied before the room is measured: 617.25 × 2 = 1234.50, ten columns
    // with the currency sign and no thousands separator.
    void billCutsTheNameToTheRoom() {
        TableReceiptOrder order;
        TableReceiptItem item;
        item.productName = QStringLiteral("Costela no bafo com mandioca");
        item.quantity = 2;
        item.discountedPrice = 617.25;
        order.items = {item};
        // 32 − 3 − 10 − 1: eighteen characters of the name.
        QCOMPARE(bodyOf(ReceiptBuilder::buildTableOrderFullReceipt({}, order, "1", "",
                                                                   onlySection("items"), 32))
                     .value(1),
                 QStringLiteral("2x Costela no bafo co R$ 1234,50"));
    }

    // Enlarged letters take two columns, so the title is centred in 24: (24 − 7) / 2 gives 8
    // spaces. The size is reset before the closing rule, which therefore spans the full 48
    // columns. The item passed in prints nothing, as its section is not listed.
    void comandaEndsWithAFullRuleAfterALargeSection() {
        const QString text = ReceiptBuilder::buildTableOrderPartialReceipt(
            {picanha()}, tableOrder(), "9", onlySection("tableName", 3), "Grill", 48);
        const QString reset = QStringLiteral("\x1D\x21") + QChar(0);
        QCOMPARE(text, "\n\x1D\x21\x11" + QString(8, ' ') + "MESA 12" + reset + "\n" +
                           QString(48, '=') + "\n\n");
    }

    // A generic name has no flavour of its own, so the listed ones follow directly. The size label
    // loses its outer spaces before it is added to the item and to each flavour, and the empty
    // notes print no line.
    void genericCancelledItemHasNoPizzaHeader() {
        TableReceiptItem item = threeFlavours();
        item.productName = QStringLiteral("Meio a Meio");
        item.flavorSizeLabel = QStringLiteral(" M ");
        item.flavorSplit = {{"Calabresa", ""}, {"Atum", ""}};
        QCOMPARE(bodyOf(ReceiptBuilder::buildSingleItemCancelReceipt(
                     item, tableOrder(), "1", "", onlySection("cancelItem"), 32)),
                 (QStringList{"1x Meio a Meio M", "> Calabresa M", "> Atum M", QString(32, '=')}));
    }

    // A default order names no operator, and the section then leaves out its line entirely instead
    // of printing a caption with no name.
    void operatorOnlyWhenKnown() {
        TableReceiptOrder order;
        QCOMPARE(ReceiptBuilder::buildTableOrderFullReceipt({}, order, "1", "",
                                                            onlySection("operator"), 32),
                 QStringLiteral("\n\n"));
    }
};

}  // namespace ReceiptBuilderTableTest

// Provides main() with a QCoreApplication and no GUI. The generated .moc file is included after
// the class because its code refers to it.
QTEST_GUILESS_MAIN(ReceiptBuilderTableTest::TestReceiptBuilderTable)
#include "tst_receipt_builder_table.moc"
