#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/addon_group/domain/models/addon_group.h"

class AddonGroupServiceInterface;

// The store's add-on groups for every screen of the process, in the server's order, and how the
// selling screens find the groups a product offers: those tied to its sub-category.
class AddonGroupController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddonGroupController)

public:
    explicit AddonGroupController(AddonGroupServiceInterface& service, QObject* parent = nullptr);
    ~AddonGroupController() override;

    // Absent until the first successful load; a failed load leaves it as it was.
    const std::optional<QList<AddonGroup>>& addonGroupList() const { return _addonGroupList; }
    // A command is running: the shared dialogs hold their buttons back meanwhile.
    bool isBusy() const { return _commandsRunning > 0; }

    QCoro::Task<> getAddonGroupList();
    // The loaded groups tied to the sub-category, in list order; empty before any load. Sends
    // nothing.
    QList<AddonGroup> groupsForSubcategory(qint64 subcategoryId) const;
    // Each one, on success, closes the topmost view (the form, or the delete's progress overlay),
    // shows its message and starts a reload that it does not wait for.
    QCoro::Task<> addAddonGroup(AddonGroup group);
    // The group's id names the group to change.
    QCoro::Task<> updateAddonGroup(AddonGroup group);
    QCoro::Task<> deleteAddonGroup(qint64 id);

Q_SIGNALS:
    void busyChanged();

private:
    void commandStarted();
    void afterCommand(bool ok, const QString& successKey);

    AddonGroupServiceInterface& _service;
    std::optional<QList<AddonGroup>> _addonGroupList;
    int _commandsRunning = 0;
};
