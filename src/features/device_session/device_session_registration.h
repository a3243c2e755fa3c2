#pragma once

// Creates DeviceSessionController at once, holding its repository (over the ApiClient, the
// preferences store and the platform's device information), and answers the container's
// DeviceSessionRegistry with it. The ApiClient and the preferences store must be registered first.
void createDeviceSessionController();
