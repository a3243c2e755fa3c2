#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

#include "common/widgets/entity_grid_view.h"

class QCheckBox;
class ThemeRoleColors;

// One product of a category's checklist: its tick and what its subtitle says.
struct CategoryProductRow final {
    qint64 id = 0;
    QString name;
    // Where the product is, or where its pending tick moves it.
    QString subtitle;
    bool ticked = false;
    // A tick or an untick not saved yet: the subtitle is in the accent.
    bool changed = false;

    bool operator==(const CategoryProductRow&) const = default;
};

// The rows the checklist shows for its filter and search. A tick changes one row in place.
class CategoryProductRowsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryProductRowsModel)

public:
    explicit CategoryProductRowsModel(QObject* parent = nullptr);
    ~CategoryProductRowsModel() override;

    void setRows(QList<CategoryProductRow> rows);
    // The row of that product given again; nothing when it is not listed.
    void updateRow(const CategoryProductRow& row);
    const CategoryProductRow& row(int row) const { return _rows.at(row); }
    // The row of the product; -1 when it is not listed.
    int rowOf(qint64 productId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<CategoryProductRow> _rows;
};

// Paints a checklist row: the tick box as the theme draws one, the name, and the subtitle in the
// accent while its change is pending.
class CategoryProductRowDelegate final : public EntityCardDelegate {
public:
    static inline const QString tickAction = QStringLiteral("tick");

    explicit CategoryProductRowDelegate(const CategoryProductRowsModel& model);
    ~CategoryProductRowDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    QRect tickRect(const QRect& card) const;

    const CategoryProductRowsModel& _model;
    std::unique_ptr<ThemeRoleColors> _colors;
    // A hidden tick box of the theme's role, for the style to draw the painted ones like it.
    QPointer<QCheckBox> _probe;
};
