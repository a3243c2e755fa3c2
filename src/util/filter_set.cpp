/*
 * Edits the caller's list in place; on a refused removal it is left untouched.
 */
#include "util/filter_set.h"

namespace FilterSet {

bool toggle(QStringList& set, const QString& value) {
    if (set.contains(value)) {
        if (set.size() == 1) return false;
        set.removeAll(value);
    } else {
        set.append(value);
    }
    return true;
}

}  // namespace FilterSet
