/*
 * Registers a lazy factory for AutoUpdateController, so the publisher setting and the services are
 * looked up when the factory runs, not at registration.
 */
#include "features/update/update_registration.h"

#include "features/update/controllers/auto_update_controller.h"
#include "helper/get_di.h"
#include "platform/code_signature.h"
#include "platform/process_launcher.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace {
const QString publisherNameKey = QStringLiteral("update/publisher_name");
}

void registerUpdate() {
    Get::lazyPut<AutoUpdateController>([] {
        AutoUpdateOptions options;
        // A missing setting and one holding only blanks both end up empty here, so both fall back
        // to the program's name.
        const QString publisher =
            Get::find<PreferencesStore>().getString(publisherNameKey).value_or(QString()).trimmed();
        options.publisherName = publisher.isEmpty() ? AppConstants::appName : publisher;
        return std::make_shared<AutoUpdateController>(Get::find<CodeSignature>(),
                                                      Get::find<ProcessLauncher>(), options);
    });
}
