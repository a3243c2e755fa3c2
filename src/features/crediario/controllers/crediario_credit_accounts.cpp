/*
 * Presents the credit controller through the CreditAccounts interface, so that its users work on
 * the same customers and sales as the credit screens. Customers, lines and items are translated
 * between the interface's types and the controller's on each call, and no copy is kept here. Loads
 * and sales await the controller, and watch() passes on its change signal. The adapter holds only
 * a reference, so the controller must outlive it.
 */
#include "features/crediario/controllers/crediario_credit_accounts.h"

#include "features/crediario/controllers/crediario_controller.h"

CrediarioCreditAccounts::CrediarioCreditAccounts(CrediarioController& controller)
    : _controller(controller) {}

std::optional<QList<CreditAccountCustomer>> CrediarioCreditAccounts::customers() const {
    const std::optional<QList<CrediarioCliente>>& clientes = _controller.clientes();
    // None stays none and an empty list stays an empty list, so a caller can tell the two apart.
    if (!clientes) return std::nullopt;
    QList<CreditAccountCustomer> out;
    out.reserve(clientes->size());
    for (const CrediarioCliente& c : *clientes)
        out.append(
            CreditAccountCustomer{c.id, c.nome.value_or(QString()), c.telefone, c.totalDivida});
    return out;
}

bool CrediarioCreditAccounts::isLoading() const {
    return _controller.isLoading();
}

QCoro::Task<> CrediarioCreditAccounts::loadCustomers(bool reset) {
    // The search text stays the controller's: the payment screens pass none of their own.
    co_await _controller.loadClientes(std::nullopt, reset);
}

QCoro::Task<bool> CrediarioCreditAccounts::addSale(qint64 customerId, QString description,
                                                   double amount,
                                                   std::optional<QList<CreditSaleLine>> lines) {
    // No lines is passed on as none, while a given but empty list becomes an empty list of items.
    std::optional<QList<CrediarioVendaItem>> itens;
    if (lines) {
        itens.emplace();
        for (const CreditSaleLine& line : *lines) {
            CrediarioVendaItem item;
            item.productId = line.productId;
            item.nomeItem = line.nome;
            item.precoUnit = line.precoUnitario;
            item.quantidade = line.quantidade;
            item.subtotal = line.subtotal;
            itens->append(item);
        }
    }
    co_return co_await _controller.addVenda(customerId, std::move(description), amount,
                                            std::nullopt, std::move(itens));
}

QCoro::Task<std::optional<bool>> CrediarioCreditAccounts::holdsSale(qint64 customerId,
                                                                    QString description) {
    co_return co_await _controller.holdsVenda(customerId, std::move(description));
}

void CrediarioCreditAccounts::watch(QObject* context, std::function<void()> onChange) {
    // The connection is tied to context: once that object is destroyed Qt drops it, and onChange
    // is not called on what it captured.
    QObject::connect(&_controller, &Controller::changed, context, std::move(onChange));
}
