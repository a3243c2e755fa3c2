#pragma once

// "/sign-in", without parameters.
void registerAuthRoutes();
