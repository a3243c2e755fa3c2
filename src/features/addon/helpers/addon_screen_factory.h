#pragma once

#include <QList>

#include <optional>

#include "helper/navigation/navigation.h"

// The kinds of record the add-ons screen marks as a picker: add-ons or add-on groups.
enum class AddonSelecao { complementos, grupos };

// Makes the add-ons screen for a push: as a picker of one kind with ids marked, or in its list
// mode without either. The screen is a widget, which the base library never sees: the GUI
// registers the one factory in the container.
class AddonScreenFactory {
public:
    virtual ~AddonScreenFactory() = default;
    virtual ViewFactory addonScreen(std::optional<AddonSelecao> selecao,
                                    QList<qint64> marcados) = 0;
};
