/*
 * Passes messages to the container's SnackbarSink, or writes them to the debug output when there
 * is none. The sink is looked up for each message, so one registered later is used from the next
 * message on.
 */
#include "helper/alerts/snackbar.h"

#include <QDebug>

#include "helper/get_di.h"

namespace {
SnackbarSink* currentSink() {
    return Get::tryFind<SnackbarSink>();
}
}  // namespace

QList<AppSnackAction> AppSnackbarRequest::effectiveActions() const {
    if (!actions.isEmpty()) return actions;
    // A label without onAction still gives a button, with an empty callback.
    if (actionLabel) return {AppSnackAction{*actionLabel, onAction}};
    return {};
}

namespace Snackbar {
SnackbarSink* sink() {
    return currentSink();
}
}  // namespace Snackbar

void showCustomSnackBar(const QString& message, bool isError) {
    if (auto* s = currentSink()) {
        s->showCustom(message, isError);
        return;
    }
    qDebug().noquote() << (isError ? "[snackbar:error]" : "[snackbar:success]") << message;
}

void showAppSnackbar(const AppSnackbarRequest& request) {
    if (auto* s = currentSink()) {
        s->showApp(request);
        return;
    }
    qDebug().noquote() << "[snackbar]" << request.title << request.message;
}
