#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/add_ons.h"
#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/domain/models/variation_model.h"

// The names and descriptions typed for one configured language.
struct ProductFormLanguageTexts final {
    QString key;
    QString name;
    QString description;
};

// Everything the save button reads from the product form, its controllers included, as typed.
struct ProductFormInput final {
    QList<ProductFormLanguageTexts> languages;
    QString priceText;
    QString discountText;
    QString stockText;
    QString maxQuantityText;
    QString barcode;
    QString ncm;
    QString cest;
    QString cfop;
    QString csosnCst;
    QString pis;
    QString cofins;
    // The empty code stands for the system's default.
    QString unidadeFiscal;
    QString origemIcms;

    QList<VariationModel> variations;
    bool isVeg = false;
    bool isHalal = false;
    int discountTypeIndex = 0;
    int stockTypeIndex = 0;

    // None when the position chosen is 0.
    std::optional<qint64> categoryId;
    std::optional<qint64> subCategoryId;
    // The store's add-ons and the chosen positions in them.
    QList<AddOns> storeAddons;
    QList<int> selectedAddons;
};

// The faults of the variations, noted over the whole list before any check runs.
struct ProductFormVariationFaults final {
    bool nameMissing = false;
    bool minMaxMissing = false;
    bool optionNameMissing = false;
    bool optionPriceMissing = false;
    bool optionStockMissing = false;
    bool minBelowOne = false;
    bool maxBelowMin = false;
    bool maxAboveOptions = false;
};

namespace ProductFormSubmission {

// The discount field's refusal of a percentage above 100 (shown as it stands: it is no key of the
// language table).
inline const QString percentDiscountTooHigh =
    QStringLiteral("O desconto em porcentagem não pode passar de 100%.");

ProductFormVariationFaults scanVariations(const QList<VariationModel>& variations,
                                          int stockTypeIndex);
// The translation key of the first check that fails, in the form's order; none when all pass.
std::optional<QString> firstFailingCheck(const ProductFormInput& input);
// Writes the form's values into the product, leaving its other fields as they were.
void fillProduct(const ProductFormInput& input, Product& product);

// A whole number as the form reads one: the digits before any "." (so "12.5" is 12); none when
// the text holds no number at all.
std::optional<qint64> wholeNumber(const QString& text);
// The maximum order quantity: 100 for an empty field, an unreadable one counts as 0.
qint64 maximumQuantity(const QString& typed);

}  // namespace ProductFormSubmission
