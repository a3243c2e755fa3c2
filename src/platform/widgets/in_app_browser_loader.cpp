/*
 * Resolves the module's entry point on the first create(), keeps the factory it returns and makes
 * later windows from that same factory.
 */
#include "platform/widgets/in_app_browser_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "util/app_logger.h"

InAppBrowserLoader::InAppBrowserLoader(QString folder) : _folder(std::move(folder)) {}

InAppBrowserLoader::~InAppBrowserLoader() = default;

std::unique_ptr<InAppBrowser> InAppBrowserLoader::create() {
    if (!_factory) {
        const QString folder = _folder.isEmpty() ? QCoreApplication::applicationDirPath() : _folder;
        // Never unloaded: the windows and the engine's own threads live on code from it.
        QLibrary module(QDir(folder).filePath(QString::fromLatin1(moduleName)));
        using Create = InAppBrowserFactory* (*)();
        // resolve() loads the library if needed and gives null for a missing file as well as a
        // missing symbol, so one test covers both.
        const auto make = reinterpret_cast<Create>(module.resolve(entryPoint));
        if (!make) {
            AppLogger::instance().log(LogCategory::system,
                                      QStringLiteral("Navegador interno indisponível"),
                                      module.errorString(), LogLevel::error);
            // _factory stays null, so the next create() tries again.
            return nullptr;
        }
        _factory.reset(make());
    }
    return _factory->create();
}
