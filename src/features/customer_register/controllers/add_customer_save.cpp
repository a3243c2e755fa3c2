/*
 * Saves the form's inputs as a coroutine of up to three awaited calls on the credit controller. An
 * empty name, or a customer that is not stored, ends the run early with an error and stored left
 * false. Past that point stored stays true, and a refused limit or address only adds an error.
 */
#include "features/customer_register/controllers/add_customer_save.h"

#include "features/crediario/controllers/crediario_controller.h"

QCoro::Task<AddCustomerSave::Result> AddCustomerSave::run(CrediarioController* crediario,
                                                          AddCustomerRules::SaveInputs in,
                                                          std::optional<qint64> editingId) {
    Result result;
    if (in.name.isEmpty()) {
        result.error = AddCustomerRules::nameMissing;
        co_return result;
    }
    QCoro::Task<std::optional<CrediarioCliente>> saving = crediario->saveCliente(
        in.name, in.phone, in.address, in.email, editingId, in.referencePoints);
    const std::optional<CrediarioCliente> stored = co_await std::move(saving);
    if (!stored) {
        result.error = AddCustomerRules::notStored;
        co_return result;
    }
    result.stored = true;
    // A stored customer the answer gives no id for cannot take its limit or address: those
    // count as refused rather than as silently done.
    const std::optional<qint64> id = stored->id ? stored->id : editingId;
    bool limitRefused = false;
    // A limit of 0 is not sent at all. Testing id first keeps *id from being read while it is
    // empty.
    if (in.limit > 0) limitRefused = !id || !co_await crediario->updateLimite(*id, in.limit);
    bool addressRefused = false;
    // When a customer is edited both branches are skipped: the address then travels only in the
    // saveCliente call above.
    if (!editingId && in.address && !id) {
        addressRefused = true;
    } else if (!editingId && in.address) {
        const QString nickname =
            in.nickname.isEmpty() ? AddCustomerRules::defaultAddressNickname : in.nickname;
        QCoro::Task<std::optional<CrediarioEndereco>> addressing =
            crediario->saveEndereco(nickname, *id, *in.address, true, in.referencePoints);
        addressRefused = !(co_await std::move(addressing)).has_value();
    }
    result.error = AddCustomerRules::partialFailure(limitRefused, addressRefused);
    co_return result;
}
