#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/add_ons.h"

// What the add-ons screen has marked as a picker: ids in the order they were marked, the ids it
// was opened with first, kept also when no listed record bears them.
class AddonPickerSelection final {
public:
    explicit AddonPickerSelection(QList<qint64> marcados);

    const QList<qint64>& marcados() const { return _marcados; }
    bool isMarked(qint64 id) const { return _marcados.contains(id); }
    void alternar(qint64 id);

    // "Concluir", or "Concluir (n)" with the number of marked ids.
    QString concluirLabel() const;

    // The picker lists only active add-ons.
    static QList<AddOns> pickerAddons(const std::optional<QList<AddOns>>& addons);
    // The ids of the active add-ons, in list order, without those lacking one.
    static QList<qint64> candidates(const std::optional<QList<AddOns>>& addons);
    // The mark-all bar: none when there is no candidate; otherwise whether pressing it would
    // clear (every candidate marked) rather than mark all.
    enum class MarkAll { hidden, selectAll, clear };
    MarkAll markAllState(const std::optional<QList<AddOns>>& addons) const;
    // Marks every candidate, or unmarks them all when all are marked; ids that are not candidates
    // stay as they are.
    void pressMarkAll(const std::optional<QList<AddOns>>& addons);

    static inline const QString selectAllText = QStringLiteral("Selecionar todos");
    static inline const QString clearText = QStringLiteral("Limpar seleção");

private:
    QList<qint64> _marcados;
};

// An add-on card's price line: the configured money text when above 0, else the text of "free".
QString precoDe(const AddOns& addon);
