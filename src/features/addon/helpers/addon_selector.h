#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/addon/helpers/addon_screen_factory.h"

// Pushes the add-ons screen as a picker of that kind with the ids marked (also when an add-ons
// screen is open already) and completes when it closes: the marked ids in the order they were
// marked, or none when the user went back without confirming.
QCoro::Task<std::optional<QList<qint64>>> abrirSeletorDeAddons(AddonSelecao selecao,
                                                               QList<qint64> marcados);
