#pragma once

#include "features/customer/domain/repositories/customer_repository_interface.h"

class ApiClient;

struct CustomerRepositoryOptions final {
    // The domain of the made-up e-mail address of a quick account: no real mailbox uses it, and
    // the add-customer screen knows such addresses by it.
    QString quickAccountEmailDomain = QStringLiteral("balcao.quellix.invalid");

    static inline const QString quickAccountEmailDomainKey =
        QStringLiteral("customer_quick_account_email_domain");
};

class CustomerRepository final : public CustomerRepositoryInterface {
public:
    explicit CustomerRepository(ApiClient& apiClient, CustomerRepositoryOptions options = {});

    QCoro::Task<std::optional<Json>> lookupByPhone(QString phone) override;
    QCoro::Task<std::optional<qint64>> createAndGetId(QString name, QString phone) override;

    // The quick account's body: f_name, l_name, email, phone, password. None without a digit.
    static std::optional<Json> quickAccountBody(const QString& name, const QString& phone,
                                                const QString& emailDomain,
                                                const QString& password);
    // Decimal digits only, as many as the phone's digits but never fewer than 6, from the
    // system's secure random source.
    static QString quickAccountPassword(int phoneDigits);
    // The new account's id of a creation answer: an integer, or a text that reads as one.
    static std::optional<qint64> createdId(const Json& body);

private:
    ApiClient& _apiClient;
    CustomerRepositoryOptions _options;
};
