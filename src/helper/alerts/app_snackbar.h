#pragma once

#include <QString>

#include "helper/alerts/snackbar.h"

// showAppSnackbar as screens write it: the title and the message first, the rest of the request
// (actions, colours, duration, icon, close button, edge) as options.
inline void showAppSnackbar(const QString& title, const QString& message,
                            AppSnackbarRequest options = {}) {
    options.title = title;
    options.message = message;
    showAppSnackbar(options);
}
