/*
 * Fills a snackbar request with title and message; without a background, both colours keep the
 * request's own defaults.
 */
#include "features/caixa/widgets/caixa_snackbar.h"

#include "helper/alerts/snackbar.h"

void showCaixaSnackbar(const QString& title, const QString& message,
                       std::optional<QColor> background) {
    AppSnackbarRequest request;
    request.title = title;
    request.message = message;
    if (background) {
        request.backgroundColor = background;
        request.colorText = QColor(Qt::white);
    }
    showAppSnackbar(request);
}
