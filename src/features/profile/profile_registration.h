#pragma once

// Registers the profile's repository and service under their interfaces, ProfileController for
// creation on its first lookup, and the desktop image picker unless one is registered already. The
// ApiClient and the preferences store must be registered first.
void registerProfile();

// Creates AdvancedPrintController at once; it lives from start.
void createAdvancedPrintController();
