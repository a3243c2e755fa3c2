/*
 * Checks the two order documents, the full receipt and the kitchen one, from the order and its
 * items down to the printed lines. Golden files cover whole documents; the other tests build an
 * order or an item from JSON, switch on a single section and compare the few lines it prints. A
 * receipt with no sections still has its frame, one empty line first and two line feeds last,
 * which the expected values include or the helpers cut away. The time zone is pinned before the
 * first test, since the golden texts must not depend on the machine.
 */
#include <QtTest>

#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/print_template/helpers/receipt_builder.h"
#include "features/print_template/receipt_test_support.h"
#include "util/json.h"

namespace ReceiptBuilderOrderTest {

namespace {

using namespace ReceiptTestSupport;

// Goes through the model's own JSON parser, so the item tests cover the reading of the fields as
// well as the printing.
OrderDetailsModel lineOf(const char* json) {
    return OrderDetailsModel::fromJson(Json::parse(json));
}

// The built lines between the item header's rule and the closing rule.
QStringList itemLinesOf(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The expression matches the complete header line, and adding 2 steps over that header and the
    // rule beneath it. The text must therefore contain the items section.
    const qsizetype start = lines.indexOf(QRegularExpression("^ITEM +PRECO$")) + 2;
    // The search starts after the header's own rule, otherwise it would stop there and give no
    // items. It ends at the first line made of dashes alone, which no item line in these tests is.
    const qsizetype end = lines.indexOf(QRegularExpression("^-+$"), start);
    return lines.mid(start, end - start);
}

// The list holds one enabled section, so whatever the receipt prints besides its frame comes from
// that key. Level 1 is the normal size; enlargedSectionUsesHalfTheWidth passes 3.
QList<PrintSectionDef> onlySection(const char* key, int sizeLevel = 1) {
    return {{QString::fromLatin1(key), QString(), true, sizeLevel}};
}

}  // namespace

class TestReceiptBuilderOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, ahead of every other slot in the class.
    void initTestCase() { pinTimeZone(); }

    // The two flags choose the builder and the sample order. A row's width must agree with its
    // golden file, since nothing ties the two together but the row itself.
    void goldenDocuments_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("ifood");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("golden");
        QTest::newRow("conferência of a delivery, 48")
            << true << false << 48 << "full_delivery_48.txt";
        QTest::newRow("conferência of a delivery, 32")
            << true << false << 32 << "full_delivery_32.txt";
        QTest::newRow("cancelled iFood conferência, 48")
            << true << true << 48 << "full_ifood_cancelled_48.txt";
        // The spaced pickup line would not fit 32 columns: the code prints whole, unspaced.
        QTest::newRow("cancelled iFood conferência, 32")
            << true << true << 32 << "full_ifood_cancelled_32.txt";
        QTest::newRow("kitchen comanda of a delivery, 32")
            << false << false << 32 << "partial_delivery_32.txt";
        QTest::newRow("kitchen comanda of a delivery, 48")
            << false << false << 48 << "partial_delivery_48.txt";
    }
    void goldenDocuments() {
        QFETCH(bool, full);
        QFETCH(bool, ifood);
        QFETCH(int, width);
        QFETCH(QString, golden);
        const OrderModel order = ifood ? ifoodOrder() : deliveryOrder();
        const QList<OrderDetailsModel> items = ifood ? ifoodItems() : deliveryItems();
        // The flag that picks the sample order is also passed to the builder, so the two cannot
        // disagree. Mind the argument order: the full receipt takes the name before the optional
        // sections, the partial one after them. Passing nullopt leaves the choice of sections to
        // the builder.
        const QString text =
            full ? ReceiptBuilder::buildFullReceipt(items, ifood, order, "Pizzaria Bella Napoli",
                                                    std::nullopt, width)
                 : ReceiptBuilder::buildPartialReceipt(items, ifood, order, std::nullopt, "Cozinha",
                                                       width);
        RECEIPT_COMPARE(text, golden);
    }

    // Change prints only above half a cent, so 0.005 itself and a negative value leave the total
    // alone. With 5 of change on a total of 45, two lines join it: received 45 + 5 = 50, and the
    // change.
    void changeLines_data() {
        QTest::addColumn<QString>("troco");
        QTest::addColumn<QStringList>("lines");
        const QString total = "TOTAL" + QString(35, ' ') + "R$ 45,00";
        QTest::newRow("below the threshold") << "0.004" << QStringList{total};
        QTest::newRow("at the threshold") << "0.005" << QStringList{total};
        QTest::newRow("five") << "5"
                              << QStringList{total, "Recebido" + QString(32, ' ') + "R$ 50,00",
                                             "TROCO" + QString(36, ' ') + "R$ 5,00"};
        QTest::newRow("negative") << "-5" << QStringList{total};
    }
    void changeLines() {
        QFETCH(QString, troco);
        QFETCH(QStringList, lines);
        // The change is put between quotes, so the model reads it from a JSON string, while the
        // order amount next to it is a number.
        const OrderModel order = OrderModel::fromJson(Json::parse(
            QStringLiteral(R"({"id":1,"order_amount":45,"troco":"%1"})").arg(troco).toStdString()));
        const QString text =
            ReceiptBuilder::buildFullReceipt({}, false, order, "", onlySection("totals"), 48);
        // Three lines go from each end. With change the text has nine lines and mid(3, 3) keeps
        // total, received and change; without it there are seven and mid(3, 1) keeps the total.
        QStringList built = text.split('\n');
        // Empty line, subtotal, rule ... rule, two empty lines.
        built = built.mid(3, built.size() - 6);
        QCOMPARE(built, lines);
    }

    // Amounts of zero print no line: the restaurant discount, the additional charge and the
    // delivery charge are all missing below. With no items the subtotal is 0, yet TOTAL shows 60,
    // because it is taken from order_amount and not worked out from the lines above it.
    void totalsShowOnlyWhatIsCharged() {
        const OrderModel order = OrderModel::fromJson(Json::parse(R"({"order_amount": 60,
            "restaurant_discount_amount": 0, "coupon_discount_amount": 5, "total_tax_amount": 1.2,
            "additional_charge": 0, "delivery_charge": 0, "dm_tips": 3})"));
        const QStringList built =
            ReceiptBuilder::buildFullReceipt({}, false, order, "", onlySection("totals"), 32)
                .split('\n');
        // Index 0 is the empty first line, so the six compared lines run from the subtotal to the
        // total. The subtotal prints even at zero.
        QCOMPARE(built.mid(1, 6),
                 (QStringList{"Subtotal" + QString(17, ' ') + "R$ 0,00",
                              "Desconto cupom" + QString(9, ' ') + "- R$ 5,00",
                              "Taxa" + QString(21, ' ') + "R$ 1,20",
                              "Gorjeta entregador" + QString(7, ' ') + "R$ 3,00", QString(32, '-'),
                              "TOTAL" + QString(19, ' ') + "R$ 60,00"}));
    }

    // An item's amount is price times quantity, plus total_add_on_price once: 10 × 3 + 4 = 34 in
    // the first row. An add-on line shows its own price times its own quantity, 0.5 × 2 = 1 for
    // Ovo, and an add-on with an empty name prints nothing. When the name is too long it is cut,
    // never the amount, and one space stays between them.
    void itemLines_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("lines");
        // Add-ons count for every unit: the add-on total is already the line's.
        QTest::newRow("add-ons per unit")
            << R"({"food_details":{"name":"Lanche"},"price":10,"quantity":3,"total_add_on_price":4,
                   "add_ons":[{"name":"Queijo","price":1,"quantity":1},
                              {"name":"Ovo","price":0.5,"quantity":2},
                              {"name":"","price":9,"quantity":1}]})"
            << QStringList{"3x Lanche" + QString(15, ' ') + "R$ 34,00",
                           "   + 1x Queijo" + QString(11, ' ') + "R$ 1,00",
                           "   + 2x Ovo" + QString(14, ' ') + "R$ 1,00"};
        // 32 − 3 − 9 − 1: nineteen characters of the name are left.
        QTest::newRow("name cut to the room")
            << R"({"food_details":{"name":"Hambúrguer Artesanal Duplo"},"price":52.5,"quantity":2})"
            << QStringList{"2x Hambúrguer Artesana R$ 105,00"};
        // The product id stands in for the missing name, and a missing quantity counts as 1.
        QTest::newRow("no product name")
            << R"({"food_id":9,"price":2})"
            << QStringList{"1x Item #9" + QString(15, ' ') + "R$ 2,00"};
        // The older form of a variation has just a type, which prints as it is. An entry with an
        // empty type gives no line.
        QTest::newRow("old variations")
            << R"({"food_details":{"name":"Açaí"},"price":12,"quantity":1,
                   "variation":[{"type":"500ml","price":0},{"type":"","price":0}]})"
            << QStringList{"1x Açaí" + QString(17, ' ') + "R$ 12,00", "   > 500ml"};
        // The product itself is the first flavour, so a list of one flavour makes a half-and-half
        // pizza. The item's note goes under that first flavour, and the size M is repeated on each
        // flavour line. The variation's label, Média, does not appear.
        QTest::newRow("flavours hide the variations")
            << R"({"food_details":{"name":"Pizza Portuguesa"},"price":50,"quantity":1,
                   "note":"sem azeitona",
                   "variation":[{"name":"Tamanho","type":"M","values":[{"label":"Média"}]}],
                   "flavors":[{"name":"Calabresa"}]})"
            << QStringList{"1x Pizza Portuguesa" + QString(5, ' ') + "R$ 50,00",
                           "   Pizza Meio a Meio (M)", "> Pizza Portuguesa M", "   *sem azeitona",
                           "> Calabresa M"};
        // A generic name is recognised despite the spaces around it, though it prints with them.
        // Such a product is not a flavour itself, so there is no header and only the listed
        // flavours follow. Without a variation the size is G, and a note of blanks prints nothing.
        QTest::newRow("generic item")
            << R"({"food_details":{"name":" Meio a Meio "},"price":40,"quantity":1,
                   "flavors":[{"name":"Calabresa","note":"  "}]})"
            << QStringList{"1x  Meio a Meio  G" + QString(6, ' ') + "R$ 40,00", "> Calabresa G"};
        // This name is generic too: the size joins the item's line. A null flavour name is read as
        // empty but keeps its line, leaving both spaces between the mark and the size.
        QTest::newRow("flavours as text")
            // The list of flavours may come as a text that holds it.
            << "{\"food_details\":{\"name\":\"Quatro Sabores\"},\"price\":80,\"quantity\":1,"
               "\"flavors\":\"[{\\\"name\\\":\\\"Atum\\\"},{\\\"name\\\":null}]\"}"
            << QStringList{"1x Quatro Sabores G" + QString(5, ' ') + "R$ 80,00", "> Atum G",
                           ">  G"};
    }
    void itemLines() {
        QFETCH(QString, json);
        QFETCH(QStringList, lines);
        // The byte array made by toUtf8() lives until the end of the full expression, long enough
        // for lineOf to parse the pointer.
        const QString text =
            ReceiptBuilder::buildFullReceipt({lineOf(json.toUtf8().constData())}, false,
                                             OrderModel::withId(1), "", onlySection("items"), 32);
        QCOMPARE(itemLinesOf(text), lines);
    }

    void enlargedSectionUsesHalfTheWidth() {
        const QString text = ReceiptBuilder::buildFullReceipt({}, false, deliveryOrder(), "Casa",
                                                              onlySection("orderId", 3), 48);
        // In ESC/POS, GS ! sets the character size: 0x11 doubles width and height, 0 returns to
        // normal. The zero byte is joined as a QChar so that it stays part of the text.
        const QString reset = QStringLiteral("\x1D\x21") + QChar(0);
        // "PEDIDO  #1042" centred in 24 columns: 5 spaces.
        QCOMPARE(text, "\n\x1D\x21\x11" + QString(5, ' ') + "PEDIDO  #1042" + reset + "\n\n");
    }

    // These keys belong to the full receipt. The kitchen document must skip them even when they
    // are enabled, leaving nothing but the frame.
    void sectionsOnTheWrongDocumentPrintNothing_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("totals") << "totals";
        QTest::newRow("footer") << "footer";
        QTest::newRow("restaurant") << "restaurantName";
    }
    // The same sample order and items as in the golden rows are passed, so the empty result comes
    // from the key and not from missing input.
    void sectionsOnTheWrongDocumentPrintNothing() {
        QFETCH(QString, key);
        const QList<PrintSectionDef> sections{{key, QString(), true, 1}};
        QCOMPARE(ReceiptBuilder::buildPartialReceipt(deliveryItems(), false, deliveryOrder(),
                                                     sections, "Bar", 32),
                 QStringLiteral("\n\n"));
    }

    void comandaPaymentAndChangeWhenSwitchedOn() {
        QList<PrintSectionDef> sections = PrintTemplateConfig::_secoesComanda();
        // Switches off every other section of the comanda's list as well, so only these two can
        // print. The loop changes a local QList, which detaches from any shared data before it is
        // written.
        for (PrintSectionDef& s : sections) s.enabled = s.key == "payment" || s.key == "change";
        QCOMPARE(
            ReceiptBuilder::buildPartialReceipt({}, false, deliveryOrder(), sections, "Bar", 32),
            QStringLiteral("\nPagamento: Dinheiro\nTroco para R$ 230,00\n\n"));
    }

    // Both conditions are needed: the order must be a delivery and must have an address. A
    // take-away order that still has one prints only the frame.
    void addressOnlyForDeliveries_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("delivery")
            << R"({"order_type":"delivery","delivery_address":{"address":"Rua A"}})"
            << "\nRua A\n\n";
        QTest::newRow("delivery without address") << R"({"order_type":"delivery"})"
                                                  << "\n\n";
        QTest::newRow("take-away with an address")
            << R"({"order_type":"take_away","delivery_address":{"address":"Rua A"}})"
            << "\n\n";
    }
    void addressOnlyForDeliveries() {
        QFETCH(QString, json);
        QFETCH(QString, text);
        const OrderModel order = OrderModel::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(ReceiptBuilder::buildFullReceipt({}, false, order, "", onlySection("address"), 32),
                 text);
    }

    // The trailer needs the exact lower-case channel and a code that is not empty. If caption and
    // code do not fit on one line even unspaced, 15 + 40 = 55 columns against 48, they are split
    // over two, each centred on its own: (48 − 14) / 2 = 17 and (48 − 40) / 2 = 4 spaces.
    void pickupCodeNeedsTheMarketplaceAndACode_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("trailer");
        const QString rule = QString(48, '=');
        // The 17 characters of caption and code become 33 with a space between each pair. Centred
        // in 48 columns that leaves 7.5 on either side, rounded down to 7.
        QTest::newRow("iFood") << "ifood"
                               << "77"
                               << QStringList{rule,
                                              QString(7, ' ') + "C O D .   R E T I R A D A :   7 7",
                                              rule};
        QTest::newRow("other channel") << "app"
                                       << "77" << QStringList{};
        QTest::newRow("upper-case channel") << "IFOOD"
                                            << "77" << QStringList{};
        QTest::newRow("no code") << "ifood"
                                 << "" << QStringList{};
        // Too long even unspaced: the caption and the whole code on a line of its own.
        QTest::newRow("very long code") << "ifood" << QString(40, '9')
                                        << QStringList{rule, QString(17, ' ') + "COD. RETIRADA:",
                                                       QString(4, ' ') + QString(40, '9'), rule};
    }
    void pickupCodeNeedsTheMarketplaceAndACode() {
        QFETCH(QString, via);
        QFETCH(QString, code);
        QFETCH(QStringList, trailer);
        // The channel and the code are set on the order itself, while the builder's own flag stays
        // false, so the trailer must depend on these two fields.
        OrderModel order = OrderModel::withId(1);
        order.createdVia = via;
        order.ifoodPickupCode = code;
        // An empty list is not the same as nullopt: it asks for no sections at all. The trailer
        // still prints, as it is not one of the sections.
        const QList<PrintSectionDef> none;
        const QString text = ReceiptBuilder::buildFullReceipt({}, false, order, "", none, 48);
        // With an empty trailer the three empty strings join into two line feeds, the bare frame.
        QCOMPARE(text,
                 (QStringList{QString()} + trailer + QStringList{QString(), QString()}).join('\n'));
    }
};

}  // namespace ReceiptBuilderOrderTest

// Needs no display, as the builders are tested through the text they return. The .moc include
// below has to follow the class it belongs to.
QTEST_GUILESS_MAIN(ReceiptBuilderOrderTest::TestReceiptBuilderOrder)
#include "tst_receipt_builder_order.moc"
