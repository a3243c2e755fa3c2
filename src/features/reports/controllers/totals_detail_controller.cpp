/*
 * Loads one employee's commission and service-fee records side by side for a fixed period. Each
 * request is wrapped so that a failure becomes an empty list, and the two lists are then stored
 * together, followed by a notification. A counter numbers the loads, so that an overtaken one
 * stores nothing. Creating the controller asks for nothing; load must be called.
 */
#include "features/reports/controllers/totals_detail_controller.h"

#include <QPointer>

#include <exception>

#include "features/commission/domain/repositories/commission_repository.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "util/app_logger.h"

namespace {

// A list that cannot be read counts as a failed request: no records.
template <class Record>
QCoro::Task<QList<Record>> readRecords(QCoro::Task<QList<Record>> asked, QString kind) {
    // Both parameters are taken by value so that they live in the coroutine's frame; references to
    // the caller's temporaries could dangle after the first suspension.
    try {
        co_return co_await std::move(asked);
    } catch (const std::exception& error) {
        AppLogger::instance().log(LogCategory::api, QStringLiteral("detalhe do resumo: ") + kind,
                                  QString::fromUtf8(error.what()), LogLevel::warning);
    }
    co_return QList<Record>{};
}

}  // namespace

TotalsDetailController::TotalsDetailController(CommissionRepository& commissions,
                                               ServiceFeeRepository& fees, qint64 employeeId,
                                               const QDateTime& from, const QDateTime& to,
                                               QObject* parent)
    : Controller(parent),
      _commissions(commissions),
      _fees(fees),
      _employeeId(employeeId),
      _period{from, to} {}

TotalsDetailController::~TotalsDetailController() = default;

QCoro::Task<> TotalsDetailController::load() {
    // The controller is one opening's: it may be gone when the answers come.
    QPointer<TotalsDetailController> self(this);
    const quint64 load = ++_loads;
    _isLoading = true;
    notify();
    const QString from = _period.fromText();
    const QString to = _period.toText();
    // QCoro tasks start running when called, so the second request goes out without waiting for
    // the first answer.
    QCoro::Task<QList<CommissionRecord>> commissions =
        readRecords(_commissions.getRecords(from, to, _employeeId), QStringLiteral("comissões"));
    QCoro::Task<QList<ServiceFeeRecord>> fees =
        readRecords(_fees.getRecords(from, to, _employeeId), QStringLiteral("taxas de serviço"));
    QList<CommissionRecord> commissionAnswer = co_await std::move(commissions);
    QList<ServiceFeeRecord> feeAnswer = co_await std::move(fees);
    // self is tested first because reading _loads needs a living controller; an overtaken load
    // leaves _isLoading to the newer one.
    if (!self || load != _loads) co_return;
    _commissionRecords = std::move(commissionAnswer);
    _feeRecords = std::move(feeAnswer);
    _isLoading = false;
    notify();
}
