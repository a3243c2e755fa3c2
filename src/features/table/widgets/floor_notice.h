#pragma once

#include <QString>

// The floor's notice: at the top of the window on the colour (ARGB), the icon before the message,
// for 2 seconds; a notice shown before is closed first.
void showFloorNotice(const QString& message, quint32 colour, const QString& icon);
