#include <QApplication>

#include "app/app_wiring.h"
#include "app/my_app.h"
#include "features/printer/helpers/windows_print_helper_io.h"
#include "helper/app_lifecycle.h"
#include "helper/web/my_http_overrides.h"
#include "platform/loader_tables.h"
#include "platform/push_messaging.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/console_messages.h"
#include "util/free_memory.h"
#include "util/preferences_store.h"

int main(int argc, char* argv[]) {
    // The loader has read the program's relocations by now; their pages go back at once.
    LoaderTables::releaseRelocationPages();
    mergeFreedBlocksAtOnce();

    // A release build keeps the console quiet: what the toolkit has to say goes to the log.
    ConsoleMessages::install();

    // 1. The printing trace comes first, before anything else can fail.
    debugPrintWin32(QStringLiteral("App iniciado"));

    // 2. Every HTTP client of the process is made by one factory.
    MyHttpOverrides::install();

    // 3. The UI binding; settings, assets and the platform are used only after this. The web
    // engine of the payment pages runs in a process of its own (InAppBrowserProcessFactory) and
    // takes its start-up settings there: asked for here, its shared OpenGL contexts would load the
    // graphics drivers into a program that never draws with them.
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppConstants::appName);
    QApplication::setOrganizationName(AppConstants::appName);
    QApplication::setApplicationVersion(QStringLiteral(QUELLIX_VERSION));

    // 4. Immersive system bars have no meaning on a desktop window.

    // The settings are opened once; the push core reads its identifiers from them before the
    // wiring registers them for everybody else.
    auto store = std::make_shared<PreferencesStore>();

    // 5. The push-messaging core is initialised with its configured identifiers, nothing more.
    auto push = PushMessagingCore::createDefault();
    push->initialize(PushMessagingOptions::fromSettings(*store));

    // 6. The application log.
    AppLogger::instance().init();

    // 7. The lifecycle observer.
    AppLifecycle::instance().init();

    // 8. The wiring of every object of the program.
    const TranslationTable translations = AppWiring::init(std::move(store));

    // 9. The window, on the splash route.
    MyApp window(translations);
    window.show();

    return app.exec();
}
