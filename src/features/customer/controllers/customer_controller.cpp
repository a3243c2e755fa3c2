/*
 * Passes lookups and account creation on to the service unchanged, and adds two checks for the
 * screens: one reads a lookup's answer, the other compares an address with the configured domain.
 */
#include "features/customer/controllers/customer_controller.h"

#include "features/customer/domain/services/customer_service_interface.h"

CustomerController::CustomerController(CustomerServiceInterface& service,
                                       QString quickAccountEmailDomain, QObject* parent)
    : QObject(parent),
      _service(service),
      _quickAccountEmailDomain(std::move(quickAccountEmailDomain)) {}

CustomerController::~CustomerController() = default;

QCoro::Task<std::optional<Json>> CustomerController::lookupCustomer(QString phone) {
    return _service.lookupCustomer(std::move(phone));
}

QCoro::Task<std::optional<qint64>> CustomerController::createCustomerAndGetId(QString name,
                                                                              QString phone) {
    return _service.createCustomerAndGetId(std::move(name), std::move(phone));
}

bool CustomerController::isFound(const std::optional<Json>& answer) {
    if (!answer || !answer->is_object()) return false;
    const auto found = answer->find("found");
    // The type is tested before get<bool>(), which throws for other types. A "found" of 1 or
    // "true" therefore counts as not found.
    return found != answer->end() && found->is_boolean() && found->get<bool>();
}

bool CustomerController::isQuickAccountEmail(const QString& email) const {
    // Without this check an address such as "ana@", whose domain part is empty, would match an
    // unset domain.
    if (_quickAccountEmailDomain.isEmpty()) return false;
    const qsizetype at = email.lastIndexOf(QLatin1Char('@'));
    if (at < 0) return false;
    // Only the part after the last "@" is compared, without regard to case or outer blanks.
    return email.mid(at + 1).trimmed().compare(_quickAccountEmailDomain, Qt::CaseInsensitive) == 0;
}
