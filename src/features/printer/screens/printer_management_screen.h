#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/printer/domain/models/saved_printer.h"
#include "features/printer/screens/printer_screen_deps.h"

class QWidget;

// The operations of the printer list: the form sheet, one printer's card and the delete question.
namespace PrinterManagementScreen {

QCoro::Task<> showAddPrinterSheet(PrinterScreenDeps deps);
// The form for the given printer, or for a new one; completes when the sheet is gone.
QCoro::Task<> showPrinterFormSheet(PrinterScreenDeps deps, std::optional<SavedPrinter> printer);
// Built from the controller's state as it stands; the list builds it again at every notice.
QWidget* buildPrinterCard(const PrinterScreenDeps& deps, const SavedPrinter& printer,
                          QWidget* parent);
QCoro::Task<> confirmDelete(SavedPrinter printer, PrinterController* controller);

}  // namespace PrinterManagementScreen
