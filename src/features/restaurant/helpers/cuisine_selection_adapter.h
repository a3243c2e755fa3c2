/*
 * Declares a thin adapter over the store settings controller, which does the work behind each
 * override.
 */
#pragma once

#include "interface/cuisine_selection.h"

class StoreSettingsController;

// The store settings' cuisines under the interface the registration reads.
class CuisineSelectionAdapter final : public CuisineSelection {
public:
    explicit CuisineSelectionAdapter(StoreSettingsController& controller);

    std::optional<QList<CuisineChoice>> cuisines() const override;
    QList<int> selectedCuisines() const override;
    QCoro::Task<> getCuisineList() override;
    void setSelectedCuisineIndex(int position) override;
    void removeCuisine(int index) override;
    Controller& notifier() override;

private:
    // Not owned: the controller must outlive this adapter, or every call would use a dangling
    // reference.
    StoreSettingsController& _controller;
};
