/*
 * Turns ARGB values into style sheet text.
 */
#include "features/table/widgets/floor_colours.h"

#include <QColor>

namespace FloorColours {

QString css(quint32 argb) {
    return QColor::fromRgba(argb).name(QColor::HexArgb);
}

QString tint(quint32 argb, int alpha) {
    // The colour's own alpha is replaced: 0xFF4CAF50 at 36 gives "rgba(76, 175, 80, 36)", about
    // 14% of 255.
    QColor c = QColor::fromRgba(argb);
    c.setAlpha(alpha);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(alpha);
}

}  // namespace FloorColours
