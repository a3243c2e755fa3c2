/*
 * Fills in a snackbar request and hands it over for display.
 */
#include "features/table/widgets/floor_notice.h"

#include <QColor>

#include "helper/alerts/snackbar.h"

void showFloorNotice(const QString& message, quint32 colour, const QString& icon) {
    AppSnackbarRequest request;
    request.message = message;
    // fromRgba keeps the colour's alpha, which the plain QColor constructor would drop.
    request.backgroundColor = QColor::fromRgba(colour);
    request.colorText = QColor(Qt::white);
    request.icon = icon;
    request.durationMs = 2000;
    request.snackPosition = SnackPosition::top;
    showAppSnackbar(request);
}
