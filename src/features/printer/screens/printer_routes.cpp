#include "features/printer/screens/printer_routes.h"

#include "common/controllers/theme_controller.h"
#include "features/printer/screens/print_notice_presenter.h"
#include "helper/get_di.h"

void registerPrinterRoutes() {
    Get::lazyPut<PrintNoticeSink>([] {
        return std::make_shared<PrintNoticePresenter>(
            []() -> const ThemeController* { return Get::tryFind<ThemeController>(); });
    });
}
