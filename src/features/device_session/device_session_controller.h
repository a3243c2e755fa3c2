#pragma once

#include <QList>
#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/device_session/device_session_model.h"
#include "interface/device_session_registry.h"

class DeviceSessionRepository;

// This PC's device session (its id, the registration after a sign-in, the heartbeat) and the
// restaurant's list of devices that the owner manages. Registration, heartbeat and renaming never
// report anything to the user and never fail towards their caller: a registration that did not
// take is repeated by the next heartbeat.
class DeviceSessionController final : public Controller, public DeviceSessionRegistry {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeviceSessionController)

public:
    explicit DeviceSessionController(std::unique_ptr<DeviceSessionRepository> repository,
                                     QObject* parent = nullptr);
    ~DeviceSessionController() override;

    QString deviceUuid() override;

    // Reports this PC with its name (the bottom bar's; none when that controller is not there).
    QCoro::Task<> registerSession(bool isEmployee) override;
    // A heartbeat with the current name; anything but a 200 registers the session again.
    QCoro::Task<> sendHeartbeat(bool isEmployee) override;
    // One heartbeat carrying the name just saved; nothing is registered whatever the answer.
    QCoro::Task<> onDeviceNameChanged(bool isEmployee) override;

    // Always the owner's list. Any failure leaves the list empty; isLoading is cleared in every
    // case.
    QCoro::Task<> loadSessions();
    // On success every record of that id leaves the list; otherwise the list stays as it is.
    QCoro::Task<> deleteSession(QString deviceUuid);

    const QList<DeviceSessionModel>& sessions() const { return _sessions; }
    bool isLoading() const { return _isLoading; }

private:
    std::unique_ptr<DeviceSessionRepository> _repository;
    QList<DeviceSessionModel> _sessions;
    bool _isLoading = false;
};
