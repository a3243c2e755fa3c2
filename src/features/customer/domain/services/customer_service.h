/*
 * Implements the customer service interface on top of a repository it holds by reference and does
 * not own, so the repository must outlive the service.
 */
#pragma once

#include "features/customer/domain/services/customer_service_interface.h"

class CustomerRepositoryInterface;

class CustomerService final : public CustomerServiceInterface {
public:
    explicit CustomerService(CustomerRepositoryInterface& repository) : _repository(repository) {}

    QCoro::Task<std::optional<Json>> lookupCustomer(QString phone) override;
    QCoro::Task<std::optional<qint64>> createCustomerAndGetId(QString name, QString phone) override;

private:
    CustomerRepositoryInterface& _repository;
};
