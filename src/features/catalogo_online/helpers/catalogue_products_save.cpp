/*
 * Makes sure the whole product list is loaded, turns the user's marks into ids and sends them. The
 * choice comes by value and lives in the coroutine's frame, so marks set on the screen during the
 * wait do not change this save.
 */
#include "features/catalogo_online/helpers/catalogue_products_save.h"

#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "helper/alerts/snackbar.h"
#include "util/messages.h"

QCoro::Task<bool> saveCatalogueProducts(RestaurantController* catalogue,
                                        StoreSettingsController* store,
                                        CatalogueProductChoice choice) {
    if (!catalogue->holdsWholeList()) co_await catalogue->loadAllProducts(true);
    // Read again after the wait: another screen may have replaced the list meanwhile.
    if (!catalogue->holdsWholeList()) {
        showCustomSnackBar(Messages::text(QStringLiteral("something_went_wrong")), true);
        co_return false;
    }
    // There is no wait between the check above and this read, so the ids come from the very list
    // that was checked.
    const QList<qint64> ids = choice.checkedIds(*catalogue->productList());
    co_return co_await store->updateCatalogVisibility(ids);
}
