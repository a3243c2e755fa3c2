#pragma once

#include <QFont>
#include <QPointer>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/stock/domain/models/manual_entry_models.h"
#include "features/stock/widgets/stock_rows_model.h"

class ThemeRoleColors;

using EntryBatchRows = StockRowsModel<EntryBatchModel>;

// A receipt of the manual entries list, painted: a round receipt icon, the supplier over the
// date, the total over "#" and the id, and the menu button. A tap on the card edits it.
class ManualEntryCardDelegate final : public EntityCardDelegate {
public:
    static constexpr int height = 80;
    static constexpr int maxWidth = 460;
    static inline const QString menuAction = QStringLiteral("menu");

    explicit ManualEntryCardDelegate(const EntryBatchRows& rows);
    ~ManualEntryCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;
    QString toolTip(const QRect& card, const QModelIndex& index, bool grid,
                    QPoint point) const override;

    // The date as the card shows it: "dd/MM/yyyy HH:mm", "-" without one.
    static QString dateText(const EntryBatchModel& batch);
    // The grid's columns for a width: as few as keep every card at most 460 wide.
    static int columnsFor(int width);

private:
    const EntryBatchRows& _rows;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
