#include "features/fiscal/screens/fiscal_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/controllers/ncm_verification_controller.h"
#include "features/fiscal/domain/services/cep_lookup_service.h"
#include "features/fiscal/screens/dados_emitente_screen.h"
#include "features/fiscal/screens/fiscal_default_config_screen.h"
#include "features/fiscal/screens/fiscal_screen.h"
#include "features/fiscal/screens/fiscal_screen_dependencies.h"
#include "features/fiscal/screens/ncm_lookup_screen.h"
#include "features/fiscal/screens/ncm_verification_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/issuer_data_page.h"

namespace {

class FiscalIssuerDataPage final : public IssuerDataPage {
public:
    QCoro::Task<> openIssuerData() override { co_await DadosEmitenteScreen::open(); }
};

}  // namespace

FiscalScreenDependencies FiscalScreenDependencies::fromContainer() {
    FiscalScreenDependencies deps;
    deps.fiscal = Get::tryFind<FiscalController>();
    deps.cepLookup = Get::tryFind<CepLookupService>();
    deps.isEmployee = [] {
        const AuthController* auth = Get::tryFind<AuthController>();
        return auth && auth->isEmployee();
    };
    return deps;
}

void registerFiscalRoutes() {
    Get::put<IssuerDataPage>(std::make_shared<FiscalIssuerDataPage>());
    RouteHelper::registerRoute(
        RouteHelper::fiscal, [](const RouteParams&, const QVariant&) -> QWidget* {
            return new FiscalScreen(FiscalScreenDependencies::fromContainer());
        });
    RouteHelper::registerRoute(
        RouteHelper::fiscalDefaultConfig, [](const RouteParams&, const QVariant&) -> QWidget* {
            return new FiscalDefaultConfigScreen(Get::find<FiscalController>());
        });
    // The product form picks its NCM here with "selection=true": the NCM table hands the code
    // back. Without it the route is the list of products lacking fiscal codes.
    RouteHelper::registerRoute(
        RouteHelper::ncmVerification, [](const RouteParams& params, const QVariant&) -> QWidget* {
            if (params.value(QStringLiteral("selection")) == QLatin1String("true"))
                return new NcmLookupScreen(true);
            return new NcmVerificationScreen(Get::find<NcmVerificationController>(),
                                             fiscalNcmScreenDependencies());
        });
}
