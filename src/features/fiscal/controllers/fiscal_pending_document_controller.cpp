/*
 * Keeps the period and filters of the pending document list and fetches the list again after each
 * change to them. The setters store their value and then wait for _reload, which numbers its
 * requests so that overlapping ones cannot overwrite a newer answer. Archiving takes another path:
 * it asks the service and then corrects the loaded list in place, without a reload.
 */
#include "features/fiscal/controllers/fiscal_pending_document_controller.h"

#include "features/fiscal/domain/services/fiscal_pending_document_service_interface.h"
#include "util/clock.h"

QDateTime pendingDefaultStart(const QDateTime& now) {
    const QDate today = now.date();
    int year = today.year();
    int month = today.month() - 1;
    // In January the month before is December of the previous year: 15 January 2024 gives month 0,
    // which becomes 12 with year 2023, so the start is 15 December 2023.
    if (month == 0) {
        month = 12;
        --year;
    }
    // Day 1 of that month plus the day's offset lets a day past its end run into the next month.
    const QDate start = QDate(year, month, 1).addDays(today.day() - 1);
    return QDateTime(start, QTime(0, 0));
}

FiscalPendingDocumentController::FiscalPendingDocumentController(
    FiscalPendingDocumentServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

FiscalPendingDocumentController::~FiscalPendingDocumentController() = default;

int FiscalPendingDocumentController::activeFilterCount() const {
    // The archive filter rests at false, not at unset, so both true and unset ("archived or not")
    // count as a filter in use.
    return (_filters.serie ? 1 : 0) + (_filters.arquivada != std::optional<bool>(false) ? 1 : 0) +
           (_filters.orderId ? 1 : 0) + (_filters.tipo ? 1 : 0) + (_filters.item ? 1 : 0);
}

QCoro::Task<> FiscalPendingDocumentController::loadDefaultPeriodIfNeeded() {
    // The start alone can stand for the whole period because both ends are written together, here
    // and in setDateRange.
    if (_start) co_return;
    const QDateTime now = Clock::now();
    _end = now;
    _start = pendingDefaultStart(now);
    co_await _reload();
}

QCoro::Task<> FiscalPendingDocumentController::setDateRange(QDateTime start, QDateTime end) {
    _start = std::move(start);
    _end = std::move(end);
    co_await _reload();
}

QCoro::Task<> FiscalPendingDocumentController::setTipo(std::optional<QString> tipo) {
    _filters.tipo = std::move(tipo);
    co_await _reload();
}

QCoro::Task<> FiscalPendingDocumentController::setItem(std::optional<QString> item) {
    // An empty text is stored as no filter, so that activeFilterCount does not count it.
    if (item && item->isEmpty()) item.reset();
    _filters.item = std::move(item);
    co_await _reload();
}

QCoro::Task<> FiscalPendingDocumentController::setOrderId(std::optional<qint64> orderId) {
    _filters.orderId = orderId;
    co_await _reload();
}

QCoro::Task<> FiscalPendingDocumentController::setOptionsFilter(std::optional<bool> arquivada,
                                                                std::optional<qint64> serie) {
    _filters.arquivada = arquivada;
    _filters.serie = serie;
    co_await _reload();
}

QCoro::Task<> FiscalPendingDocumentController::toggleArchived(qint64 id) {
    if (!_documents) co_return;
    bool current = false;
    for (const FiscalPendingDocumentModel& document : *_documents)
        if (document.id == id) current = document.arquivada;
    const bool value = !current;
    if (!co_await _service.setArchived(id, value)) co_return;
    // A reload may have replaced or cleared the list during the wait, so it is checked again and
    // the document is looked up afresh by id.
    if (!_documents) co_return;
    for (FiscalPendingDocumentModel& document : *_documents)
        if (document.id == id) document.arquivada = value;
    // A row that no longer fits the archive filter leaves the list: with the filter at false,
    // archiving a document removes it, while with the filter unset it stays with its new mark.
    if (_filters.arquivada && *_filters.arquivada != value)
        _documents->removeIf([id](const FiscalPendingDocumentModel& d) { return d.id == id; });
    notify();
}

QCoro::Task<> FiscalPendingDocumentController::_reload() {
    if (!_start || !_end) co_return;
    const quint64 number = ++_loadNumber;
    _loading = true;
    notify();
    std::optional<QList<FiscalPendingDocumentModel>> answer =
        co_await _service.getList(_start->date(), _end->date(), _filters);
    // If requests 4 and 5 overlap, the answer to 4 returns here and leaves _loading on, since
    // request 5 is the one that will clear it.
    if (number != _loadNumber) co_return;
    _documents = std::move(answer);
    _loading = false;
    notify();
}
