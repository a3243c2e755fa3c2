#pragma once

#include <QList>
#include <QString>

#include "features/category/domain/models/category_model.h"
#include "features/stock/helpers/stock_category_names_helper.h"

// The choice of the groups a stock count covers, as the group picker holds it: the groups by
// name, the selection in the order it was made, the search and "Selecionar todos". An empty
// answer means every group.
class StockGroupSelection final {
public:
    // The ids chosen so far; none means every group.
    explicit StockGroupSelection(QList<qint64> chosen = {});

    // The groups from their names, sorted by their names in lower case, code unit by code unit
    // (so accented initials come after z). A selection still empty then takes every group.
    void setGroups(const StockGroupNames& groupNames);
    const QList<CategoryModel>& groups() const { return _groups; }
    // Every group while the trimmed search is empty; else those whose lower-case name holds the
    // search in lower case as typed.
    QList<CategoryModel> filtered(const QString& search) const;

    const QList<qint64>& selection() const { return _selection; }
    bool isSelected(qint64 id) const { return _selection.contains(id); }
    // There is a group and the selection counts as many ids as there are groups.
    bool allSelected() const;
    void toggle(qint64 id);
    // Every group, those the search hides too, unless all are chosen: then none.
    void toggleAll();
    // What confirming answers: none for all groups, else the selection in its order.
    QList<qint64> answer() const;

private:
    QList<CategoryModel> _groups;
    QList<qint64> _selection;
};
