#pragma once

// The flavour group feature: its repository and service under their interfaces (built at once,
// as the ApiClient is registered) and FlavorGroupController for its first lookup, which then
// joins the busy sources of the shared dialogs.
void registerFlavorGroup();
