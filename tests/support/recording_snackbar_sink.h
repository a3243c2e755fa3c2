#pragma once

#include <QList>
#include <QString>

#include "helper/snackbar.h"

// Records every snackbar instead of drawing it; installs itself for its lifetime.
class RecordingSnackbarSink final : public SnackbarSink {
public:
    struct Custom {
        QString message;
        bool isError;
    };

    RecordingSnackbarSink() : _previous(Snackbar::sink()) { Snackbar::installSink(this); }
    ~RecordingSnackbarSink() override { Snackbar::installSink(_previous); }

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
    SnackbarSink* _previous;
};
