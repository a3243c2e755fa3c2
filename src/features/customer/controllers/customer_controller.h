#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json.h"

class CustomerServiceInterface;

// The platform's customer accounts seen from the counter: a lookup by phone and a quick account.
// It holds no state; the screens that ask drop answers that come after they closed.
class CustomerController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerController)

public:
    // quickAccountEmailDomain: the domain of the made-up addresses the quick accounts carry.
    explicit CustomerController(CustomerServiceInterface& service,
                                QString quickAccountEmailDomain = {}, QObject* parent = nullptr);
    ~CustomerController() override;

    // The answer's object ("found", "customer"), or none.
    QCoro::Task<std::optional<Json>> lookupCustomer(QString phone);
    QCoro::Task<std::optional<qint64>> createCustomerAndGetId(QString name, QString phone);
    // An account exists only when "found" is the boolean true.
    static bool isFound(const std::optional<Json>& answer);
    const QString& quickAccountEmailDomain() const { return _quickAccountEmailDomain; }
    // An address made up for a quick account: no mailbox of the customer's own.
    bool isQuickAccountEmail(const QString& email) const;

private:
    CustomerServiceInterface& _service;
    QString _quickAccountEmailDomain;
};
