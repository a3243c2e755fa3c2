#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/models/fiscal_report_item_model.h"
#include "features/fiscal/models/fiscal_report_resumo_model.h"

// The report's rows with the totals of the period they were asked for.
struct FiscalReportList final {
    QList<FiscalReportItemModel> items;
    FiscalReportResumoModel resumo;
};

// The optional narrowing of the report; an unset value asks for everything.
struct FiscalReportFilters final {
    std::optional<QString> status;
    std::optional<qint64> caixaSessionId;
    // Archived only (true), not archived only (false).
    std::optional<bool> arquivada;

    bool operator==(const FiscalReportFilters&) const = default;
};

// The back end's fiscal documents: the report, and the commands on one order's document.
class FiscalReportRepositoryInterface {
public:
    virtual ~FiscalReportRepositoryInterface() = default;

    // tipo: "todos", "saida" or "entrada". None for any answer that does not carry the rows.
    virtual QCoro::Task<std::optional<FiscalReportList>> getList(QDate start, QDate end,
                                                                 QString tipo,
                                                                 FiscalReportFilters filters) = 0;
    // None when the back end cancelled the document, else the text to show.
    virtual QCoro::Task<std::optional<QString>> cancelar(qint64 orderId, QString justificativa) = 0;
    virtual QCoro::Task<bool> temNotaCancelavel(qint64 orderId) = 0;
    virtual QCoro::Task<bool> reemitir(qint64 orderId) = 0;
    virtual QCoro::Task<std::optional<QString>> getXml(qint64 orderId) = 0;
    virtual QCoro::Task<std::optional<QString>> getXmlEntrada(qint64 entradaId) = 0;
};
