#include "platform/secret_store.h"

#include "platform/module_library.h"
#include "util/app_logger.h"

namespace {

// The desktop's secret service is reached through libsecret in a module of its own
// (quellix_secret, from secret_store_libsecret.cpp), loaded only where a session bus could carry
// it: libsecret brings GIO, GObject and libgcrypt with it, which a PC without a desktop session
// (a counter's kiosk, the offscreen start) would map for nothing.
constexpr const char* secretModuleName = "quellix_secret";
constexpr const char* secretEntryPoint = "quellixCreateSecretStore";

std::unique_ptr<SecretStore> secretServiceStore() {
#ifndef QUELLIX_HAVE_SECRET_MODULE
    return nullptr;
#else
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return nullptr;
    QString error;
    using Create = SecretStore* (*)();
    const auto make = reinterpret_cast<Create>(
        ModuleLibrary::resolve(QString(), secretModuleName, secretEntryPoint, &error));
    if (!make) {
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Cofre de senhas do sistema indisponível"), error,
                                  LogLevel::warning);
        return nullptr;
    }
    return std::unique_ptr<SecretStore>(make());
#endif
}

}  // namespace

std::unique_ptr<SecretStore> SecretStore::createDefault(const QString& fallbackFolder) {
    if (std::unique_ptr<SecretStore> service = secretServiceStore()) return service;
    return std::make_unique<FileSecretStore>(fallbackFolder + QStringLiteral("/secrets.json"));
}
