#pragma once

// The profile feature: its repository and service under their interfaces (built at the start's
// first two stages), ProfileController for its first lookup, which follows the sign-in's events
// (a sign-out drops the profile, a store status change reloads it) and answers the sign-in's
// ProfileLoader, and AdvancedPrintController, made at the start's print-settings stage. The
// ApiClient, the preferences store and the token store must be registered first.
void registerProfile();
