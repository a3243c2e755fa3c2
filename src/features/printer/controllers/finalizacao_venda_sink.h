#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

class FinalizacaoVendaController;

// Where the sale-finishing flow shows itself. The flow holds no widget: the window's presenter,
// registered under this interface with the printer screens, opens the dialog as a view of the
// navigator; without one the flow runs unseen.
class FinalizacaoVendaSink {
public:
    // Prints the sale again; true when it went out.
    using Reimpressao = std::function<QCoro::Task<bool>()>;
    // The XML of the order's fiscal document, for the dialog's share; none when there is none.
    using XmlDoPedido = std::function<QCoro::Task<std::optional<QString>>(qint64)>;

    virtual ~FinalizacaoVendaSink() = default;

    // Opens the dialog bound to the run and returns at once: the flow never waits for the user.
    virtual void showFinalizacaoVendaDialog(std::shared_ptr<FinalizacaoVendaController> controller,
                                            Reimpressao reimprimir, qint64 orderId, double total,
                                            XmlDoPedido xmlDoPedido) = 0;
    // The application log on the printing errors.
    virtual void showPrintErrorLog() = 0;
};
