#pragma once

#include "features/product_form/screens/product_form_screen_deps.h"

// "/add-product": the product form, empty for the data "null", else for the product the data
// carries.
void registerProductFormRoutes();

// What the product form is given, as the container holds it when the form is made.
ProductFormScreenDeps productFormScreenDeps();
