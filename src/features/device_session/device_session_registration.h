#pragma once

// The device-session feature: DeviceSessionController, holding its repository (over the
// ApiClient, the preferences store and the platform's device information), made at the start's
// last stage, and the container's DeviceSessionRegistry answered by it. The ApiClient and the
// preferences store must be registered.
void registerDeviceSession();
