/*
 * Builds a cart line's display texts from the choices stored in the line. Each function collects
 * its parts in a list and joins them, so a line without such choices gives an empty text.
 */
#include "features/pos/helpers/cart_line_texts.h"

#include <QStringList>

namespace CartLineTexts {

QString addOns(const CartModel& line) {
    QStringList parts;
    if (!line.product.addOns) return QString();
    for (const AddOns& record : *line.product.addOns) {
        for (const CartModel::AddOn& selection : line.add_on_ids) {
            // Two missing ids would compare equal, so a record without an id is skipped first.
            if (!record.id || selection.id != record.id) continue;
            parts.append(record.name.value_or(QString()) + QStringLiteral(" (") +
                         QString::number(selection.quantity.value_or(1)) + QLatin1Char(')'));
            // One entry per record, even if the line selects the same id twice.
            break;
        }
    }
    return parts.join(QStringLiteral(",  "));
}

QString variations(const CartModel& line) {
    if (!line.product.variations || line.product.variations->isEmpty()) return QString();
    QStringList parts;
    for (const Variation& entry : line.variation) {
        const QString type = entry.type.value_or(QString());
        if (type.isEmpty()) continue;
        // The chosen labels are stored in one text joined by "-": "Bacon-Queijo" is shown as
        // "Bacon, Queijo".
        QString text = QString(type).replace(QLatin1Char('-'), QStringLiteral(", "));
        const QString name = entry.name.value_or(QString());
        if (!name.isEmpty()) text = name + QStringLiteral(": ") + text;
        parts.append(text);
    }
    return parts.join(QStringLiteral("  •  "));
}

QString flavors(const CartModel& line) {
    if (!line.flavors) return QString();
    QStringList parts;
    for (const CartFlavor& flavor : *line.flavors)
        parts.append((flavor.fraction + QLatin1Char(' ') + flavor.name).trimmed());
    return parts.join(QStringLiteral("  •  "));
}

}  // namespace CartLineTexts
