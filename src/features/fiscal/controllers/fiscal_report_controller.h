#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository_interface.h"
#include "features/fiscal/helpers/fiscal_report_search.h"

class FiscalReportServiceInterface;

struct FiscalReportOptions final {
    // After an accepted re-issue, the back end needs a moment before the list shows it.
    int reloadAfterReissueMs = 2'000;
};

// The fiscal report's filters, rows and totals. It lives for the process, so the type, status,
// session, archive and search choices survive leaving the screen; each opening sets the period.
class FiscalReportController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalReportController)

public:
    explicit FiscalReportController(FiscalReportServiceInterface& service,
                                    FiscalReportOptions options = {}, QObject* parent = nullptr);
    ~FiscalReportController() override;

    // None until the first load ends and after a failed one.
    const std::optional<QList<FiscalReportItemModel>>& items() const { return _items; }
    const FiscalReportResumoModel& resumo() const { return _resumo; }
    bool isLoading() const { return _loading; }
    const std::optional<QDateTime>& start() const { return _start; }
    const std::optional<QDateTime>& end() const { return _end; }
    const FiscalReportFilters& filters() const { return _filters; }
    const std::optional<QString>& searchText() const { return _searchText; }
    const QString& tipo() const { return _tipo; }
    // How many of status, session and archive are set.
    int activeFilterCount() const;

    QCoro::Task<> setDateRange(QDateTime start, QDateTime end);
    QCoro::Task<> setTipo(QString tipo);
    QCoro::Task<> setFilters(FiscalReportFilters filters);
    void setSearchText(std::optional<QString> text);

    // The positions in items() of the rows the search text keeps, in their order; kept, since
    // the screen and its totals read it on every repaint.
    const QList<int>& shownRows() const { return _shown; }
    // Over the sales among shownRows().
    int quantidadeAutorizada() const { return _shownSummary.authorised; }
    int quantidadeFalha() const { return _shownSummary.failed; }
    double totalAutorizado() const { return _shownSummary.authorisedTotal; }

    // Answers whether the back end took the request; then reloads after a short wait.
    QCoro::Task<bool> reemitir(qint64 orderId);

private:
    QCoro::Task<> _reload();
    void refilter();

    FiscalReportServiceInterface& _service;
    FiscalReportOptions _options;
    std::optional<QList<FiscalReportItemModel>> _items;
    FiscalReportResumoModel _resumo;
    bool _loading = false;
    std::optional<QDateTime> _start;
    std::optional<QDateTime> _end;
    FiscalReportFilters _filters;
    std::optional<QString> _searchText;
    FiscalReportSearch _search;
    QList<int> _shown;
    FiscalReportSearch::Summary _shownSummary;
    QString _tipo = QStringLiteral("todos");
    // Of reloads that overlap, only the latest one's answer is kept and ends the loading state.
    quint64 _loadNumber = 0;
};
