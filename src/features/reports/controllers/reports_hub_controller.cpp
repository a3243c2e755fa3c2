/*
 * Finds out whether outgoing fiscal documents exist and keeps a card order per user, reaching the
 * sign-in, the profile and the fiscal service through callbacks that may be unset. The fiscal
 * check runs as a coroutine that stores its answer and then notifies. The order goes through the
 * repository under a key worked out anew for each read and write.
 */
#include "features/reports/controllers/reports_hub_controller.h"

#include <exception>

#include "features/fiscal/domain/services/fiscal_report_service_interface.h"
#include "features/reports/domain/repositories/reports_order_repository.h"
#include "features/reports/helpers/reports_hub_rules.h"
#include "util/app_logger.h"
#include "util/clock.h"

ReportsHubController::ReportsHubController(ReportsOrderRepository& orders, ReportsHubDeps deps,
                                           QObject* parent)
    : Controller(parent), _orders(orders), _deps(std::move(deps)) {}

ReportsHubController::~ReportsHubController() = default;

bool ReportsHubController::isRestrictedViewer() const {
    return _deps.restrictedViewer && _deps.restrictedViewer();
}

QCoro::Task<> ReportsHubController::checkFiscalDocs() {
    // Tests that an answer is held, not that it is true, so an answer of false ends the asking
    // too.
    if (_hasFiscalDocs || _checking) co_return;
    FiscalReportServiceInterface* fiscal = _deps.fiscal ? _deps.fiscal() : nullptr;
    if (!fiscal) co_return;
    // Raised only once a service is at hand, since the return above would otherwise leave it up
    // and block later checks.
    _checking = true;
    try {
        const std::optional<FiscalReportList> answer =
            co_await fiscal->getList(fiscalCheckStart, Clock::now().toLocalTime().date(),
                                     QStringLiteral("saida"), FiscalReportFilters{});
        if (answer) _hasFiscalDocs = ReportsHubRules::showsFiscalDocs(*answer);
    } catch (const std::exception& error) {
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Verificação de notas fiscais do hub falhou"),
                                  QString::fromUtf8(error.what()), LogLevel::warning);
    }
    // Reached after a caught failure too, so a later check can run.
    _checking = false;
    notify();
}

QString ReportsHubController::orderKey() const {
    // Stands when a callback throws: the key is then the prefix followed by "default".
    QString suffix = QStringLiteral("default");
    try {
        const std::optional<qint64> profileId = _deps.profileId ? _deps.profileId() : std::nullopt;
        const QString token = _deps.userToken ? _deps.userToken() : QString();
        suffix = ReportsHubRules::orderKeySuffix(profileId, token);
    } catch (const std::exception&) {
        // Whatever cannot be told keeps the order every unknown user shares.
    }
    return ReportsHubRules::orderKeyPrefix + suffix;
}

QStringList ReportsHubController::storedOrder() const {
    return ReportsHubRules::mergedOrder(_orders.read(orderKey()));
}

void ReportsHubController::saveOrder(const QStringList& order) {
    _orders.write(orderKey(), order);
}
