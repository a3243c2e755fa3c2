/*
 * Connects the fiscal screens to the rest of the application. registerFiscalRoutes() publishes the
 * issuer data page and gives the router a factory for each fiscal route; when one runs, it looks
 * up the controller and builds the screen with its dependencies. The helpers above it turn
 * container services into the callbacks that the screens expect, so those screens need no
 * knowledge of the container. Required controllers are fetched with find(), while optional
 * services use tryFind() and may be null, in which case the callbacks here fall back to an empty
 * result.
 */
#include "features/fiscal/screens/fiscal_routes.h"

#include <QGuiApplication>
#include <QPalette>

#include "features/auth/controllers/auth_controller.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/controllers/fiscal_pending_document_controller.h"
#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/controllers/inutilizacao_controller.h"
#include "features/fiscal/controllers/ncm_verification_controller.h"
#include "features/fiscal/domain/services/cep_lookup_service.h"
#include "features/fiscal/domain/services/fiscal_pending_document_service_interface.h"
#include "features/fiscal/domain/services/fiscal_report_service_interface.h"
#include "features/fiscal/domain/services/ncm_verification_service_interface.h"
#include "features/fiscal/fiscal_registration.h"
#include "features/fiscal/helpers/fiscal_report_texts.h"
#include "features/fiscal/screens/dados_emitente_screen.h"
#include "features/fiscal/screens/fiscal_closing_gate.h"
#include "features/fiscal/screens/fiscal_default_config_screen.h"
#include "features/fiscal/screens/fiscal_document_detail_screen.h"
#include "features/fiscal/screens/fiscal_pending_document_detail_screen.h"
#include "features/fiscal/screens/fiscal_pending_documents_screen.h"
#include "features/fiscal/screens/fiscal_report_screen.h"
#include "features/fiscal/screens/fiscal_screen.h"
#include "features/fiscal/screens/fiscal_screen_deps.h"
#include "features/fiscal/screens/inutilizacao_screens.h"
#include "features/fiscal/screens/ncm_lookup_screen.h"
#include "features/fiscal/screens/ncm_verification_screen.h"
#include "features/printer/controllers/printer_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/date_range_picker.h"
#include "interface/fiscal_document_lookup.h"
#include "interface/issuer_data_page.h"
#include "interface/sale_finishing.h"
#include "platform/share_sheet.h"

namespace {

// Adapter that lets code knowing only the IssuerDataPage interface open the issuer screen, without
// depending on this feature's screens.
class FiscalIssuerDataPage final : public IssuerDataPage {
public:
    QCoro::Task<> openIssuerData() override { co_await DadosEmitenteScreen::open(); }
};

// Gathers what the document detail needs. The report service and the cancellation dependencies are
// resolved at once, while the lambdas look up their service on each call and so notice one
// registered after the page was opened.
FiscalDocumentDetailDeps detailDeps() {
    FiscalDocumentDetailDeps deps;
    deps.service = Get::tryFind<FiscalReportServiceInterface>();
    deps.cancellation = fiscalDocumentCancellationDeps();
    deps.documents = [] { return Get::tryFind<FiscalDocumentLookup>(); };
    deps.saleFinishing = [] { return Get::tryFind<SaleFinishing>(); };
    // Gives the paper size of the default printer. Both a missing printer controller and a missing
    // default printer end in "none", so the caller has one case to handle.
    deps.defaultPrinterPaper = []() -> std::optional<QString> {
        const PrinterController* printers = Get::tryFind<PrinterController>();
        if (!printers) return std::nullopt;
        const std::optional<SavedPrinter> printer = printers->defaultPrinter();
        if (!printer) return std::nullopt;
        return printer->paperSize;
    };
    deps.shareSheet = [] { return Get::tryFind<ShareSheet>(); };
    return deps;
}

FiscalReportScreenDeps reportDeps() {
    FiscalReportScreenDeps deps;
    // Returns an empty list when there is no cash-register controller, which hides the session
    // filter on the report.
    deps.loadSessions = []() -> QCoro::Task<QList<FiscalReportSession>> {
        QList<FiscalReportSession> out;
        CaixaController* caixa = Get::tryFind<CaixaController>();
        if (!caixa) co_return out;
        // The history must finish loading before historico() is read, otherwise the list would
        // reflect whatever was loaded earlier.
        co_await caixa->carregarHistorico();
        // A session without an ID is left out because the ID is what the report filters by;
        // offering it would give a choice that could not be applied.
        for (const CaixaSessionModel& session : caixa->historico())
            if (session.id) out.append({*session.id, session.operadorNome, session.openedAt});
        co_return out;
    };
    deps.pickPeriod = [](QDate start,
                         QDate end) -> QCoro::Task<std::optional<QPair<QDate, QDate>>> {
        DateRangePicker* picker = Get::tryFind<DateRangePicker>();
        // A missing picker looks to the screen like a dismissed one, so its current period stays
        // unchanged.
        if (!picker) co_return std::nullopt;
        DateRangePickerOptions options;
        options.accentColor = QColor::fromRgba(FiscalReportTexts::accent);
        co_return co_await picker->pickRange(start, end, std::move(options));
    };
    deps.openDetail = [](FiscalReportItemModel item) {
        // The item is captured by value because the factory outlives this call. detailDeps() is
        // evaluated inside the factory, so the services are looked up when the page is created.
        ViewFactory factory = [item] { return new FiscalDocumentDetailScreen(item, detailDeps()); };
        // The callback returns nothing and cannot wait for the page, so navigation runs as a
        // detached task. The factory is passed as a parameter to live in the coroutine frame; a
        // capture would vanish with the temporary lambda.
        runDetached(
            [](ViewFactory f) -> QCoro::Task<> {
                co_await Navigation::showView(ViewKind::page, std::move(f));
            }(std::move(factory)),
            QStringLiteral("detalhe da nota fiscal"));
    };
    return deps;
}

// Supplies the editor's three services and the shared pickers. It is called anew for each document
// opened, and the services are plain lookups that may yield null.
FiscalPendingDocumentDetailDeps pendingDetailDeps() {
    FiscalPendingDocumentDetailDeps deps;
    deps.editor.documents = Get::tryFind<FiscalPendingDocumentServiceInterface>();
    deps.editor.codes = Get::tryFind<NcmVerificationServiceInterface>();
    deps.editor.report = Get::tryFind<FiscalReportServiceInterface>();
    deps.pickers = fiscalScreenPickers();
    return deps;
}

FiscalPendingDocumentsScreenDeps pendingListDeps() {
    FiscalPendingDocumentsScreenDeps deps;
    deps.pickPeriod = [](QDate start,
                         QDate end) -> QCoro::Task<std::optional<QPair<QDate, QDate>>> {
        DateRangePicker* picker = Get::tryFind<DateRangePicker>();
        if (!picker) co_return std::nullopt;
        DateRangePickerOptions options;
        // This list takes the palette's highlight colour, read when the picker opens, so it
        // follows a palette change; the report above uses its own fixed accent.
        options.accentColor = QGuiApplication::palette().color(QPalette::Highlight);
        co_return co_await picker->pickRange(start, end, std::move(options));
    };
    // The page's result is passed on unchanged, which is how the list learns whether a re-issue
    // was requested. pendingDetailDeps() runs at this point rather than when the list is built.
    deps.openDetail = [](qint64 id) -> QCoro::Task<bool> {
        co_return co_await FiscalPendingDocumentDetailScreen::open(id, pendingDetailDeps());
    };
    return deps;
}

}  // namespace

FiscalScreenDeps FiscalScreenDeps::fromContainer() {
    FiscalScreenDeps deps;
    deps.fiscal = Get::tryFind<FiscalController>();
    deps.cepLookup = Get::tryFind<CepLookupService>();
    // Evaluated on each call, so a change of user is seen by a screen already open. Without an
    // authentication controller the answer is false, meaning the user is not treated as an
    // employee.
    deps.isEmployee = [] {
        const AuthController* auth = Get::tryFind<AuthController>();
        return auth && auth->isEmployee();
    };
    return deps;
}

// Must run before any fiscal route is opened. Registering creates no screen: the controllers are
// looked up inside the factories, so they need to be in the container only by the time a route is
// opened.
void registerFiscalRoutes() {
    // Stored under the interface type, which is the type other code has to ask for.
    Get::put<IssuerDataPage>(std::make_shared<FiscalIssuerDataPage>());
    RouteHelper::registerRoute(RouteHelper::fiscal,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   return new FiscalScreen(FiscalScreenDeps::fromContainer());
                               });
    RouteHelper::registerRoute(
        RouteHelper::fiscalInutilizacao, [](const RouteParams&, const QVariant&) -> QWidget* {
            return new InutilizacaoListScreen(Get::find<InutilizacaoController>());
        });
    RouteHelper::registerRoute(
        RouteHelper::fiscalReport, [](const RouteParams&, const QVariant&) -> QWidget* {
            // A new screen and a new set of callbacks are made on each opening, while the
            // controller comes from the container.
            return new FiscalReportScreen(Get::find<FiscalReportController>(), reportDeps());
        });
    RouteHelper::registerRoute(
        RouteHelper::fiscalPendingDocuments, [](const RouteParams&, const QVariant&) -> QWidget* {
            return new FiscalPendingDocumentsScreen(Get::find<FiscalPendingDocumentController>(),
                                                    pendingListDeps());
        });
    RouteHelper::registerRoute(
        RouteHelper::fiscalDefaultConfig, [](const RouteParams&, const QVariant&) -> QWidget* {
            return new FiscalDefaultConfigScreen(Get::find<FiscalController>());
        });
    // The product form picks its NCM here with "selection=true": the NCM table hands the code
    // back. Without it the route is the list of products lacking fiscal codes.
    RouteHelper::registerRoute(
        RouteHelper::ncmVerification, [](const RouteParams& params, const QVariant&) -> QWidget* {
            // Just the exact text "true" selects the lookup table; a missing parameter, "1" or
            // "True" leads to the verification list.
            if (params.value(QStringLiteral("selection")) == QLatin1String("true"))
                return new NcmLookupScreen(true);
            return new NcmVerificationScreen(Get::find<NcmVerificationController>(),
                                             fiscalNcmScreenDeps());
        });
}
