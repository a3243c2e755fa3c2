#pragma once

// Value types that several tests' data tables hold, declared once for all of them.

#include <QMetaType>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(Json)
