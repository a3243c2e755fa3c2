#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/reports/helpers/staff_earning_entries.h"

class EntityGridView;
class QLabel;
class QStackedWidget;
class PullToRefresh;
class ReportFigureChip;
class StaffEarningEntryModel;
class StaffEarningReport;
struct StaffEarningLook;

// What a fee detail reads, built in the reports' routes.
struct StaffEarningDetailDeps final {
    // The kind's controller, whose period the detail shares.
    StaffEarningReport* controller = nullptr;
    // The controller's records as the detail's cards show them.
    std::function<QList<StaffEarningEntry>()> entries;
};

// The employee a detail was opened for, as the report's line stood when it was tapped.
struct StaffEarningDetailEmployee final {
    qint64 id = 0;
    QString name;
    QString roleName;
    double pendingAmount = 0;
};

// One employee's commission or service-fee records of the report's period, by its look: a
// header that sums them by status, one card per record, and "Pagar tudo" while the amount the
// report showed was pending. It keeps its own copy of the records.
class StaffEarningDetailScreen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffEarningDetailScreen)

public:
    StaffEarningDetailScreen(const StaffEarningLook& look, StaffEarningDetailDeps deps,
                             StaffEarningDetailEmployee employee, QWidget* parent = nullptr);
    ~StaffEarningDetailScreen() override;

    bool isLoading() const { return _loading; }
    const QList<StaffEarningEntry>& entries() const { return _entries; }
    EntityGridView* list() const { return _list; }
    // Loads the records of the controller's period again.
    QCoro::Task<> load();

private:
    QWidget* buildPayAll();
    QWidget* buildHeader();
    QWidget* buildBody();
    static QCoro::Task<> payAll(QPointer<StaffEarningDetailScreen> screen,
                                const StaffEarningLook* look, StaffEarningReport* report,
                                StaffEarningDetailEmployee employee);
    void showState();

    const StaffEarningLook& _look;
    StaffEarningDetailDeps _deps;
    StaffEarningDetailEmployee _employee;
    QList<StaffEarningEntry> _entries;
    bool _loading = true;
    QLabel* _headerLine = nullptr;
    ReportFigureChip* _count = nullptr;
    ReportFigureChip* _pending = nullptr;
    ReportFigureChip* _paid = nullptr;
    ReportFigureChip* _voided = nullptr;
    QStackedWidget* _body = nullptr;
    QWidget* _emptyState = nullptr;
    PullToRefresh* _pull = nullptr;
    StaffEarningEntryModel* _model = nullptr;
    EntityGridView* _list = nullptr;
};
