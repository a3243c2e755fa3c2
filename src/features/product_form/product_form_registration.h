#pragma once

// The product form's feature: ProductFormController for its first lookup, given the menu options
// the form chooses from (add-ons, add-on groups, categories; each absent when not built into the
// program), and answering StockTypeChoice for the add-on sheet. Needs the catalogue registered.
void registerProductForm();
