#pragma once

// "/language", opened from the menu (page=menu) or at first start.
void registerLanguageRoutes();
