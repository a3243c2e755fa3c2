/*
 * Turns the texts and choices typed into the product form into either the key of a refusal or a
 * filled product. firstFailingCheck first has scanVariations note the faults of the whole
 * variation list, then walks a fixed order of checks and reports one message. fillProduct refuses
 * nothing itself: it trims, parses and puts in defaults, so it counts on the checks having passed
 * beforehand. Both read the order quantity through maximumQuantity, which keeps the checked number
 * and the stored one equal.
 */
#include "features/product_form/helpers/product_form_submission.h"

#include "helper/text/translation_fallback.h"
#include "util/decimal_input_formatter.h"
#include "util/money_input_formatter.h"
#include "util/money_rounding.h"
#include "util/ncm_input_formatter.h"

namespace {

// A field holding nothing but spaces becomes none, so an optional product field is left absent
// instead of blank.
std::optional<QString> trimmedOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

}  // namespace

namespace ProductFormSubmission {

std::optional<qint64> wholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    const QString whole = trimmed.section(u'.', 0, 0);
    bool ok = false;
    // A sign is accepted, so "-3.7" gives -3. Letters, or digits beyond 64 bits, clear ok and lead
    // to none.
    const qint64 value = whole.toLongLong(&ok);
    if (ok) return value;
    // ".5" reads as no whole units.
    if (whole.isEmpty() && trimmed.startsWith(u'.')) {
        // Called for ok alone: what follows the point must itself be a number, so ".5" gives 0
        // while "." and ".x" give none.
        trimmed.mid(1).toLongLong(&ok);
        if (ok) return 0;
    }
    return std::nullopt;
}

qint64 maximumQuantity(const QString& typed) {
    // Tested untrimmed, so a field of spaces does not get the 100; it counts as unreadable and
    // gives 0.
    if (typed.isEmpty()) return 100;
    return wholeNumber(typed).value_or(0);
}

// Keeps going after a fault instead of returning, because firstFailingCheck ranks the faults by
// kind and not by where they sit in the list.
ProductFormVariationFaults scanVariations(const QList<VariationModel>& variations,
                                          int stockTypeIndex) {
    ProductFormVariationFaults faults;
    for (const VariationModel& variation : variations) {
        if (variation.nameController.isEmpty()) {
            // A nameless variation is noted for its name alone; its options and limits are not
            // looked at in this pass.
            faults.nameMissing = true;
            continue;
        }
        if (variation.isSingle) {
            // Each option notes only its first gap, in the order name, price, stock. A blank stock
            // passes at stock type 0 and is a fault at 1 or 2.
            for (const Option& option : variation.options) {
                if (option.labelController.isEmpty())
                    faults.optionNameMissing = true;
                else if (option.priceController.isEmpty())
                    faults.optionPriceMissing = true;
                else if (option.stockController.isEmpty() && stockTypeIndex != 0)
                    faults.optionStockMissing = true;
            }
            // A single variation ends here, so its minimum and maximum may stay blank.
            continue;
        }
        if (variation.minController.isEmpty() || variation.maxController.isEmpty()) {
            faults.minMaxMissing = true;
            continue;
        }
        // A text that holds no number counts as 0, so it is refused as a minimum below 1.
        const qint64 min = wholeNumber(variation.minController).value_or(0);
        const qint64 max = wholeNumber(variation.maxController).value_or(0);
        // One fault at most per variation. With three options, 0 to 2 sets minBelowOne, 2 to 1
        // sets maxBelowMin and 2 to 4 sets maxAboveOptions.
        if (min < 1)
            faults.minBelowOne = true;
        else if (max < min)
            faults.maxBelowMin = true;
        else if (max > variation.options.size())
            faults.maxAboveOptions = true;
    }
    return faults;
}

std::optional<QString> firstFailingCheck(const ProductFormInput& input) {
    const ProductFormVariationFaults faults =
        scanVariations(input.variations, input.stockTypeIndex);
    // Only the entry keyed "en" must be complete. Other languages may be blank, and the check
    // passes when "en" is not among the languages.
    for (const ProductFormLanguageTexts& language : input.languages) {
        if (language.key == QLatin1String("en") &&
            (language.name.trimmed().isEmpty() || language.description.trimmed().isEmpty()))
            return QStringLiteral("enter_data_for_english");
    }
    if (input.priceText.trimmed().isEmpty()) return QStringLiteral("enter_food_price");
    // The ceiling belongs to index 0, the percentage; an amount is not limited here.
    if (input.discountTypeIndex == 0 &&
        !DecimalInputFormatter::isPercentage(DecimalInputFormatter::parse(input.discountText)))
        return percentDiscountTooHigh;
    if (!input.categoryId) return QStringLiteral("select_a_category");
    if (faults.nameMissing) return QStringLiteral("enter_name_for_every_variation");
    // Type 0 is unlimited stock, the one type that needs no figure.
    if (input.stockText.isEmpty() && input.stockTypeIndex != 0)
        return QStringLiteral("enter_the_item_stock");
    // The ranking runs across variations: a missing limit in the last one is reported before a
    // missing option name in the first.
    if (faults.minMaxMissing) return QStringLiteral("enter_min_max_for_every_multipart_variation");
    if (faults.optionNameMissing) return QStringLiteral("enter_option_name_for_every_variation");
    if (faults.optionPriceMissing) return QStringLiteral("enter_option_price_for_every_variation");
    if (faults.optionStockMissing) return QStringLiteral("enter_option_stock_for_every_variation");
    if (faults.minBelowOne) return QStringLiteral("minimum_type_cant_be_less_then_1");
    if (faults.maxBelowMin) return QStringLiteral("max_type_cant_be_less_then_minimum_type");
    if (faults.maxAboveOptions)
        return QStringLiteral("max_type_length_should_not_be_more_then_options_length");
    // Since an empty field counts as 100 and an unreadable one as 0, only a typed negative such as
    // "-2" is refused.
    if (maximumQuantity(input.maxQuantityText) < 0)
        return QStringLiteral("maximum_item_order_quantity_can_not_be_negative");
    return std::nullopt;
}

void fillProduct(const ProductFormInput& input, Product& product) {
    // Each hour is defaulted on its own, so a product with just a start time keeps it and ends at
    // 23:59.
    if (!product.availableTimeStarts) product.availableTimeStarts = QStringLiteral("00:00");
    if (!product.availableTimeEnds) product.availableTimeEnds = QStringLiteral("23:59");
    product.veg = input.isVeg ? 1 : 0;
    product.isHalal = input.isHalal ? 1 : 0;
    product.price = MoneyInputFormatter::parse(input.priceText.trimmed());

    product.discount = DecimalInputFormatter::parse(input.discountText).value_or(0.0);
    product.discountType =
        input.discountTypeIndex != 0 ? QStringLiteral("amount") : QStringLiteral("percent");

    product.barcode = trimmedOrNone(input.barcode);
    const QString ncm = input.ncm.trimmed();
    // The field shows this code formatted. The formatting comes off before storing, and
    // fillFromProduct puts it back when the product is opened.
    product.ncm = ncm.isEmpty() ? std::nullopt : std::optional(NcmInputFormatter::unformat(ncm));
    product.cest = trimmedOrNone(input.cest);
    product.cfop = trimmedOrNone(input.cfop);
    product.csosnCst = trimmedOrNone(input.csosnCst);
    product.pis = trimmedOrNone(input.pis);
    product.cofins = trimmedOrNone(input.cofins);
    product.unidadeFiscal =
        input.unidadeFiscal.isEmpty() ? std::nullopt : std::optional(input.unidadeFiscal);
    product.origemIcms =
        input.origemIcms.isEmpty() ? std::nullopt : std::optional(input.origemIcms);

    QList<CategoryIds> categories;
    // The category goes in ahead of its subcategory, both as text: 7 and 12 become "7" and "12".
    if (input.categoryId) categories.append(CategoryIds{QString::number(*input.categoryId)});
    if (input.subCategoryId) categories.append(CategoryIds{QString::number(*input.subCategoryId)});
    product.categoryIds = categories;

    product.maximumCartQuantity = maximumQuantity(input.maxQuantityText);

    QList<AddOns> addons;
    for (int position : input.selectedAddons) {
        // The positions and the add-on list come from different controllers, so a position past
        // the end of the list is skipped.
        if (position >= 0 && position < input.storeAddons.size())
            addons.append(input.storeAddons.at(position));
    }
    product.addOns = addons;

    bool stockOk = false;
    const qint64 stock = input.stockText.trimmed().toLongLong(&stockOk);
    // An empty field and a typed 0 both store none; "25" stores 25.
    product.itemStock = stockOk && stock != 0 ? std::optional<qint64>(stock) : std::nullopt;
    // The order must match the form controller's stock type indices. An index outside the list
    // falls back to "unlimited".
    static const QStringList stockTypes{QStringLiteral("unlimited"), QStringLiteral("limited"),
                                        QStringLiteral("daily")};
    product.stockType = stockTypes.value(input.stockTypeIndex, stockTypes.first());

    QList<Variation> variations;
    for (const VariationModel& model : input.variations) {
        Variation variation;
        variation.variationId = model.id;
        variation.name = model.nameController.trimmed();
        variation.type = model.isSingle ? QStringLiteral("single") : QStringLiteral("multi");
        variation.min = model.minController.trimmed();
        variation.max = model.maxController.trimmed();
        variation.required = model.required ? QStringLiteral("on") : QStringLiteral("off");
        QList<VariationOption> values;
        for (const Option& option : model.options) {
            VariationOption value;
            value.label = option.labelController.trimmed();
            value.optionPrice =
                shortestDecimalText(MoneyInputFormatter::parse(option.priceController));
            value.extraInfo = trimmedOrNone(option.extraInfoController);
            const QString stockText = option.stockController.trimmed();
            // An option's blank stock is written as "0", unlike the product's own stock above,
            // where a blank is none.
            value.totalStock = stockText.isEmpty() ? QStringLiteral("0") : stockText;
            value.optionId = option.id;
            values.append(value);
        }
        variation.variationValues = values;
        variations.append(variation);
    }
    product.variations = variations;

    // The two lists run in parallel: entry i of texts holds the name and description for locale i,
    // in the order of the field keys passed below.
    QStringList locales;
    QList<QStringList> texts;
    for (const ProductFormLanguageTexts& language : input.languages) {
        locales.append(language.key);
        texts.append({language.name, language.description});
    }
    const QList<Translation> translations = translationsWithFallback(
        locales, {QStringLiteral("name"), QStringLiteral("description")}, texts);
    product.translations = translations;
}

}  // namespace ProductFormSubmission
