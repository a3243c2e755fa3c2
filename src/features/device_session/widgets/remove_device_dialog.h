#pragma once

#include <qcoro/qcorotask.h>

class QWidget;
struct DeviceSessionModel;

// The dialog itself: "removeDeviceTitle", "removeDeviceText", "removeDeviceCancel" and
// "removeDeviceConfirm"; its buttons close it through the navigator with false or true.
QWidget* createRemoveDeviceDialog(const DeviceSessionModel& session);

// Asks whether the device leaves the list: true only for "Remover". The dialog is closed before
// the answer comes back.
QCoro::Task<bool> confirmDeviceRemoval(DeviceSessionModel session);
