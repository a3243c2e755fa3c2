#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/restaurant/domain/models/add_ons.h"

class AddonServiceInterface;

// The store's add-ons for every screen of the process, in the server's order, and their add,
// update and delete commands. The product form reads addonList by the positions of the ids that
// getAddonList answers, so both keep the same order and length.
class AddonController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddonController)

public:
    explicit AddonController(AddonServiceInterface& service, QObject* parent = nullptr);
    ~AddonController() override;

    // Absent until the first successful load; a failed load leaves it as it was.
    const std::optional<QList<AddOns>>& addonList() const { return _addonList; }
    // An add, an update or a delete is in flight.
    bool isLoading() const { return _isLoading; }

    // The ids of addonList, position by position; an empty list when the load failed, which
    // callers treat as a store without add-ons.
    QCoro::Task<QList<std::optional<qint64>>> getAddonList();
    // Each one, on success, closes the topmost view (the sheet, or the delete's progress
    // overlay), shows its message and starts a reload that it does not wait for.
    QCoro::Task<> addAddon(AddOns addon);
    // The record's id names the add-on to change.
    QCoro::Task<> updateAddon(AddOns addon);
    QCoro::Task<> deleteAddon(qint64 id);

Q_SIGNALS:
    void isLoadingChanged();

private:
    // The follow-up of a successful command, the message's translation key given.
    void afterCommand(bool ok, const QString& successKey);
    void setLoading(bool value);

    AddonServiceInterface& _service;
    std::optional<QList<AddOns>> _addonList;
    bool _isLoading = false;
};
