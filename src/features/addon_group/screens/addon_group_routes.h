#pragma once

// "/addons": the add-ons screen in its list mode, and the factory through which the product and
// group forms push the same screen as a picker.
void registerAddonGroupRoutes();
