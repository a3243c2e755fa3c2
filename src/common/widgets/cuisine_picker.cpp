/*
 * Connects a generic chip picker to a cuisine selection through callbacks. The picker asks for
 * offers and chips, and hands choices and removals back to the selection, which holds the state; a
 * ControllerFollower on the selection's notifier refreshes the picker. Cuisines are passed around
 * as positions in the selection's list.
 */
#include "common/widgets/cuisine_picker.h"

#include "common/controller_follower.h"
#include "common/widgets/search_chip_picker.h"
#include "interface/cuisine_selection.h"
#include "util/text_normalize_helper.h"

SearchChipPicker* makeCuisinePicker(CuisineSelection& selection, const QString& hintText,
                                    const QString& namePrefix, QWidget* parent) {
    // The callbacks keep this pointer, so the selection must outlive the picker.
    CuisineSelection* store = &selection;
    SearchChipPicker::Options options;
    options.hintText = hintText;
    options.namePrefix = namePrefix;
    options.offers = [store](const QString& typed) {
        QList<SearchChipPicker::Offer> out;
        const std::optional<QList<CuisineChoice>> cuisines = store->cuisines();
        // No list yet means nothing to offer.
        if (!cuisines) return out;
        const QList<int> chosen = store->selectedCuisines();
        for (qsizetype i = 0; i < cuisines->size(); ++i) {
            const CuisineChoice& cuisine = cuisines->at(i);
            const int position = static_cast<int>(i);
            // Positions count skipped cuisines too: of three, with the first chosen and the second
            // inactive, only position 2 can be offered.
            if (!cuisine.active || chosen.contains(position)) continue;
            if (TextNormalizeHelper::matches(cuisine.name, typed))
                out.append({position, cuisine.name});
        }
        return out;
    };
    options.onChoose = [store](int position) {
        if (!store->selectedCuisines().contains(position)) store->setSelectedCuisineIndex(position);
        return true;
    };
    options.chips = [store] {
        QStringList out;
        const QList<CuisineChoice> cuisines = store->cuisines().value_or(QList<CuisineChoice>());
        for (const int position : store->selectedCuisines()) {
            // A chosen position outside the list, as when there is no list yet, gets no chip.
            if (position >= 0 && position < cuisines.size()) out.append(cuisines.at(position).name);
        }
        return out;
    };
    options.onRemoveChip = [store](int index) { store->removeCuisine(index); };
    auto* picker = new SearchChipPicker(std::move(options), parent);
    new ControllerFollower(picker, {&selection.notifier()}, [picker] { picker->refresh(); });
    picker->refresh();
    return picker;
}
