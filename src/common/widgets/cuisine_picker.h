#pragma once

#include <QString>

class CuisineSelection;
class QWidget;
class SearchChipPicker;

// The cuisine picker of the store forms over the platform's cuisine list and a store's choice:
// the active cuisines not chosen yet whose name matches the typed text (accents and case aside)
// are offered in list order, a cuisine taken joins the choice once, and the chosen ones stand as
// chips in the order chosen, an inactive one too. It shows the selection again whenever it
// changes.
SearchChipPicker* makeCuisinePicker(CuisineSelection& selection, const QString& hintText,
                                    const QString& namePrefix, QWidget* parent = nullptr);
