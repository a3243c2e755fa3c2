#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// Where the printer controller's notices are shown. A controller holds no widget: the window's
// presenter, registered under this interface with the printer screens, opens the dialogs as views
// of the navigator and follows their buttons.
class PrintNoticeSink {
public:
    virtual ~PrintNoticeSink() = default;

    // The print-failure dialog; completes once it has closed, whichever way (its buttons then open
    // the log or the settings screen of the printer or point).
    virtual QCoro::Task<> showPrintFailure(bool isPrintPoint, QString name, QString reason) = 0;
    // The warning about print points this PC cannot print to, one line per point; true when the
    // user ticked "Não mostrar mais este aviso" before closing it.
    virtual QCoro::Task<bool> showAvailabilityWarning(QStringList pointLines) = 0;
};
