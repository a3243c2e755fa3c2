#include "features/fiscal/controllers/fiscal_report_controller.h"

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iterator>
#include <string>
#include <string_view>

#include "features/fiscal/domain/services/fiscal_report_service_interface.h"
#include "util/text_normalize_helper.h"

namespace {

// Whether the decimal digits of `number` hold `needle`. A month of tens of thousands of documents
// is searched at every keystroke: the digits are written into a buffer on the stack and compared
// there, with no text made per document.
bool fiscalNumberContains(qint64 number, const QString& needle, const std::string& asciiNeedle,
                          bool ascii) {
    if (!ascii) return QString::number(number).contains(needle);
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    return std::string_view(digits, std::size_t(written.ptr - digits)).find(asciiNeedle) !=
           std::string_view::npos;
}

}  // namespace

QList<FiscalReportItemModel> fiscalReportSearch(const QList<FiscalReportItemModel>& items,
                                                const std::optional<QString>& text) {
    if (!text) return items;
    const QString needle = text->trimmed();
    if (needle.isEmpty()) return items;
    const SearchTerms terms = SearchTerms::parse(*text);
    // A number's digits are plain ASCII: a needle with anything else is matched as text.
    const bool ascii = std::all_of(needle.cbegin(), needle.cend(),
                                   [](QChar c) { return c.unicode() > 0 && c.unicode() < 128; });
    const std::string asciiNeedle = ascii ? needle.toStdString() : std::string();
    QList<FiscalReportItemModel> out;
    for (const FiscalReportItemModel& item : items) {
        if (item.orderId && fiscalNumberContains(*item.orderId, needle, asciiNeedle, ascii)) {
            out.append(item);
        } else if (item.supplierName && terms.matches(*item.supplierName)) {
            out.append(item);
        }
    }
    return out;
}

FiscalReportController::FiscalReportController(FiscalReportServiceInterface& service,
                                               FiscalReportOptions options, QObject* parent)
    : Controller(parent), _service(service), _options(options) {}

FiscalReportController::~FiscalReportController() = default;

int FiscalReportController::activeFilterCount() const {
    return (_filters.status ? 1 : 0) + (_filters.caixaSessionId ? 1 : 0) +
           (_filters.arquivada ? 1 : 0);
}

QCoro::Task<> FiscalReportController::setDateRange(QDateTime start, QDateTime end) {
    _start = std::move(start);
    _end = std::move(end);
    co_await _reload();
}

QCoro::Task<> FiscalReportController::setTipo(QString tipo) {
    _tipo = std::move(tipo);
    co_await _reload();
}

QCoro::Task<> FiscalReportController::setFilters(FiscalReportFilters filters) {
    _filters = std::move(filters);
    co_await _reload();
}

void FiscalReportController::setSearchText(std::optional<QString> text) {
    _searchText = std::move(text);
    refilter();
    notify();
}

void FiscalReportController::refilter() {
    _filtered = _items ? fiscalReportSearch(*_items, _searchText) : QList<FiscalReportItemModel>();
}

int FiscalReportController::quantidadeAutorizada() const {
    int count = 0;
    for (const FiscalReportItemModel& item : filteredList())
        if (!item.isEntrada() && item.isAutorizada()) ++count;
    return count;
}

int FiscalReportController::quantidadeFalha() const {
    int count = 0;
    for (const FiscalReportItemModel& item : filteredList())
        if (!item.isEntrada() && item.isFalha()) ++count;
    return count;
}

double FiscalReportController::totalAutorizado() const {
    double total = 0;
    for (const FiscalReportItemModel& item : filteredList())
        if (!item.isEntrada() && item.isAutorizada()) total += item.orderAmount.value_or(0);
    return total;
}

QCoro::Task<bool> FiscalReportController::reemitir(qint64 orderId) {
    const bool accepted = co_await _service.reemitir(orderId);
    if (!accepted) co_return false;
    co_await QCoro::sleepFor(std::chrono::milliseconds(_options.reloadAfterReissueMs));
    co_await _reload();
    co_return true;
}

QCoro::Task<> FiscalReportController::_reload() {
    if (!_start || !_end) co_return;
    const quint64 number = ++_loadNumber;
    _loading = true;
    notify();
    std::optional<FiscalReportList> answer =
        co_await _service.getList(_start->date(), _end->date(), _tipo, _filters);
    if (number != _loadNumber) co_return;
    if (answer) {
        _items = std::move(answer->items);
        _resumo = answer->resumo;
    } else {
        _items.reset();
        _resumo = {};
    }
    refilter();
    _loading = false;
    notify();
}
