/*
 * Holds the groups on offer and the ids chosen among them, the latter without duplicates. The ids
 * given at construction come first, setGroups() then brings the groups, toggles change the
 * selection, and answer() turns it back into ids.
 */
#include "features/stock/helpers/stock_group_selection.h"

#include <algorithm>

namespace {

qint64 groupIdOf(const CategoryModel& group) {
    return group.id.value_or(0);
}

}  // namespace

StockGroupSelection::StockGroupSelection(QList<qint64> chosen) {
    for (qint64 id : chosen)
        if (!_selection.contains(id)) _selection.append(id);
}

void StockGroupSelection::setGroups(const StockGroupNames& groupNames) {
    _groups.clear();
    _groups.reserve(qsizetype(groupNames.size()));
    for (const auto& [id, name] : groupNames) {
        CategoryModel group;
        group.id = id;
        group.name = name;
        group.visivelNoAppCliente = false;
        _groups.append(std::move(group));
    }
    // Names equal in lower case keep the order of the map, as the sort is stable.
    std::stable_sort(
        _groups.begin(), _groups.end(), [](const CategoryModel& a, const CategoryModel& b) {
            return a.name.value_or(QString()).toLower() < b.name.value_or(QString()).toLower();
        });
    // An empty choice means every group, so it is spelled out here for each group to show as
    // chosen.
    if (_selection.isEmpty())
        for (const CategoryModel& group : _groups) _selection.append(groupIdOf(group));
}

QList<CategoryModel> StockGroupSelection::filtered(const QString& search) const {
    if (search.trimmed().isEmpty()) return _groups;
    const QString wanted = search.toLower();
    QList<CategoryModel> kept;
    for (const CategoryModel& group : _groups)
        if (group.name.value_or(QString()).toLower().contains(wanted)) kept.append(group);
    return kept;
}

bool StockGroupSelection::allSelected() const {
    // Only the counts are compared, which relies on the selection holding no id twice.
    return !_groups.isEmpty() && _selection.size() == _groups.size();
}

void StockGroupSelection::toggle(qint64 id) {
    if (!_selection.removeOne(id)) _selection.append(id);
}

void StockGroupSelection::toggleAll() {
    if (allSelected()) {
        _selection.clear();
        return;
    }
    _selection.clear();
    for (const CategoryModel& group : _groups) _selection.append(groupIdOf(group));
}

QList<qint64> StockGroupSelection::answer() const {
    if (allSelected()) return {};
    return _selection;
}
