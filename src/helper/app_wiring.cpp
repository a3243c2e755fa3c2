#include "helper/app_wiring.h"

#include <QDir>
#include <QFileInfo>

#include "helper/get_di.h"
#include "platform/secret_store.h"
#include "util/preferences_store.h"

namespace AppWiring {

namespace {

void registerCore() {
    auto& store = Get::putNew<PreferencesStore>();
    Get::put<SecretStore>(std::shared_ptr<SecretStore>(
        SecretStore::createDefault(QFileInfo(store.filePath()).absolutePath())));
}

}  // namespace

TranslationTable init() {
    registerCore();
    return {};
}

}  // namespace AppWiring
