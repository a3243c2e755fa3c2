#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/print_job/domain/models/print_job_report_model.h"

class EntityGridView;
class PrintJobReportListModel;
class QLabel;
class QPushButton;
class QStackedWidget;

// What the print-job report reads, built in the reports' routes.
struct PrintJobReportDeps final {
    // The jobs created from the first day to the last; empty when they cannot be had.
    std::function<QCoro::Task<QList<PrintJobReportModel>>(QDate, QDate)> loadJobs;
    // An employee without the report module, who sees only the jobs he created.
    std::function<bool()> restrictedViewer;
    // Whether a creator's name is the signed-in employee's.
    std::function<bool(const QString&)> isOwnName;
};

// The jobs of the shared print queue created in a period: what was printed, who created it, on
// which device it printed, how it ended and when. It keeps its period and rows itself; each visit
// starts on the current month up to now.
class PrintJobReportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintJobReportScreen)

public:
    explicit PrintJobReportScreen(PrintJobReportDeps deps, QWidget* parent = nullptr);
    ~PrintJobReportScreen() override;

    const QDateTime& from() const { return _from; }
    const QDateTime& to() const { return _to; }
    bool isLoading() const { return _loading; }
    const QList<PrintJobReportModel>& jobs() const { return _jobs; }
    EntityGridView* list() const { return _list; }

    // Loads the period's jobs again; an answer to an earlier load that arrives later is dropped.
    QCoro::Task<> reload();

private:
    QCoro::Task<> pickDateRange();
    void showState();

    PrintJobReportDeps _deps;
    QDateTime _from;
    QDateTime _to;
    bool _loading = true;
    QList<PrintJobReportModel> _jobs;
    int _generation = 0;
    QPushButton* _period = nullptr;
    QLabel* _periodText = nullptr;
    QStackedWidget* _body = nullptr;
    PrintJobReportListModel* _model = nullptr;
    EntityGridView* _list = nullptr;
};
