#pragma once

#include <functional>

#include "features/printer/controllers/finalizacao_venda_share.h"
#include "features/printer/controllers/finalizacao_venda_sink.h"
#include "features/printer/controllers/print_notice_sink.h"

class ThemeController;

// The printer controller's notices as views of the window's navigator: the failure dialog with
// its ways on (the print-error log, the printer or print-point settings), the availability
// warning, and the sale-finishing dialog.
class PrintNoticePresenter final : public PrintNoticeSink, public FinalizacaoVendaSink {
public:
    // theme: whose mode the log viewer's colours follow; none reads as light. shareSheet: where
    // the sale-finishing dialog hands the fiscal document over.
    PrintNoticePresenter(std::function<const ThemeController*()> theme,
                         std::function<ShareSheet*()> shareSheet);

    QCoro::Task<> showPrintFailure(bool isPrintPoint, QString name, QString reason) override;
    QCoro::Task<bool> showAvailabilityWarning(QStringList pointLines) override;

    void showFinalizacaoVendaDialog(std::shared_ptr<FinalizacaoVendaController> controller,
                                    Reimpressao reimprimir, qint64 orderId, double total,
                                    XmlDoPedido xmlDoPedido) override;
    void showPrintErrorLog() override;

private:
    std::function<const ThemeController*()> _theme;
    std::function<ShareSheet*()> _shareSheet;
};
