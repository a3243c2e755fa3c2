#pragma once

#include <qcoro/qcorotask.h>

#include "features/catalogo_online/helpers/catalogue_product_choice.h"

class RestaurantController;
class StoreSettingsController;

// Sends the catalogue's product choice. The back end hides every product the request leaves out,
// so the ids come from the whole "all" list only: a partial list (a load under way, fewer
// products than the server counts, another type, the store page's first page) is first loaded
// whole, and when it still is not whole nothing is sent and "something_went_wrong" shows. True
// when the back end took the choice. The controllers live for the process.
QCoro::Task<bool> saveCatalogueProducts(RestaurantController* catalogue,
                                        StoreSettingsController* store,
                                        CatalogueProductChoice choice);
