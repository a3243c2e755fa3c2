#pragma once

// "/splash", with the notification payload of its "data" parameter.
void registerSplashRoutes();
