/*
 * Checks how a typed-in product form is validated and turned into a Product. One table of changes
 * is applied to a valid form and compares the message of the first failing check, which pins both
 * the rules and their order. The other tests skip validation and call fillProduct() directly, then
 * compare the trimmed, converted or defaulted values with the typed text. Each test starts from a
 * new validForm(), so a row's result comes from its own change and nothing carries over to the
 * next row.
 */
#include <QtTest>

#include "features/product_form/helpers/product_form_submission.h"
#include "support/test_metatypes.h"

namespace ProductFormSubmissionTest {

namespace {

// A form that passes every check: one language, a price, a category, one valid variation of
// each kind.
ProductFormInput validForm() {
    // Fields not set here keep the defaults of ProductFormInput. Among them is the stock type,
    // under which a blank stock passes, so rows about stock have to set stockTypeIndex themselves.
    ProductFormInput in;
    in.languages = {{QStringLiteral("pt-BR"), QStringLiteral("Pizza"), QStringLiteral("Grande")}};
    in.priceText = QStringLiteral("45,90");
    in.categoryId = 3;
    VariationModel single;
    single.nameController = QStringLiteral("Tamanho");
    single.options = {Option(std::nullopt, "Grande", "10,00", "")};
    VariationModel multi;
    multi.nameController = QStringLiteral("Bordas");
    multi.isSingle = false;
    // The range 1 to 2 fits the two options below exactly. Raising the maximum to 3 is therefore
    // enough to exceed them, and swapping the two numbers is enough to put the maximum below the
    // minimum.
    multi.minController = QStringLiteral("1");
    multi.maxController = QStringLiteral("2");
    // These options have no price, which is allowed for multiple choice only; the single choice
    // option above needs its 10,00.
    multi.options = {Option(std::nullopt, "Catupiry", "", ""),
                     Option(std::nullopt, "Cheddar", "", "")};
    in.variations = {single, multi};
    return in;
}

// Changes of a valid form, each making one check fail.
using FormChange = std::function<void(ProductFormInput&)>;

}  // namespace
}  // namespace ProductFormSubmissionTest

// Declared before the first data table that holds one: the type's id is fixed at its first use.
Q_DECLARE_METATYPE(ProductFormSubmissionTest::FormChange)

namespace ProductFormSubmissionTest {

// Qt Test runs each slot once per row of the slot with the same name plus _data, or once if there
// is none. The rows of the first table hold functions rather than values, so a row can change any
// part of the form.
class TestProductFormSubmission : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The number in a row's name is the place of its check in the order. Some rows break two rules
    // at once, and the expected message shows which check has to come first. An empty message
    // means the form passes.
    void checksInOrder_data() {
        QTest::addColumn<FormChange>("change");
        QTest::addColumn<QString>("message");

        QTest::newRow("1 english description blank, price blank too")
            << FormChange([](ProductFormInput& in) {
                   // A description of two blanks counts as missing. The price is cleared too, so
                   // the row also shows that languages are checked before the price.
                   in.languages.append({"en", "Pizza", "  "});
                   in.priceText.clear();
               })
            << "enter_data_for_english";
        QTest::newRow("2 price blank, no category either") << FormChange([](ProductFormInput& in) {
            in.priceText = QStringLiteral("  ");
            in.categoryId.reset();
        }) << "enter_food_price";
        QTest::newRow("3 no category")
            << FormChange([](ProductFormInput& in) { in.categoryId.reset(); })
            << "select_a_category";
        QTest::newRow("4 variation without a name before missing stock")
            << FormChange([](ProductFormInput& in) {
                   // Stock type 2 with a blank stock would fail a later check, so getting the
                   // name's message proves that names come first.
                   in.variations[1].nameController.clear();
                   in.stockTypeIndex = 2;
               })
            << "enter_name_for_every_variation";
        QTest::newRow("5 limited without stock") << FormChange([](ProductFormInput& in) {
            in.stockTypeIndex = 1;
            // The option has stock while the item's own stock text stays blank, so the message
            // must be the one about the item.
            in.variations[0].options[0].stockController = "3";
        }) << "enter_the_item_stock";
        QTest::newRow("6 multiple choice without max")
            << FormChange([](ProductFormInput& in) { in.variations[1].maxController.clear(); })
            << "enter_min_max_for_every_multipart_variation";
        QTest::newRow("7 single choice option without a name")
            << FormChange([](ProductFormInput& in) {
                   // The added option lacks both name and price. The missing name is reported
                   // because names are checked before prices.
                   in.variations[0].options.append(Option(std::nullopt, "", "", ""));
               })
            << "enter_option_name_for_every_variation";
        QTest::newRow("8 single choice option without a price")
            << FormChange([](ProductFormInput& in) {
                   in.variations[0].options[0].priceController.clear();
               })
            << "enter_option_price_for_every_variation";
        QTest::newRow("9 option without stock under daily stock")
            << FormChange([](ProductFormInput& in) {
                   in.stockTypeIndex = 2;
                   // The item's stock is filled so that its own check passes and the blank stock
                   // of the options is reached.
                   in.stockText = QStringLiteral("10");
               })
            << "enter_option_stock_for_every_variation";
        QTest::newRow("10 minimum 0")
            << FormChange([](ProductFormInput& in) { in.variations[1].minController = "0"; })
            << "minimum_type_cant_be_less_then_1";
        // Text that is not a number gets the same message as a minimum of 0.
        QTest::newRow("10 minimum not a number")
            << FormChange([](ProductFormInput& in) { in.variations[1].minController = "x"; })
            << "minimum_type_cant_be_less_then_1";
        QTest::newRow("11 max below min") << FormChange([](ProductFormInput& in) {
            // Both numbers stay within the two options, so only their order is wrong: 1 is below
            // 2.
            in.variations[1].minController = "2";
            in.variations[1].maxController = "1";
        }) << "max_type_cant_be_less_then_minimum_type";
        QTest::newRow("12 max above the options")
            << FormChange([](ProductFormInput& in) { in.variations[1].maxController = "3"; })
            << "max_type_length_should_not_be_more_then_options_length";
        QTest::newRow("13 negative maximum quantity")
            << FormChange([](ProductFormInput& in) { in.maxQuantityText = "-1"; })
            << "maximum_item_order_quantity_can_not_be_negative";
        QTest::newRow("2b a percentage above 100") << FormChange([](ProductFormInput& in) {
            // Type 0 is a percentage, and 100,5 is read as 100.5, just above the limit. The
            // category is missing as well, so the discount has to be checked before it, which
            // explains the place 2b.
            in.discountTypeIndex = 0;
            in.discountText = QStringLiteral("100,5");
            in.categoryId.reset();
        }) << ProductFormSubmission::percentDiscountTooHigh;
        QTest::newRow("passes: a percentage of exactly 100")
            << FormChange([](ProductFormInput& in) {
                   // The limit itself is allowed: 100 passes where 100,5 fails.
                   in.discountTypeIndex = 0;
                   in.discountText = QStringLiteral("100");
               })
            << QString();
        QTest::newRow("passes: an amount above 100 is no percentage")
            << FormChange([](ProductFormInput& in) {
                   in.discountTypeIndex = 1;
                   in.discountText = QStringLiteral("150");
               })
            << QString();
        QTest::newRow("a later variation's fault still counts")
            << FormChange([](ProductFormInput& in) {
                   // The second variation breaks check 12 with a maximum of 3 for two options, and
                   // the added third one breaks check 7 with an unnamed option. Check 7 is
                   // expected, so a check must go through all variations before the next check
                   // begins; going variation by variation would report the maximum first.
                   in.variations[1].maxController = "3";
                   VariationModel extra;
                   extra.nameController = QStringLiteral("Molho");
                   extra.options = {Option(std::nullopt, "", "", "")};
                   in.variations.append(extra);
               })
            << "enter_option_name_for_every_variation";
        QTest::newRow("passes: price 0,00, unlimited without stock, english complete")
            << FormChange([](ProductFormInput& in) {
                   // A price of zero counts as filled in; only a blank one is refused.
                   in.priceText = QStringLiteral("0,00");
                   in.languages.append({"en", "Pizza", "Large"});
               })
            << QString();
        QTest::newRow("passes: multiple-choice options without prices, single min/max unset")
            << FormChange([](ProductFormInput& in) { in.variations[0].minController = "abc"; })
            << QString();
    }

    void checksInOrder() {
        QFETCH(FormChange, change);
        QFETCH(QString, message);
        ProductFormInput in = validForm();
        change(in);
        // When nothing fails there is no message, and value_or() turns that into the empty string
        // the passing rows expect.
        QCOMPARE(ProductFormSubmission::firstFailingCheck(in).value_or(QString()), message);
    }

    // Fills a Product that already holds some values from a form whose texts need trimming,
    // converting or replacing. It covers both what is overwritten and what must survive.
    void filledProduct() {
        ProductFormInput in = validForm();
        // The blank English name falls back to Pizza, while the description only loses its outer
        // blanks and becomes "Big one".
        in.languages.append({"en", " ", " Big one "});
        in.subCategoryId = 30;
        in.discountText = QStringLiteral("abc");
        in.stockText = QStringLiteral(" 12 ");
        in.stockTypeIndex = 1;
        // The dot groups thousands and the comma marks decimals, so this is 1212.5. It is sent as
        // the text "1212.5", without the trailing zero.
        in.variations[0].options[0].priceController = QStringLiteral("1.212,50");
        in.variations[0].options[0].extraInfoController = QStringLiteral(" 8 Fatias ");
        in.variations[0].options[0].stockController = QStringLiteral("4");
        // Blanks and dots are both removed, leaving 19059090.
        in.ncm = QStringLiteral(" 1905.90.90 ");
        in.barcode = QStringLiteral("  ");
        in.cfop = QStringLiteral(" 5102 ");
        in.unidadeFiscal = QStringLiteral("UN");
        AddOns bacon;
        bacon.id = 4;
        AddOns cheddar;
        cheddar.id = 5;
        in.storeAddons = {bacon, cheddar};
        // The numbers are positions in storeAddons, not ids. Position 1 gives id 5, position 7
        // does not exist and is skipped, and position 0 gives id 4, so the product gets 5 and then
        // 4 in the order of selection.
        in.selectedAddons = {1, 7, 0};

        Product product;
        // The id, image and start time are set beforehand because the form does not carry them;
        // filling must leave them as they are. The end time is left unset and is expected to
        // become 23:59.
        product.id = 77;
        product.availableTimeStarts = QStringLiteral("10:00");
        product.image = QStringLiteral("pizza.png");
        ProductFormSubmission::fillProduct(in, product);

        QCOMPARE(product.id, 77);
        QCOMPARE(product.image, std::optional<QString>("pizza.png"));
        QCOMPARE(product.availableTimeStarts, std::optional<QString>("10:00"));
        QCOMPARE(product.availableTimeEnds, std::optional<QString>("23:59"));
        QCOMPARE(product.price, 45.9);
        // The typed "abc" is no number and is sent as a discount of 0.
        QCOMPARE(product.discount, 0.0);
        QCOMPARE(product.discountType, std::optional<QString>("percent"));
        // A text of blanks only is sent as no value, not as an empty string.
        QVERIFY(!product.barcode);
        QCOMPARE(product.ncm, std::optional<QString>("19059090"));
        QCOMPARE(product.cfop, std::optional<QString>("5102"));
        QVERIFY(!product.cest);
        QCOMPARE(product.unidadeFiscal, std::optional<QString>("UN"));
        QVERIFY(!product.origemIcms);
        // The category comes first and the subcategory second, both as text.
        QCOMPARE(*product.categoryIds, (QList<CategoryIds>{CategoryIds{"3"}, CategoryIds{"30"}}));
        QCOMPARE(product.maximumCartQuantity, 100);
        QCOMPARE(product.addOns->size(), 2);
        QCOMPARE(product.addOns->at(0).id, 5);
        QCOMPARE(product.addOns->at(1).id, 4);
        QCOMPARE(product.itemStock, 12);
        QCOMPARE(product.stockType, std::optional<QString>("limited"));
        QCOMPARE(product.veg, 0);
        QCOMPARE(product.isHalal, 0);

        const Variation& size = product.variations->at(0);
        QCOMPARE(size.type, std::optional<QString>("single"));
        QCOMPARE(size.required, std::optional<QString>("off"));
        const VariationOption& big = size.variationValues->at(0);
        QCOMPARE(big.optionPrice, std::optional<QString>("1212.5"));
        QCOMPARE(big.extraInfo, std::optional<QString>("8 Fatias"));
        QCOMPARE(big.totalStock, std::optional<QString>("4"));
        QVERIFY(!big.optionId);
        const Variation& borders = product.variations->at(1);
        QCOMPARE(borders.type, std::optional<QString>("multi"));
        // A blank price and a blank stock are sent as "0.0" and "0", whereas a blank extra info is
        // left out altogether.
        QCOMPARE(borders.variationValues->at(0).optionPrice, std::optional<QString>("0.0"));
        QCOMPARE(borders.variationValues->at(0).totalStock, std::optional<QString>("0"));
        QVERIFY(!borders.variationValues->at(0).extraInfo);

        // An empty text of a second language takes the first language's.
        QStringList translations;
        for (const Translation& t : *product.translations)
            translations.append(*t.locale + u'/' + *t.key + u'=' + *t.value);
        // The order counts: language by language, and the name before the description within each.
        QCOMPARE(translations, (QStringList{"pt-BR/name=Pizza", "pt-BR/description=Grande",
                                            "en/name=Pizza", "en/description=Big one"}));
    }

    // Each row types a maximum quantity, a stock and a discount, and next to each stands the value
    // that must reach the product.
    void readingOfNumbers_data() {
        QTest::addColumn<QString>("maxTyped");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<QString>("stockTyped");
        QTest::addColumn<std::optional<qint64>>("itemStock");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<int>("discountType");
        QTest::addColumn<double>("sentDiscount");
        // A blank maximum quantity becomes 100, a blank stock stays without a value, and a blank
        // discount becomes 0.
        QTest::newRow("blanks") << "" << qint64(100) << "" << std::optional<qint64>() << "" << 0
                                << 0.0;
        // A typed maximum of 0 is kept and not replaced by the 100 used for blanks, but a stock of
        // 0 gives no item stock. A dot without a comma is the decimal point, so 10.5 stays 10.5.
        QTest::newRow("zero") << "0" << qint64(0) << "0" << std::optional<qint64>() << "10.5" << 1
                              << 10.5;
        // The maximum drops its fraction, 12.5 becoming 12, while a stock of 3.5 gives no value at
        // all. A lone dot is read as a discount of 0.
        QTest::newRow("fractions")
            << "12.5" << qint64(12) << "3.5" << std::optional<qint64>() << "." << 0 << 0.0;
        QTest::newRow("a comma is the decimal point")
            << "" << qint64(100) << "" << std::optional<qint64>() << " 10,5 " << 0 << 10.5;
    }

    void readingOfNumbers() {
        QFETCH(QString, maxTyped);
        QFETCH(qint64, maximum);
        QFETCH(QString, stockTyped);
        QFETCH(std::optional<qint64>, itemStock);
        QFETCH(QString, discount);
        QFETCH(int, discountType);
        QFETCH(double, sentDiscount);
        ProductFormInput in = validForm();
        in.maxQuantityText = maxTyped;
        in.stockText = stockTyped;
        in.discountText = discount;
        in.discountTypeIndex = discountType;
        Product product;
        ProductFormSubmission::fillProduct(in, product);
        QCOMPARE(product.maximumCartQuantity, maximum);
        QCOMPARE(product.itemStock, itemStock);
        QCOMPARE(product.discount, sentDiscount);
        // Index 0 stands for percent and 1 for amount, whatever discount was typed.
        QCOMPARE(product.discountType, std::optional<QString>(discountType ? "amount" : "percent"));
    }
};

}  // namespace ProductFormSubmissionTest

// No widget is used, so the tests run on a QCoreApplication and need no display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(ProductFormSubmissionTest::TestProductFormSubmission)
#include "tst_product_form_submission.moc"
