#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/models/fiscal_report_item_model.h"

class EntityGridView;
class FiscalReportController;
class FiscalReportListModel;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
namespace FiscalDocumentWidgets {
class Chip;
class SummaryCard;
}  // namespace FiscalDocumentWidgets

// A cash-register session the report can be narrowed to.
struct FiscalReportSession final {
    qint64 id = 0;
    std::optional<QString> operador;
    std::optional<QString> openedAt;
};

struct FiscalReportScreenDeps final {
    // The cash register's sessions; an empty list hides the session filter.
    std::function<QCoro::Task<QList<FiscalReportSession>>()> loadSessions;
    // The shared period picker; none when it is closed without a choice.
    std::function<QCoro::Task<std::optional<QPair<QDate, QDate>>>(QDate start, QDate end)>
        pickPeriod;
    std::function<void(FiscalReportItemModel)> openDetail;
};

// The fiscal documents of a period with their totals, type, filters and search, a re-issue on
// failed sales and the export.
class FiscalReportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalReportScreen)

public:
    FiscalReportScreen(FiscalReportController& controller, FiscalReportScreenDeps deps,
                       QWidget* parent = nullptr);
    ~FiscalReportScreen() override;

    bool isExporting() const { return _exporting; }
    bool isPanelOpen() const { return _panelOpen; }
    EntityGridView* list() const { return _list; }

private:
    QWidget* buildFilterArea();
    QWidget* buildPanel();
    void rebuild();
    void applySearch(const QString& text);
    void updateSummary();
    QCoro::Task<> openSessions();
    QCoro::Task<> pickStatus();
    QCoro::Task<> pickSession();
    QCoro::Task<> pickArchive();
    QCoro::Task<> pickPeriod();
    QCoro::Task<> runExport(bool pdf);
    QCoro::Task<> chooseExport();

    FiscalReportController& _controller;
    FiscalReportScreenDeps _deps;
    QList<FiscalReportSession> _sessions;
    bool _panelOpen = false;
    bool _exporting = false;
    QToolButton* _exportButton = nullptr;
    QWidget* _exportSpinner = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _searchIcon = nullptr;
    QList<QPair<QString, FiscalDocumentWidgets::Chip*>> _typeChips;
    QLabel* _filterBadge = nullptr;
    QLabel* _chevron = nullptr;
    QWidget* _panel = nullptr;
    FiscalDocumentWidgets::Chip* _periodChip = nullptr;
    FiscalDocumentWidgets::Chip* _statusChip = nullptr;
    FiscalDocumentWidgets::Chip* _sessionChip = nullptr;
    FiscalDocumentWidgets::Chip* _archiveChip = nullptr;
    FiscalDocumentWidgets::SummaryCard* _summary = nullptr;
    QStackedWidget* _stack = nullptr;
    QLabel* _emptyText = nullptr;
    FiscalReportListModel* _model = nullptr;
    EntityGridView* _list = nullptr;
};

// The status filter's values and labels, in the order offered.
const QList<QPair<QString, QString>>& fiscalReportStatusFilters();
