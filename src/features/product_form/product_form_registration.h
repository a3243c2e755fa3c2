#pragma once

// The product form's feature: the menu options answering the form's state in
// RestaurantController (add-ons, add-on groups, categories) over their own controllers, each
// looked up when asked, so a menu option not built into the program counts as empty.
void registerProductForm();
