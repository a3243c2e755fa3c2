/*
 * Loads the products whose codes need fixing, keeps the set of ids the user picked and sends new
 * codes for one product to the service. Views read the state through the header's getters and
 * learn of a change through notify(). The product list is replaced by a load and edited in place
 * by an update.
 */
#include "features/fiscal/controllers/ncm_verification_controller.h"

#include "features/fiscal/domain/services/ncm_verification_service_interface.h"

NcmVerificationController::NcmVerificationController(NcmVerificationServiceInterface& service,
                                                     QObject* parent)
    : Controller(parent), _service(service) {}

NcmVerificationController::~NcmVerificationController() = default;

QCoro::Task<> NcmVerificationController::getInvalidProducts() {
    // Claimed before the wait. If load 2 starts while load 1 is waiting, load 1 resumes with 1
    // against 2 and leaves, so load 2 sets the list and ends the loading state.
    const quint64 number = ++_loadNumber;
    _loading = true;
    _selected.clear();
    notify();
    std::optional<QList<NcmInvalidProductModel>> answer = co_await _service.getInvalidProducts();
    if (number != _loadNumber) co_return;
    _products = std::move(answer);
    _loading = false;
    notify();
}

void NcmVerificationController::toggleSelect(qint64 id) {
    if (!_selected.remove(id)) _selected.insert(id);
    notify();
}

void NcmVerificationController::toggleSelectAll(const QList<qint64>& ids) {
    // With ids 1 and 2 and just 1 selected, this ends false and both get selected; the next call
    // finds both and removes them.
    bool all = !ids.isEmpty();
    for (const qint64 id : ids) all = all && _selected.contains(id);
    for (const qint64 id : ids) {
        if (all)
            _selected.remove(id);
        else
            _selected.insert(id);
    }
    notify();
}

QCoro::Task<bool> NcmVerificationController::applyCodesToOne(qint64 id, std::optional<QString> ncm,
                                                             std::optional<QString> cfop,
                                                             std::optional<QString> csosn) {
    QList<qint64> ids{id};
    const bool ok = co_await _service.bulkUpdateCodes(std::move(ids), ncm, cfop, csosn);
    if (!ok) co_return false;
    // Looked up again after the wait: the list may have been reloaded meanwhile.
    if (_products) {
        for (NcmInvalidProductModel& product : *_products) {
            if (product.id != id) continue;
            // An absent or empty code leaves the held value as it was.
            if (ncm && !ncm->isEmpty()) product.ncm = ncm;
            if (cfop && !cfop->isEmpty()) product.cfop = cfop;
            if (csosn && !csosn->isEmpty()) product.csosnCst = csosn;
            // A product that still lacks something after the update stays selected.
            if (!product.isPending()) _selected.remove(id);
            break;
        }
    }
    notify();
    co_return true;
}
