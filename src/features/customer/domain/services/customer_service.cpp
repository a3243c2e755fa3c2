/*
 * Hands customer lookups and creations straight to the repository, moving the strings along and
 * returning its task as it is, so an empty optional reaches the caller unchanged.
 */
#include "features/customer/domain/services/customer_service.h"

#include "features/customer/domain/repositories/customer_repository_interface.h"

QCoro::Task<std::optional<Json>> CustomerService::lookupCustomer(QString phone) {
    return _repository.lookupByPhone(std::move(phone));
}

QCoro::Task<std::optional<qint64>> CustomerService::createCustomerAndGetId(QString name,
                                                                           QString phone) {
    return _repository.createAndGetId(std::move(name), std::move(phone));
}
