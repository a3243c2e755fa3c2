#pragma once

// The add-on group feature: its repository and service under their interfaces (built at once, as
// the ApiClient is registered) and AddonGroupController for its first lookup, which then joins
// the busy sources of the shared dialogs.
void registerAddonGroup();
