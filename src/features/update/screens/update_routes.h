#pragma once

// "/update": the update or, with update=false, the maintenance screen.
void registerUpdateRoutes();
