/*
 * Moves an edited line between stored texts and positions on the product's menu. resolve goes one
 * way, matching add-on names and the variation label against the loaded product;
 * applyVariationSelection goes the other, rebuilding entries, variant and label from the chosen
 * positions. Between the two, toggleVariationOption changes the selection. Positions mean
 * something only against the line's current productVariations, so those are set before anything is
 * matched.
 */
#include "features/delivery_order/helpers/edit_item_options.h"

#include <QSet>
#include <QStringList>

namespace {

QString folded(const std::optional<QString>& text) {
    return text.value_or(QString()).trimmed().toLower();
}

// Every whole entry of a stored label and every label of each entry, trimmed and in lower case.
QSet<QString> namedLabels(const QString& label) {
    // "Grande / Calabresa-Mussarela" yields "grande", "calabresa-mussarela", "calabresa" and
    // "mussarela". The uncut entry is kept so that an option with a dash in its own label can
    // still match.
    QSet<QString> named;
    for (const QString& entry : label.split(QStringLiteral(" / "))) {
        named.insert(entry.trimmed().toLower());
        for (const QString& part : entry.split(QLatin1Char('-')))
            named.insert(part.trimmed().toLower());
    }
    named.remove(QString());
    return named;
}

// Takes the first product add-on whose folded name equals the stored one. The lists are built
// aside and then replace the line's, so resolving again does not double them.
void resolveAddOns(EditItem& line) {
    QList<qint64> ids;
    QList<qint64> quantities;
    bool unresolved = false;
    for (const AddOn& stored : line.orderAddOns) {
        const QString wanted = folded(stored.name);
        const AddOns* found = nullptr;
        for (const AddOns& candidate : line.productAddOns) {
            if (folded(candidate.name) == wanted) {
                found = &candidate;
                break;
            }
        }
        // A product add-on without an id cannot be sent, so it counts as not found.
        if (!found || !found->id) {
            unresolved = true;
            continue;
        }
        ids.append(*found->id);
        quantities.append(stored.quantity);
    }
    line.addOnIds = ids;
    line.addOnQtys = quantities;
    line.hasUnresolvedAddOns = unresolved;
}

}  // namespace

namespace EditItemOptions {

void resolve(EditItem& line, const std::optional<Product>& product) {
    line.productAddOns = product ? product->addOns.value_or(QList<AddOns>()) : QList<AddOns>();
    line.productVariations =
        product ? product->variations.value_or(QList<Variation>()) : QList<Variation>();
    resolveAddOns(line);
    if (line.currentVariationLabel.isEmpty()) return;
    const VariationSelection matched =
        matchVariationLabel(line.currentVariationLabel, line.productVariations);
    for (auto it = matched.cbegin(); it != matched.cend(); ++it) {
        // Matches are merged into the choices already there, keeping their order and adding no
        // position twice.
        QList<int>& chosen = line.variationSelection[it.key()];
        for (int option : it.value())
            if (!chosen.contains(option)) chosen.append(option);
    }
}

VariationSelection matchVariationLabel(const QString& label, const QList<Variation>& variations) {
    VariationSelection selection;
    const QSet<QString> named = namedLabels(label);
    for (int i = 0; i < variations.size(); ++i) {
        const QList<VariationOption> options =
            variations[i].variationValues.value_or(QList<VariationOption>());
        for (int j = 0; j < options.size(); ++j) {
            const QString option = folded(options[j].label);
            // The key is created only on a match, so a variation the label does not name stays out
            // of the selection.
            if (!option.isEmpty() && named.contains(option)) selection[i].append(j);
        }
    }
    return selection;
}

// With max 2 and options 0 and 1 chosen, a tap on 2 changes nothing, while a tap on 0 leaves only
// 1. Dropping the last option leaves an empty list under the key, which applyVariationSelection
// skips like a missing one.
void toggleVariationOption(VariationSelection& selection, int i, int j, int max) {
    QList<int>& chosen = selection[i];
    if (chosen.contains(j)) {
        chosen.removeAll(j);
    } else if (max <= 1) {
        chosen = {j};
    } else if (chosen.size() < max) {
        chosen.append(j);
    }
}

void applyVariationSelection(EditItem& line) {
    QList<Json> entries;
    QStringList types;
    for (int i = 0; i < line.productVariations.size(); ++i) {
        const QList<int> chosen = line.variationSelection.value(i);
        if (chosen.isEmpty()) continue;
        const Variation& variation = line.productVariations[i];
        const QList<VariationOption> options =
            variation.variationValues.value_or(QList<VariationOption>());
        QStringList labels;
        // Labels follow the order of choosing, not the menu's: positions 1 then 0 of "Calabresa"
        // and "Mussarela" give "Mussarela-Calabresa". A position outside the options is passed
        // over.
        for (int j : chosen)
            if (j >= 0 && j < options.size()) labels.append(options[j].label.value_or(QString()));
        if (labels.isEmpty()) continue;
        const QString type = labels.join(QLatin1Char('-'));
        Json entry = Json::object();
        entry["variation_id"] = nullptr;
        entry["name"] = variation.name ? Json(variation.name->toStdString()) : Json(nullptr);
        entry["type"] = type.toStdString();
        entry["min"] = nullptr;
        entry["max"] = nullptr;
        entry["required"] = nullptr;
        entries.append(std::move(entry));
        types.append(type);
    }
    // The old entries are replaced as a whole, so an empty selection leaves no variation, one
    // empty variant text and an empty label.
    line.variation = entries;
    line.variant = QStringList{types.isEmpty() ? QString() : types.first()};
    // Empty types are removed only after the variant is taken, and only from the label, where they
    // would leave a loose " / "; their entries stay in the variation.
    types.removeAll(QString());
    line.currentVariationLabel = types.join(QStringLiteral(" / "));
}

EditItem fromProduct(const Product& product) {
    EditItem line;
    line.foodId = product.id;
    line.name = product.name.value_or(QStringLiteral("Item"));
    line.quantity = 1;
    // Without an id there is no product to load, so the line does not wait for one.
    line.resolving = product.id.has_value();
    line.price = product.price.value_or(0);
    return line;
}

int maxOf(const Variation& variation) {
    bool ok = false;
    // "2" gives 2; an empty text or "2.5" fails to convert and gives 0, which
    // toggleVariationOption treats as a single choice.
    const int max = variation.max.value_or(QString()).trimmed().toInt(&ok);
    return ok ? max : 0;
}

}  // namespace EditItemOptions
