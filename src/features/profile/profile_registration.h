#pragma once

// The profile feature: its repository and service under their interfaces and ProfileController
// for its first lookup, which follows the sign-in's events (a sign-out drops the profile, a store
// status change reloads it) and answers the sign-in's ProfileLoader. The ApiClient, the preferences
// store and the secret store must be registered first.
void registerProfile();

// Creates AdvancedPrintController at once; it lives from start.
void createAdvancedPrintController();
