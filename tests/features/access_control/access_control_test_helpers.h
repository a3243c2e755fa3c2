#pragma once

// The settings' switches as one line of 1s and 0s, in the order of the flags.

#include <QString>

#include "features/access_control/domain/models/access_control_settings_model.h"

inline QString flagsOf(const AccessControlSettingsModel& s) {
    QString out;
    for (AccessControlFlag flag : AccessControlSettingsModel::flags())
        out += s.value(flag) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}
