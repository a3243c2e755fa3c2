#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/reports/helpers/print_job_report_rules.h"

class ThemeRoleColors;

// The report's jobs as painted cards; each card's texts are worked out once when the jobs come.
class PrintJobReportListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintJobReportListModel)

public:
    explicit PrintJobReportListModel(QObject* parent = nullptr);
    ~PrintJobReportListModel() override;

    void setJobs(const QList<PrintJobReportModel>& jobs);
    const PrintJobReportRules::CardFace& face(int row) const { return _faces.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<PrintJobReportRules::CardFace> _faces;
};

// One card: the job's type and its status badge; who created it, where it printed, why it failed;
// when it was created.
class PrintJobReportCardDelegate final : public EntityCardDelegate {
public:
    explicit PrintJobReportCardDelegate(const PrintJobReportListModel& model);
    ~PrintJobReportCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    const PrintJobReportListModel& _model;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
