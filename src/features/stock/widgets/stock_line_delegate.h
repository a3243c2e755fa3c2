#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "common/widgets/entity_grid_view.h"
#include "features/stock/widgets/stock_rows_model.h"

class ThemeRoleColors;

// One row of a stock count's lists: a name over a grey line at the left, a value over a grey note
// at the right. What is empty is left out.
struct StockLine final {
    QString title;
    // The most lines the title wraps to; the last one is cut with an ellipsis.
    int titleLines = 1;
    QString subtitle;
    QString value;
    // The text role of the value ("bodyText", "stockBlueText", "error", ...).
    QString valueRole = QStringLiteral("bodyText");
    bool valueBold = false;
    QString note;
};

using StockLineRows = StockRowsModel<StockLine>;

// The rows of a count's lists painted one under the other, a thin line between them; with an
// action, its button at the right end of every row.
class StockLineDelegate final : public EntityCardDelegate {
public:
    struct RowAction {
        // Empty for none.
        QString name;
        QString icon;
        QString tip;
    };

    explicit StockLineDelegate(const StockLineRows& rows, RowAction action = {});
    ~StockLineDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;
    QString toolTip(const QRect& card, const QModelIndex& index, bool grid,
                    QPoint point) const override;

    // The title's lines in the width the row leaves it.
    QStringList titleLines(const StockLine& line, int rowWidth) const;

private:
    enum class Text { title, value, boldValue, small };
    struct Heights {
        int title;
        int small;
        int value;
        int boldValue;
    };
    // The width of a text in the font of its kind, measured once.
    static int advance(Text kind, const QString& text);
    int valueWidth(const StockLine& line) const;
    int titleWidth(const StockLine& line, int rowWidth) const;

    const StockLineRows& _rows;
    RowAction _action;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
    mutable std::optional<Heights> _heights;
    // The titles too long for their line, wrapped, by width and text.
    mutable int _measuredWidth = -1;
    mutable QHash<QString, QStringList> _wrapped;
};
