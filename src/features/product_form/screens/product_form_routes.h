#pragma once

// "/add-product": the product form, empty for the data "null", else for the product the data
// carries.
void registerProductFormRoutes();
