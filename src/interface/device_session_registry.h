#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// This PC's session in the back end's registry of devices, as the features that the device
// session itself builds on reach it: the sign-in (the id in every request, the registration after
// it), the dashboard's refresh (the heartbeat) and the device-name dialog of the settings. The
// device session reads the bottom bar's device name and the program's version, so those features
// find it under this interface in the container instead of including it.
class DeviceSessionRegistry {
public:
    virtual ~DeviceSessionRegistry() = default;

    // This installation's id, made and kept on its first use.
    virtual QString deviceUuid() = 0;
    // Reports this PC to the back end; never fails towards its caller.
    virtual QCoro::Task<> registerSession(bool isEmployee) = 0;
    // Tells the back end this PC is alive, registering it again when that is not accepted; never
    // fails towards its caller.
    virtual QCoro::Task<> sendHeartbeat(bool isEmployee) = 0;
    // Tells the back end this PC's new name in one heartbeat; never fails towards its caller.
    virtual QCoro::Task<> onDeviceNameChanged(bool isEmployee) = 0;
};
