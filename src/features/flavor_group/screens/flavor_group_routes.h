#pragma once

// "/flavor-groups": the "Multi Sabor" screen, with the group form and the multi-flavour product
// editor it opens.
void registerFlavorGroupRoutes();
