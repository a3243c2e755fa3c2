#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_transacao_model.h"

class CaixaReportController;
class SpreadsheetWorkbook;

// The cash transaction report as a PDF or a spreadsheet: one row per movement, the sales under
// "Pedidos" and every other movement under "Caixa", of the picked movements when some are picked,
// else of every movement of the filter.
namespace TransactionReportExport {

inline const QString filePrefix = QStringLiteral("transacoes_");

struct Rows final {
    // Movements of kind "venda", in the server's order.
    QList<CaixaTransacaoModel> sales;
    // Every other movement, one without a kind included.
    QList<CaixaTransacaoModel> cash;
};
Rows splitRows(const QList<CaixaTransacaoModel>& rows);

// The kind's label: a sale's origin from its description, "Troco" for change handed back.
QString _tipoLabelTx(const std::optional<QString>& tipo, const std::optional<QString>& descricao);
// The payment method's label; an unknown key as it is, none as the empty text.
QString _metodoLabel(const std::optional<QString>& metodo);

// The eight columns of a sale; a cash movement has the first six.
QStringList headers();
// A row's texts as the PDF writes them; the cash rows take the first six.
QStringList cells(const CaixaTransacaoModel& row);

QCoro::Task<QByteArray> buildPdf(Rows rows, QString subtitle);
SpreadsheetWorkbook buildWorkbook(const Rows& rows);

// The whole export: the rows read, "Sem dados" when there are none, else the file built,
// written to the temporary folder and offered to save. True when a file was offered.
QCoro::Task<bool> exportPdf(CaixaReportController* controller);
QCoro::Task<bool> exportExcel(CaixaReportController* controller);

}  // namespace TransactionReportExport
