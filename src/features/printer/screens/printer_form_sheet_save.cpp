/*
 * Handles the form sheet's ways out and its first appearance. A save checks name and address, then
 * takes one of three routes: updating the printer being edited, replacing the first stored one
 * after a question, or adding a new one. A route that goes through hands its record to the
 * controller as a detached task, closes the sheet and shows the success message without waiting
 * for the task's result. Dismissal is decided from the _dirty flag, which a save clears once its
 * two checks pass.
 */
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "common/widgets/confirm_discard_changes.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/printer_device_section.h"
#include "features/printer/screens/printer_form_sheet.h"
#include "features/printer/widgets/printer_question_dialog.h"
#include "features/printer/widgets/printer_text.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"

QCoro::Task<> PrinterFormSheet::save() {
    // Copied into locals because the replace question suspends this coroutine, and the fields may
    // change or vanish before it resumes.
    const QString name = _device->name();
    const QString address = _device->address();
    const QString port = _device->port();
    if (name.isEmpty()) {
        showAppSnackbar(printerText("error"), printerText("printer_name_required"));
        co_return;
    }
    if (address.isEmpty()) {
        showAppSnackbar(printerText("error"), printerText("printer_address_required"));
        co_return;
    }
    _dirty = false;
    PrinterController* printers = _deps.printers;
    if (!printers) co_return;
    if (_editing) {
        SavedPrinter record = recordFrom(name, address, port);
        // recordFrom is given just name, address and port, so identity and creation time are
        // carried over from the printer being edited.
        record.id = _editing->id;
        record.createdAt = _editing->createdAt;
        runDetached(printers->updatePrinter(std::move(record)), QStringLiteral("printer update"));
        Navigation::closeView(this);
        showAppSnackbar(printerText("success"), printerText("printer_updated"));
        co_return;
    }
    if (!printers->printers().isEmpty()) {
        // A copy, as the controller's list may change while the question is open.
        const SavedPrinter existing = printers->printers().first();
        QPointer<PrinterFormSheet> self(this);
        PrinterQuestionDialog::Options question{
            .objectName = "printerReplaceDialog",
            .warning = true,
            .title = QStringLiteral("Impressora já cadastrada"),
            .body = QStringLiteral("Você já possui a impressora \"") + existing.name +
                    QStringLiteral("\" cadastrada.\n\nDeseja substituí-la pela nova "
                                   "configuração?"),
            .cancelText = printerText("cancel"),
            .confirmText = QStringLiteral("Atualizar")};
        QCoro::Task<bool> asked = PrinterQuestionDialog::ask(std::move(question));
        const bool replace = co_await std::move(asked);
        // The sheet may be gone by the time the answer comes, so self is tested before any member
        // is touched.
        if (!self || !replace) co_return;
        // The values typed when saving began, the switches as they stand now.
        SavedPrinter record = recordFrom(name, address, port);
        record.id = existing.id;
        record.createdAt = existing.createdAt;
        record.isDefault = existing.isDefault;
        runDetached(printers->updatePrinter(std::move(record)), QStringLiteral("printer replace"));
        Navigation::closeView(this);
        showAppSnackbar(printerText("success"), printerText("printer_updated"));
        co_return;
    }
    SavedPrinter record = recordFrom(name, address, port);
    // The id is the clock's milliseconds since the 1970 epoch as decimal text: one second past it
    // would give "1000".
    record.id = QString::number(Clock::now().toMSecsSinceEpoch());
    record.createdAt = Clock::now();
    runDetached(printers->addPrinter(std::move(record)), QStringLiteral("printer add"));
    Navigation::closeView(this);
    showAppSnackbar(printerText("success"), printerText("printer_added"));
}

void PrinterFormSheet::requestDismiss() {
    runDetached(closeIfAllowed(), QStringLiteral("printer form close"));
}

QCoro::Task<> PrinterFormSheet::closeIfAllowed() {
    co_await closeFormView(this, _dirty);
}

void PrinterFormSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        requestDismiss();
        return;
    }
    QFrame::keyPressEvent(event);
}

void PrinterFormSheet::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag keeps the device search to
    // the first. A form that edits a saved printer starts no search here.
    if (_shownOnce) return;
    _shownOnce = true;
    if (_editing) return;
    // After the first drawing, so the sheet is up before the system is asked.
    QPointer<PrinterFormSheet> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->_device->searchDevices();
    });
}
