/*
 * Forwards the cuisine choice to StoreSettingsController and translates its optional models into
 * the simpler types of CuisineSelection. It holds no state of its own, so each read reflects the
 * controller at that moment.
 */
#include "features/restaurant/helpers/cuisine_selection_adapter.h"

#include "features/restaurant/controllers/store_settings_controller.h"

CuisineSelectionAdapter::CuisineSelectionAdapter(StoreSettingsController& controller)
    : _controller(controller) {}

std::optional<QList<CuisineChoice>> CuisineSelectionAdapter::cuisines() const {
    const std::optional<CuisineModel>& model = _controller.cuisineModel();
    // No list yet is reported as none, which differs from a loaded list without cuisines.
    if (!model || !model->cuisines) return std::nullopt;
    QList<CuisineChoice> out;
    // No cuisine is left out, even one without an id, so positions match the model's list.
    for (const Cuisines& cuisine : *model->cuisines)
        out.append({cuisine.id.value_or(0), cuisine.name.value_or(QString()), cuisine.status == 1});
    return out;
}

QList<int> CuisineSelectionAdapter::selectedCuisines() const {
    return _controller.selectedCuisines().value_or(QList<int>());
}

QCoro::Task<> CuisineSelectionAdapter::getCuisineList() {
    co_await _controller.getCuisineList();
}

void CuisineSelectionAdapter::setSelectedCuisineIndex(int position) {
    _controller.setSelectedCuisineIndex(position);
}

void CuisineSelectionAdapter::removeCuisine(int index) {
    _controller.removeCuisine(index);
}

// Hands out the controller itself, since the data changes there.
Controller& CuisineSelectionAdapter::notifier() {
    return _controller;
}
