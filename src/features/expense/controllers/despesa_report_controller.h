#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/expense/domain/models/despesa_report_result_model.h"
#include "helper/text/date_basis.h"

class CaixaReportRepository;
class DespesaReportRepository;
struct DespesaReportFilters;

// The expense report's data: its period and basis or the cash-register sessions chosen in their
// place, the kinds and the search, the pages loaded so far with the back end's totals, and the
// rows picked for an export. It lives for the process, so the report opens again as it was left;
// only the list is loaded anew.
class DespesaReportController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DespesaReportController)

public:
    // The period runs from 1 January 2020 to `createdAt`.
    DespesaReportController(DespesaReportRepository& repository,
                            CaixaReportRepository& caixaReports, QDateTime createdAt,
                            QObject* parent = nullptr);
    ~DespesaReportController() override;

    const QDateTime& dateFrom() const { return _dateFrom; }
    const QDateTime& dateTo() const { return _dateTo; }
    QString dateFromStr() const;
    QString dateToStr() const;
    DateBasis dateBasis() const { return _dateBasis; }
    const QStringList& tipos() const { return _tipos; }
    const std::optional<QString>& searchText() const { return _searchText; }
    // In the order chosen.
    const QList<qint64>& selectedSessionIds() const { return _selectedSessionIds; }
    const QList<CaixaSessionModel>& selectedSessions() const { return _selectedSessions; }
    // While sessions are chosen the report shows them instead of the period.
    bool isSessionMode() const { return !_selectedSessionIds.isEmpty(); }
    // None until the session picker first asked for them.
    const std::optional<QList<CaixaSessionModel>>& sessoes() const { return _sessoes; }
    const std::optional<QList<DespesaItem>>& items() const { return _items; }
    int page() const { return _page; }
    std::optional<qint64> totalSize() const { return _totalSize; }
    bool isLoading() const { return _isLoading; }
    bool isLoadingMore() const { return _isLoadingMore; }
    bool isExporting() const { return _isExporting; }
    double totalDespesas() const { return _totalDespesas; }
    double totalInformativo() const { return _totalInformativo; }
    bool selectionMode() const { return _selectionMode; }
    const QSet<QString>& selectedUids() const { return _selectedUids; }

    // reset: page 1 in place of the list; otherwise the next page, only while rows are missing
    // and no next page is loading.
    QCoro::Task<> fetchDespesas(bool reset);
    // Back to the period: the sessions chosen are dropped.
    QCoro::Task<> setDateRange(QDateTime from, QDateTime to);
    // Stored only: the period picker hands it over just before the period, which reloads.
    void setDateBasis(DateBasis basis) { _dateBasis = basis; }
    // The empty text clears the search.
    QCoro::Task<> setSearchText(std::optional<QString> text);
    // The kinds never go empty: switching the last one off does nothing and sends nothing. A
    // kind switched on again goes to the end of the query's list.
    void toggleTipo(const QString& kind);
    // What the session picker calls for each session ticked or unticked; a session without id
    // is ignored. Reloads page 1.
    void toggleCaixaSession(const CaixaSessionModel& session);
    // Back to the period and its basis as they were kept. Reloads page 1.
    void clearCaixaSessions();
    // Every session of the restaurant, once; a failed read leaves an empty list.
    QCoro::Task<> loadSessoes();

    void toggleSelectionMode();
    void toggleUidSelected(const QString& uid);
    bool isUidSelected(const QString& uid) const { return _selectedUids.contains(uid); }
    void selectAllLoaded();
    void clearSelection();

    // Every row of the filter, only those picked when any are (in the back end's order); empty
    // when the read fails.
    QCoro::Task<QList<DespesaItem>> fetchExportRows();

private:
    DespesaReportFilters filters() const;
    void reloadDetached();

    DespesaReportRepository& _repository;
    CaixaReportRepository& _caixaReports;
    QDateTime _dateFrom;
    QDateTime _dateTo;
    DateBasis _dateBasis = DateBasis::lancamento;
    QStringList _tipos = DespesaKind::all();
    std::optional<QString> _searchText;
    QList<qint64> _selectedSessionIds;
    QList<CaixaSessionModel> _selectedSessions;
    std::optional<QList<CaixaSessionModel>> _sessoes;
    std::optional<QList<DespesaItem>> _items;
    int _page = 1;
    std::optional<qint64> _totalSize;
    bool _isLoading = false;
    bool _isLoadingMore = false;
    bool _isExporting = false;
    double _totalDespesas = 0;
    double _totalInformativo = 0;
    bool _selectionMode = false;
    QSet<QString> _selectedUids;
    // Raised by every reset: the answer of an older fetch no longer belongs to the list shown.
    quint64 _generation = 0;
};
