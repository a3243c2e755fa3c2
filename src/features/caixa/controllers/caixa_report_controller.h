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
#include "features/caixa/domain/models/caixa_transacao_model.h"

class CaixaReportRepository;
struct CaixaReportFilters;

// The data of the period cash report: its filters, the pages loaded so far, the totals, the rows
// ticked for export and the list of every session. It lives for the process, so the report comes
// back as it was left.
class CaixaReportController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaReportController)

public:
    // The period runs from 1 January 2020 to `createdAt`.
    CaixaReportController(CaixaReportRepository& repository, QDateTime createdAt,
                          QObject* parent = nullptr);
    ~CaixaReportController() override;

    const QDateTime& dateFrom() const { return _dateFrom; }
    const QDateTime& dateTo() const { return _dateTo; }
    QString dateFromStr() const;
    QString dateToStr() const;
    const QStringList& tipos() const { return _tipos; }
    const QStringList& login() const { return _login; }
    const QStringList& retiradaTipo() const { return _retiradaTipo; }
    const QStringList& paymentMethods() const { return _paymentMethods; }
    const std::optional<QString>& searchText() const { return _searchText; }
    const QList<qint64>& selectedSessionIds() const { return _selectedSessionIds; }
    const QList<CaixaSessionModel>& selectedSessions() const { return _selectedSessions; }
    bool isSessionMode() const { return !_selectedSessionIds.isEmpty(); }
    const std::optional<QList<CaixaSessionModel>>& sessoes() const { return _sessoes; }
    const std::optional<QList<CaixaTransacaoModel>>& transacoes() const { return _transacoes; }
    int page() const { return _page; }
    std::optional<qint64> totalLinhas() const { return _totalLinhas; }
    bool isLoading() const { return _isLoading; }
    bool isLoadingMore() const { return _isLoadingMore; }
    bool isExporting() const { return _isExporting; }
    double somaVendas() const { return _somaVendas; }
    double somaEntradas() const { return _somaEntradas; }
    double somaSaidas() const { return _somaSaidas; }
    bool selectionMode() const { return _selectionMode; }
    const QSet<qint64>& selectedIds() const { return _selectedIds; }

    // reset: page 1 in place of the rows; otherwise the next page, only while rows are missing and
    // no next page is loading.
    QCoro::Task<> fetchTransacoes(bool reset);
    QCoro::Task<> loadSessoes();
    // Every matching row, or only the ticked ones when some are ticked.
    QCoro::Task<QList<CaixaTransacaoModel>> fetchExportRows();

    // A filter never goes empty: removing its last value does nothing. A change reloads page 1.
    void toggleTipo(const QString& v);
    void toggleLogin(const QString& v);
    void toggleRetiradaTipo(const QString& v);
    void togglePaymentMethod(const QString& v);
    void setDateRange(const QDateTime& from, const QDateTime& to);
    void setSearchText(const QString& text);

    void toggleSelectionMode();
    void clearSelection();
    void toggleIdsSelected(const QList<qint64>& ids);
    bool areIdsSelected(const QList<qint64>& ids) const;

private:
    CaixaReportFilters filters() const;
    void reload();

    CaixaReportRepository& _repository;
    QDateTime _dateFrom;
    QDateTime _dateTo;
    QStringList _tipos;
    QStringList _login;
    QStringList _retiradaTipo;
    QStringList _paymentMethods;
    std::optional<QString> _searchText;
    QList<qint64> _selectedSessionIds;
    QList<CaixaSessionModel> _selectedSessions;
    std::optional<QList<CaixaSessionModel>> _sessoes;
    std::optional<QList<CaixaTransacaoModel>> _transacoes;
    int _page = 1;
    std::optional<qint64> _totalLinhas;
    bool _isLoading = false;
    bool _isLoadingMore = false;
    bool _isExporting = false;
    double _somaVendas = 0;
    double _somaEntradas = 0;
    double _somaSaidas = 0;
    bool _selectionMode = false;
    QSet<qint64> _selectedIds;
    // Raised by every reset: the answer of an older fetch no longer belongs to the list shown.
    quint64 _generation = 0;
};
