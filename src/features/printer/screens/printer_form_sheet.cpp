/*
 * Lays out the printer form as a bottom sheet: a drag handle above a scrolling body with the
 * title, the device section, the switches and the buttons. Device input stays in the device
 * section, while switches write straight into _values through pointers, so _values must be filled
 * before any row is built. Either kind of change marks the sheet dirty. Changes in the controller
 * rebuild the buttons, which show whether this form's test is running.
 */
#include "features/printer/screens/printer_form_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/printer_device_section.h"
#include "features/printer/widgets/printer_text.h"
#include "common/widgets/toggle_switch.h"

namespace {

// A sheet is narrow: the port stands below the address.
PrinterDeviceSectionLook sheetDeviceLook() {
    PrinterDeviceSectionLook look;
    look.typeCaption = printerText("connection_type");
    look.nameCaption = printerText("printer_name");
    look.namePlaceholder = printerText("ex_printer_name");
    look.portCaption = printerText("port");
    look.paperCaption = printerText("paper_size");
    // Gives the address field its meaning for each type: an IP address for Wi-Fi, a device id for
    // USB, and a MAC address for whatever remains, such as Bluetooth.
    look.addressTexts = [](PrinterConnectionType type) -> PrinterDeviceSectionLook::AddressTexts {
        if (type == PrinterConnectionType::wifi)
            return {printerText("ip_address"), QStringLiteral("ex: 192.168.1.100")};
        if (type == PrinterConnectionType::usb)
            return {printerText("device_id"), QStringLiteral("vendorId:productId")};
        return {printerText("mac_address"), QStringLiteral("ex: AA:BB:CC:DD:EE:FF")};
    };
    look.nameObjectName = QStringLiteral("printerName");
    look.objectPrefix = QStringLiteral("printer");
    look.scanTaskName = QStringLiteral("printer form scan");
    return look;
}

}  // namespace

PrinterFormSheet::PrinterFormSheet(PrinterScreenDeps deps, std::optional<SavedPrinter> printer,
                                   QWidget* parent)
    : QFrame(parent), _deps(std::move(deps)), _editing(std::move(printer)) {
    setObjectName(QStringLiteral("printerFormSheet"));
    setProperty("themeRole", QStringLiteral("bottomSheet"));
    setAttribute(Qt::WA_StyledBackground);
    // Asked once while the sheet is built, so a later change does not add or remove table switches
    // in an open sheet. A missing callback counts as no tables.
    _tablesInUse = _deps.tablesInUse && _deps.tablesInUse();
    // Starting from a copy of the edited record keeps the stored values of fields that have no
    // control on this sheet.
    _values = _editing ? *_editing : SavedPrinter{};

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 0);
    auto* handle = new QFrame(this);
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    outer->addWidget(handle, 0, Qt::AlignHCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("printerFormBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(10);
    // The scroll area takes ownership of the body and, being resizable, stretches it to the
    // visible width, so the form scrolls only when it does not fit.
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    QLabel* title = caption(printerText(_editing ? "edit_printer" : "add_printer"), "bodyText");
    title->setObjectName(QStringLiteral("printerFormTitle"));
    QFont big = title->font();
    big.setPixelSize(20);
    big.setBold(true);
    title->setFont(big);
    column->addWidget(title);

    _device = new PrinterDeviceSection(_deps, sheetDeviceLook(), _editing, body);
    // The section has no access to the dirty flag; this signal is how typing, tiles and picker
    // choices reach it.
    connect(_device, &PrinterDeviceSection::edited, this, [this] { markDirty(); });
    column->addWidget(_device);
    column->addWidget(switchRow(printerText("set_as_default"), printerText("default_printer_desc"),
                                &_values.isDefault, "defaultSwitch"));
    buildSwitches(column);

    _buttons = new QWidget(body);
    _buttons->setObjectName(QStringLiteral("printerFormButtons"));
    auto* buttonRow = new QHBoxLayout(_buttons);
    buttonRow->setContentsMargins(0, 12, 0, 0);
    column->addWidget(_buttons);

    if (_deps.printers)
        connect(_deps.printers, &Controller::changed, this, [this] { refreshButtons(); });
    // Needs both _device, which it asks about a running test, and the layout of _buttons, so it
    // comes after they are created.
    refreshButtons();
}

PrinterFormSheet::~PrinterFormSheet() = default;

PrinterConnectionType PrinterFormSheet::connectionType() const {
    return _device->connectionType();
}

QString PrinterFormSheet::testPrinterId() {
    return _device->testPrinterId();
}

// Asks for 85 percent of the parent's height, cut to whole pixels: a parent 701 high gives 595.
// Without a parent the height is 720.
QSize PrinterFormSheet::sizeHint() const {
    const QWidget* host = parentWidget();
    return {QFrame::sizeHint().width(), host ? int(host->height() * 0.85) : 720};
}

// The label starts as a child of the sheet and is reparented when its layout is placed in a row or
// in the body.
QLabel* PrinterFormSheet::caption(const QString& text, const char* role) {
    auto* l = new QLabel(text, this);
    l->setProperty("themeRole", QLatin1String(role));
    l->setWordWrap(true);
    return l;
}

// The value pointer is kept by the toggle's handler, so it must stay valid as long as the row;
// callers pass fields of _values. The name identifies the toggle, and with "Row" added the whole
// row: "defaultSwitch" and "defaultSwitchRow".
QWidget* PrinterFormSheet::switchRow(const QString& title, const QString& description, bool* value,
                                     const char* name) {
    auto* row = new QWidget(this);
    row->setObjectName(QLatin1String(name) + QStringLiteral("Row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    QLabel* head = caption(title, "bodyText");
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    texts->addWidget(head);
    QLabel* sub = caption(description, "hint");
    QFont small = sub->font();
    small.setPixelSize(12);
    sub->setFont(small);
    texts->addWidget(sub);
    layout->addLayout(texts, 1);
    // The starting state is passed in before the signal is connected, so showing a stored value
    // does not mark the form as changed.
    auto* toggle = new ToggleSwitch(*value, row);
    toggle->setObjectName(QLatin1String(name));
    connect(toggle, &ToggleSwitch::toggled, this, [this, value](bool on) {
        markDirty();
        *value = on;
    });
    layout->addWidget(toggle);
    return row;
}
