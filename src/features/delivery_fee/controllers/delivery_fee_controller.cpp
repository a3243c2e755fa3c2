/*
 * Keeps two lists over one repository: the one last shown and, when held, the whole table. Reads
 * fill them, and a successful change drops the whole table so that stale fees are not matched to
 * an address; adding, updating and deleting then repeat the last search as well. Lookups prefer
 * the whole table, fall back to the shown list and never load. Coroutines announce their progress
 * through notify() or changed().
 */
#include "features/delivery_fee/controllers/delivery_fee_controller.h"

#include <algorithm>

#include "features/delivery_fee/domain/repositories/delivery_fee_repository_interface.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/text_normalize_helper.h"

namespace {

DeliveryFeeController::FeeList shared(const QList<DeliveryFeeModel>& fees) {
    DeliveryFeeController::FeeList out;
    out.reserve(fees.size());
    // Each model is copied once into its own shared record; lists that copy the result then point
    // at the same records.
    for (const DeliveryFeeModel& fee : fees) out.append(std::make_shared<DeliveryFeeModel>(fee));
    return out;
}

}  // namespace

DeliveryFeeController::DeliveryFeeController(DeliveryFeeRepositoryInterface& repository,
                                             QObject* parent)
    : Controller(parent), _repository(repository) {}

DeliveryFeeController::~DeliveryFeeController() = default;

void DeliveryFeeController::_setLoading(bool loading) {
    _isLoading = loading;
    notify();
}

QCoro::Task<> DeliveryFeeController::getFeeList(std::optional<QString> search) {
    // No argument repeats the last search, while an empty string clears it and asks for the whole
    // table.
    const QString text = search.value_or(_searchText);
    _searchText = text;
    // Each request takes the next number. If "ce" is load 1 and "cen" load 2, an answer to 1 that
    // arrives last finds _listLoads at 2 and is dropped.
    const quint64 load = ++_listLoads;
    notify();
    std::optional<QList<DeliveryFeeModel>> fees =
        co_await _repository.getList(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    // Typing asks once per keystroke: only the latest search decides what is shown, and only a
    // list read without a search may stand for the whole table.
    if (fees && load == _listLoads) {
        _feeList = shared(*fees);
        // Copying the list copies pointers, so a fee switched in one list shows in the other.
        if (text.isEmpty()) _allFees = _feeList;
    }
    // Runs for failed and outdated answers too; the lists are then as they were.
    notify();
}

QCoro::Task<> DeliveryFeeController::ensureLoaded() {
    if (_allFees) co_return;
    std::optional<QList<DeliveryFeeModel>> fees = co_await _repository.getList(std::nullopt);
    if (fees) {
        _allFees = shared(*fees);
        // The shown list is filled only when there is none, so a search result on screen is not
        // replaced by the whole table.
        if (!_feeList) _feeList = _allFees;
    }
    notify();
}

DeliveryFeeController::FeePtr DeliveryFeeController::matchAddress(const FeeList& fees,
                                                                  const QString& address) {
    if (address.trimmed().isEmpty()) return nullptr;
    // Address and names go through the same normalisation, so they are compared in one form.
    const QString normalizedAddress = TextNormalizeHelper::normalize(address);
    FeePtr best;
    qsizetype bestLength = 0;
    for (const FeePtr& fee : fees) {
        if (!fee || !fee->status) continue;
        const QString name = TextNormalizeHelper::normalize(fee->neighborhood);
        // An empty name must be skipped, because every text contains the empty string.
        if (name.isEmpty() || !normalizedAddress.contains(name)) continue;
        // The longest name is the most specific: for an address in "jardim europa", that name with
        // 13 characters beats "jardim" with 6. The strict comparison keeps the first of equal
        // lengths.
        if (name.size() > bestLength) {
            best = fee;
            bestLength = name.size();
        }
    }
    return best;
}

DeliveryFeeController::FeePtr DeliveryFeeController::findFeeForAddress(
    const QString& address) const {
    // Both branches are members of the same type, so this binds a reference and copies no list.
    const std::optional<FeeList>& fees = _allFees ? _allFees : _feeList;
    return fees ? matchAddress(*fees, address) : nullptr;
}

DeliveryFeeController::FeeList DeliveryFeeController::activeFeesByNeighborhood() const {
    const std::optional<FeeList>& fees = _allFees ? _allFees : _feeList;
    FeeList active;
    if (!fees) return active;
    for (const FeePtr& fee : *fees)
        if (fee && fee->status) active.append(fee);
    // Names that differ only in case count as equal, and the stable sort leaves them in list
    // order.
    std::stable_sort(active.begin(), active.end(), [](const FeePtr& a, const FeePtr& b) {
        return a->neighborhood.toLower() < b->neighborhood.toLower();
    });
    return active;
}

QCoro::Task<DeliveryFeeSaveResult> DeliveryFeeController::addFee(QString neighborhood,
                                                                 double deliveryFee) {
    _setLoading(true);
    DeliveryFeeModel fee;
    fee.neighborhood = neighborhood;
    fee.deliveryFee = deliveryFee;
    fee.status = true;
    const DeliveryFeeSaveResult result = co_await _repository.add(fee);
    if (result.success) {
        // Dropped before the refresh, because a refresh with a search fills only the shown list.
        // _allFees then stays empty until the next unfiltered load.
        _forgetTable();
        co_await getFeeList();
    }
    // Loading ends after the refresh as well, and on a refused save too, so the flag covers the
    // whole operation.
    _setLoading(false);
    co_return result;
}

QCoro::Task<DeliveryFeeSaveResult> DeliveryFeeController::updateFee(qint64 id, QString neighborhood,
                                                                    double deliveryFee) {
    _setLoading(true);
    // Only the two edited fields go into the body; the status is not part of this update.
    Json body = Json::object();
    body["neighborhood"] = json::toStd(neighborhood);
    body["delivery_fee"] = deliveryFee;
    const DeliveryFeeSaveResult result = co_await _repository.update(id, std::move(body));
    if (result.success) {
        _forgetTable();
        co_await getFeeList();
    }
    _setLoading(false);
    co_return result;
}

QCoro::Task<bool> DeliveryFeeController::deleteFee(qint64 id) {
    _setLoading(true);
    const bool deleted = co_await _repository.remove(id);
    // A failed delete leaves both lists untouched.
    if (deleted) {
        _forgetTable();
        co_await getFeeList();
    }
    _setLoading(false);
    co_return deleted;
}

// The pointer is taken by value, so the record outlives the wait even if the lists drop it
// meanwhile.
QCoro::Task<> DeliveryFeeController::toggleStatus(FeePtr fee) {
    if (!fee || !fee->id) co_return;
    const bool status = !fee->status;
    fee->status = status;
    // The switch follows the finger before the server has answered.
    Q_EMIT changed();
    Json body = Json::object();
    body["status"] = status;
    const DeliveryFeeSaveResult result = co_await _repository.update(*fee->id, std::move(body));
    if (result.success) {
        // No reload here: the shared record already has the new status. Only the whole table is
        // forgotten, so lookups use the shown list until it is loaded again.
        _forgetTable();
        co_return;
    }
    fee->status = !status;
    Q_EMIT changed();
}
