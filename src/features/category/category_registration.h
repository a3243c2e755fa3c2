#pragma once

// The category feature: its repository and service under their interfaces (built at once, as
// the ApiClient is registered) and CategoryController for its first lookup, which then joins the
// busy sources of the shared dialogs.
void registerCategory();
