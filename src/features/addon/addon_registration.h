#pragma once

// The add-on feature: its repository and service under their interfaces (built at once, as the
// ApiClient is registered) and AddonController for its first lookup, which then joins the busy
// sources of the shared dialogs.
void registerAddon();
