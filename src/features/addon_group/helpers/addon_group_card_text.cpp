/*
 * Writes the two counts and then at most one limit; with max 0 or absent the line ends after the
 * counts, even when min is 2.
 */
#include "features/addon_group/helpers/addon_group_card_text.h"

QString resumoDe(const AddonGroup& group) {
    QString line = QStringLiteral("%1 complementos · %2 subcategorias")
                       .arg(group.addon_ids.size())
                       .arg(group.category_ids.size());
    const qint64 max = group.max.value_or(0);
    if (max > 0) {
        const qint64 min = group.min.value_or(0);
        if (min > 0)
            line += QStringLiteral(" · min %1").arg(min);
        else
            line += QStringLiteral(" · até %1").arg(max);
    }
    return line;
}
