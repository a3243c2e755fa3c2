#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/fiscal/helpers/fiscal_report_texts.h"

class ThemeRoleColors;

// The report's rows as painted cards; the faces are worked out once when the rows come, so a
// keystroke in the search costs the new rows and the cards on screen only.
class FiscalReportListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalReportListModel)

public:
    explicit FiscalReportListModel(QObject* parent = nullptr);
    ~FiscalReportListModel() override;

    void sync(const QList<FiscalReportItemModel>& items);
    const FiscalReportItemModel& item(int row) const { return _items.at(row); }
    const FiscalReportTexts::CardFace& face(int row) const { return _faces.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<FiscalReportItemModel> _items;
    QList<FiscalReportTexts::CardFace> _faces;
};

// One card: the kind's icon, the title and the amount; the badges; the status with its detail
// and date; "Reemitir" at the right of a failed sale.
class FiscalReportCardDelegate final : public EntityCardDelegate {
public:
    static inline const QString reemitirAction = QStringLiteral("reemitir");

    explicit FiscalReportCardDelegate(const FiscalReportListModel& model);
    ~FiscalReportCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    const FiscalReportListModel& _model;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
