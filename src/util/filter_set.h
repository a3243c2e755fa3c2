#pragma once

#include <QString>
#include <QStringList>

// A report filter of several values, held in the order the query sends them.
namespace FilterSet {

// Switches a value: a present value leaves (unless it is the only one: a filter never goes
// empty), an absent one joins at the end. Whether the filter changed.
bool toggle(QStringList& set, const QString& value);

}  // namespace FilterSet
