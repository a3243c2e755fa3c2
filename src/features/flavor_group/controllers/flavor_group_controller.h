#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/flavor_group/domain/models/flavor_group.h"

class FlavorGroupServiceInterface;

// The flavour ("Multi Sabor") groups for every screen of the process, in the back end's order, and
// how the selling screens find a product's flavour group: the groups that list it.
class FlavorGroupController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlavorGroupController)

public:
    explicit FlavorGroupController(FlavorGroupServiceInterface& service, QObject* parent = nullptr);
    ~FlavorGroupController() override;

    // None until the first successful load; a failed load leaves it as it was.
    const std::optional<QList<FlavorGroup>>& flavorGroupList() const { return _flavorGroupList; }
    // A command is running: the shared dialogs hold their buttons back meanwhile.
    bool isBusy() const { return _commandsRunning > 0; }

    QCoro::Task<> getFlavorGroupList();
    // The loaded groups that list the product, in list order; empty for no id or before any load.
    // Sends nothing.
    QList<FlavorGroup> groupsForFood(std::optional<qint64> foodId) const;
    // Each one, on success, closes the topmost view (the form, or the delete's progress dialog),
    // shows its message and starts a reload that it does not wait for.
    QCoro::Task<> addFlavorGroup(FlavorGroup group);
    // The group's id names the group to change.
    QCoro::Task<> updateFlavorGroup(FlavorGroup group);
    QCoro::Task<> deleteFlavorGroup(qint64 id);

Q_SIGNALS:
    void busyChanged();

private:
    void commandStarted();
    void afterCommand(bool ok, const QString& successMessage);

    FlavorGroupServiceInterface& _service;
    std::optional<QList<FlavorGroup>> _flavorGroupList;
    int _commandsRunning = 0;
};
