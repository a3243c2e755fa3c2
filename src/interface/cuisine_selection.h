#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class Controller;

// One cuisine of the platform's list as the restaurant registration offers it.
struct CuisineChoice final {
    qint64 id = 0;
    QString name;
    // Only active cuisines (status 1) are offered.
    bool active = false;

    bool operator==(const CuisineChoice&) const = default;
};

// The platform's cuisines and the ones chosen for a store, by position in that list. The store
// settings hold them; the registration reaches them through this interface in the container
// instead of including the store's feature.
class CuisineSelection {
public:
    virtual ~CuisineSelection() = default;

    // None until loaded.
    virtual std::optional<QList<CuisineChoice>> cuisines() const = 0;
    virtual QList<int> selectedCuisines() const = 0;
    // Clears the choice and loads the list.
    virtual QCoro::Task<> getCuisineList() = 0;
    virtual void setSelectedCuisineIndex(int position) = 0;
    virtual void removeCuisine(int index) = 0;
    // Notifies (Controller::changed) whenever the list or the choice changes.
    virtual Controller& notifier() = 0;
};
