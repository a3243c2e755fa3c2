#pragma once

// The language feature: its repository and service under their interfaces and the
// LocalizationController for its first lookup. Needs the preferences store, the secret store and
// the ApiClient registered before it.
void registerLanguage();
