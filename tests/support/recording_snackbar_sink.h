/*
 * Takes the place of the container's snackbar sink and keeps each request in one of two lists, by
 * kind, for a test to read.
 */
#pragma once

#include <QList>
#include <QString>

#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"

// Records every snackbar instead of drawing it; the container's sink for its lifetime.
class RecordingSnackbarSink final : public SnackbarSink {
public:
    struct Custom {
        QString message;
        bool isError;
    };

    RecordingSnackbarSink() : _lease(Get::lend<SnackbarSink>(*this)) {}

    void showCustom(const QString& message, bool isError) override {
        custom.append({message, isError});
    }
    void showApp(const AppSnackbarRequest& request) override { app.append(request); }
    void clear() {
        custom.clear();
        app.clear();
    }

    QList<Custom> custom;
    QList<AppSnackbarRequest> app;

private:
    // Declared last, so the lists exist before the sink is lent and the lease ends before they are
    // destroyed.
    Get::Lease _lease;
};
