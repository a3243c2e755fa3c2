#pragma once

#include <QString>

#include "features/printer/widgets/printer_picker_field.h"

// What both printer forms hand the picker for their type and typed address: the choices built
// from this PC's lists and the last scan, the label standing for the address, the loading state
// and the pairing notice. The form adds its refresh and choice actions.
PrinterPickerInputs devicePickerInputs(PrinterConnectionType type, const QString& address,
                                       const PrinterDeviceLists& lists,
                                       const PrinterController* printers, bool listsLoading);
