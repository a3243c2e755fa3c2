/*
 * Gathers what a printer form's picker shows for one connection type. The entry lists come first,
 * because the selected label and the pairing hint are both worked out from them.
 */
#include "features/printer/widgets/device_picker_inputs.h"

PrinterPickerInputs devicePickerInputs(PrinterConnectionType type, const QString& address,
                                       const PrinterDeviceLists& lists,
                                       const PrinterController* printers, bool listsLoading) {
    // Without a controller the scan counts as empty and not running, so the USB and queue lists
    // still fill the picker.
    const QList<DiscoveredDevice> discovered =
        printers ? printers->discoveredDevices() : QList<DiscoveredDevice>{};
    PrinterPickerInputs inputs;
    inputs.connectionType = type;
    inputs.detectedEntries = PrinterDeviceChoices::detectedEntries(type, lists.usb, discovered);
    inputs.windowsEntries = PrinterDeviceChoices::windowsEntries(type, lists.queues);
    inputs.selectedLabel =
        PrinterDeviceChoices::selectedLabel(address, inputs.detectedEntries, inputs.windowsEntries);
    // Either a network scan or the reading of the lists counts as loading; the hint below depends
    // on it.
    inputs.loading = (printers && printers->isScanning()) || listsLoading;
    inputs.hint =
        PrinterDeviceChoices::pairingHint(type, inputs.detectedEntries.isEmpty(), inputs.loading);
    return inputs;
}
