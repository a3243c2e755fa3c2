/*
 * Enters the fiscal feature into the container as factories, in layers: a repository, the service
 * over it, then the controller, with dependencies asked from Get when a factory runs.
 * registerFiscal puts the settings first, then the fiscal documents, the product codes, the
 * document lookup, the postal-code service and the print guard. Parts that may be absent are
 * handed on as lambdas that look them up at call time with Get::tryFind, so their users must
 * expect null. The settings controller's factory also ties it to the sign-in and sign-out signals.
 */
#include "features/fiscal/fiscal_registration.h"

#include "api/api_client.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/caixa/controllers/caixa_exclusao_seams.h"
#include "features/fiscal/controllers/fiscal_caixa_cancellation.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/controllers/fiscal_pending_document_controller.h"
#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/controllers/inutilizacao_controller.h"
#include "features/fiscal/controllers/ncm_verification_controller.h"
#include "features/fiscal/domain/repositories/fiscal_document_repository.h"
#include "features/fiscal/domain/repositories/fiscal_pending_document_repository.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/repositories/fiscal_repository.h"
#include "features/fiscal/domain/repositories/inutilizacao_repository.h"
#include "features/fiscal/domain/repositories/ncm_verification_repository.h"
#include "features/fiscal/domain/services/cep_lookup_service.h"
#include "features/fiscal/domain/services/fiscal_pending_document_service.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "features/fiscal/domain/services/fiscal_service.h"
#include "features/fiscal/domain/services/inutilizacao_service.h"
#include "features/fiscal/domain/services/ncm_verification_service.h"
#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "interface/profile_loader.h"
#include "platform/file_picker.h"
#include "platform/secret_store.h"
#include "util/preferences_store.h"

namespace FiscalWiring {

// An employee works for the restaurant of the sign-in; an owner for the profile's first one.
std::optional<qint64> signedInRestaurant() {
    // An employee's sign-in decides alone: its answer is returned as it is, without falling back
    // to the profile, whose first restaurant need not be the employee's.
    if (const AuthController* auth = Get::tryFind<AuthController>(); auth && auth->isEmployee())
        return auth->getEmployeeRestaurantId();
    // A missing profile loader or a profile without a restaurant gives none rather than a made-up
    // id such as 0.
    const ProfileLoader* profile = Get::tryFind<ProfileLoader>();
    if (!profile) return std::nullopt;
    const std::optional<ProfileRestaurantLink> link = profile->firstRestaurantLink();
    if (!link) return std::nullopt;
    return link->id;
}

}  // namespace FiscalWiring

// Bundles lookups, not objects: building it asks nothing of the container, so it may run before
// the services are registered, and a later use finds the container as it then stands.
FiscalDocumentCancellationDeps fiscalDocumentCancellationDeps() {
    FiscalDocumentCancellationDeps deps;
    deps.service = [] { return Get::tryFind<FiscalReportServiceInterface>(); };
    deps.sales = [] { return Get::tryFind<CaixaSaleCancellation>(); };
    deps.authorize = [](QStringList modules, QString actionKey) -> QCoro::Task<bool> {
        AccessControlController* access = Get::tryFind<AccessControlController>();
        // With no access controller there is nobody to grant the action, so it is refused. The
        // lambda captures nothing on purpose of lifetime: a coroutine reaches captures through the
        // closure, which may be gone after a wait, while its parameters live in its own frame.
        if (!access) co_return false;
        co_return co_await access->authorizeUnlessPermitted(std::move(modules),
                                                            std::move(actionKey));
    };
    return deps;
}

namespace {

// The fiscal documents: the report, the voiding of number ranges and the pending documents,
// whose controllers start after the settings', and the cash register's way to cancel a document.
void registerFiscalDocuments() {
    // ApiClient is looked up when the factory runs, not at this line. The repository is stored
    // under its interface, which is the type the service below asks for.
    Get::lazyPut<FiscalReportRepositoryInterface>(
        [] { return std::make_shared<FiscalReportRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<FiscalReportServiceInterface>([] {
        return std::make_shared<FiscalReportService>(Get::find<FiscalReportRepositoryInterface>());
    });
    Get::lazyPut<InutilizacaoRepositoryInterface>(
        [] { return std::make_shared<InutilizacaoRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<InutilizacaoServiceInterface>([] {
        return std::make_shared<InutilizacaoService>(Get::find<InutilizacaoRepositoryInterface>());
    });
    Get::lazyPut<InutilizacaoController>(
        [] {
            return std::make_shared<InutilizacaoController>(
                Get::find<InutilizacaoServiceInterface>());
        },
        Startup::fiscal);
    Get::lazyPut<FiscalPendingDocumentRepositoryInterface>(
        [] { return std::make_shared<FiscalPendingDocumentRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<FiscalPendingDocumentServiceInterface>([] {
        return std::make_shared<FiscalPendingDocumentService>(
            Get::find<FiscalPendingDocumentRepositoryInterface>());
    });
    Get::lazyPut<FiscalPendingDocumentController>(
        [] {
            return std::make_shared<FiscalPendingDocumentController>(
                Get::find<FiscalPendingDocumentServiceInterface>());
        },
        Startup::fiscal);
    Get::lazyPut<FiscalReportController>(
        [] {
            return std::make_shared<FiscalReportController>(
                Get::find<FiscalReportServiceInterface>());
        },
        Startup::fiscal);
    // The two names differ just in word order: CaixaFiscalCancellation is the type others ask for,
    // FiscalCaixaCancellation the class made here. It works through the report's service, so
    // cancelling from the cash register takes the same path as from the report.
    Get::lazyPut<CaixaFiscalCancellation>([] {
        return std::make_shared<FiscalCaixaCancellation>(Get::find<FiscalReportServiceInterface>());
    });
}

}  // namespace

void registerFiscal() {
    Get::lazyPut<FiscalRepositoryInterface>(
        [] {
            return std::make_shared<FiscalRepository>(
                Get::find<ApiClient>(), Get::find<PreferencesStore>(), Get::find<SecretStore>());
        },
        Startup::repositories);
    Get::lazyPut<FiscalServiceInterface>(
        [] { return std::make_shared<FiscalService>(Get::find<FiscalRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<FiscalController>(
        [] {
            FiscalControllerDeps deps;
            // Given as a function, not as an id, so the restaurant can be asked for again after
            // another user signs in.
            deps.restaurantId = FiscalWiring::signedInRestaurant;
            deps.filePicker = [] { return Get::tryFind<FilePicker>(); };
            auto controller =
                std::make_shared<FiscalController>(Get::find<FiscalServiceInterface>(), deps);
            // The slots capture this plain pointer because a captured shared_ptr would sit in the
            // connection and keep the controller alive. The controller is also the connections'
            // context object, so Qt drops them when it is destroyed and the pointer is not used
            // afterwards.
            FiscalController* fiscal = controller.get();
            // The connections are made just once, here: if AuthController cannot be found when
            // this factory runs, the controller will not follow later sign-ins.
            if (auto* auth = Get::tryFind<AuthController>()) {
                QObject::connect(auth, &AuthController::signedOut, fiscal,
                                 [fiscal] { fiscal->onSignedOut(); });
                QObject::connect(auth, &AuthController::signedIn, fiscal, [fiscal] {
                    // A slot cannot await the reload's task, so it is handed to runDetached with a
                    // text that names it.
                    runDetached(fiscal->reloadAfterSignIn(),
                                QStringLiteral("configurações fiscais após o login"));
                });
            }
            // Comes after the connections, so a sign-in or sign-out signalled while the controller
            // starts is not missed.
            controller->onInit();
            return controller;
        },
        Startup::fiscal);
    // Stands after the settings controller's entry: both use Startup::fiscal, so the place in this
    // function is what puts the settings first.
    registerFiscalDocuments();
    Get::lazyPut<NcmVerificationRepositoryInterface>(
        [] { return std::make_shared<NcmVerificationRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<NcmVerificationServiceInterface>([] {
        return std::make_shared<NcmVerificationService>(
            Get::find<NcmVerificationRepositoryInterface>());
    });
    Get::lazyPut<NcmVerificationController>(
        [] {
            return std::make_shared<NcmVerificationController>(
                Get::find<NcmVerificationServiceInterface>());
        },
        Startup::fiscal);
    // The order's fiscal document: also the lookup printing asks before the fiscal block.
    Get::lazyPut<FiscalDocumentRepositoryInterface>(
        [] { return std::make_shared<FiscalDocumentRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    // The printing side asks for FiscalDocumentLookup and gets the repository registered just
    // above, without a second one being made.
    Get::alias<FiscalDocumentLookup, FiscalDocumentRepositoryInterface>();
    Get::lazyPut<CepLookupService>([] {
        // The preference is read when the service is made, so a later change does not reach a
        // service that already exists. A missing or blank value such as "  " keeps the default
        // address, and the time-out stays at its default either way.
        CepLookupOptions options;
        // The service's address is a setting of this PC, for a mirror or a local copy.
        if (const std::optional<QString> address =
                Get::find<PreferencesStore>().getString(CepLookupOptions::baseAddressKey);
            address && !address->trimmed().isEmpty())
            options.baseAddress = address->trimmed();
        return std::make_shared<CepLookupService>(std::move(options));
    });
    Get::lazyPut<FiscalPrintGuard>([] {
        FiscalPrintGuardDeps deps;
        // The guard gets a pointer into the controller, not a copy, so it sees the current
        // settings; it must ask again for each check instead of keeping the pointer. Null means
        // there is no settings controller.
        deps.settings = []() -> const FiscalSettingsModel* {
            const FiscalController* fiscal = Get::tryFind<FiscalController>();
            return fiscal ? &fiscal->settings() : nullptr;
        };
        // Null says that the catalogue is not known, while a loaded but empty catalogue gives a
        // pointer to an empty list. The return type is spelled out because nullptr and the list's
        // address would not deduce to one type.
        deps.products = []() -> const QList<Product>* {
            const RestaurantController* catalogue = Get::tryFind<RestaurantController>();
            if (!catalogue || !catalogue->productList()) return nullptr;
            return &*catalogue->productList();
        };
        return std::make_shared<FiscalPrintGuard>(std::move(deps));
    });
}
