#pragma once

// "/device-sessions", without parameters.
void registerDeviceSessionRoutes();
