/*
 * Keeps the ordered ids marked in the add-on picker and decides what the mark-all bar shows and
 * does. Only active add-ons with an id are candidates, and an id is appended only when it is not
 * yet held, so none appears twice.
 */
#include "features/addon/helpers/addon_picker_selection.h"

#include "helper/text/price_converter.h"
#include "util/messages.h"

AddonPickerSelection::AddonPickerSelection(QList<qint64> marcados) {
    for (qint64 id : marcados) {
        if (!_marcados.contains(id)) _marcados.append(id);
    }
}

void AddonPickerSelection::alternar(qint64 id) {
    // Unmarking and marking again moves an id to the end: 3, 5, 8 becomes 5, 8, 3 after two calls
    // with 3.
    if (!_marcados.removeOne(id)) _marcados.append(id);
}

QString AddonPickerSelection::concluirLabel() const {
    if (_marcados.isEmpty()) return QStringLiteral("Concluir");
    return QStringLiteral("Concluir (%1)").arg(_marcados.size());
}

QList<AddOns> AddonPickerSelection::pickerAddons(const std::optional<QList<AddOns>>& addons) {
    QList<AddOns> active;
    if (!addons) return active;
    for (const AddOns& a : *addons) {
        if (a.status == 1) active.append(a);
    }
    return active;
}

QList<qint64> AddonPickerSelection::candidates(const std::optional<QList<AddOns>>& addons) {
    QList<qint64> ids;
    for (const AddOns& a : pickerAddons(addons)) {
        if (a.id) ids.append(*a.id);
    }
    return ids;
}

AddonPickerSelection::MarkAll AddonPickerSelection::markAllState(
    const std::optional<QList<AddOns>>& addons) const {
    const QList<qint64> ids = candidates(addons);
    if (ids.isEmpty()) return MarkAll::hidden;
    for (qint64 id : ids) {
        if (!isMarked(id)) return MarkAll::selectAll;
    }
    return MarkAll::clear;
}

void AddonPickerSelection::pressMarkAll(const std::optional<QList<AddOns>>& addons) {
    // Settled before the marks change, so one press does one thing: with 3 marked out of 3 and 5
    // it appends 5, and the next press removes both.
    const MarkAll state = markAllState(addons);
    const QList<qint64> ids = candidates(addons);
    if (state == MarkAll::selectAll) {
        for (qint64 id : ids) {
            if (!isMarked(id)) _marcados.append(id);
        }
    } else if (state == MarkAll::clear) {
        for (qint64 id : ids) _marcados.removeOne(id);
    }
}

QString precoDe(const AddOns& addon) {
    // A missing or negative price also reads as free.
    const double price = addon.price.value_or(0);
    if (price > 0) return PriceConverter::convertPrice(price);
    return Messages::text(QStringLiteral("free"));
}
