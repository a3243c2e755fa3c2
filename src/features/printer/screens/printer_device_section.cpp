/*
 * Builds the device part of a printer form and keeps its fields, tiles and printer picker in step
 * with the chosen connection type. Tile taps, typing and picker choices emit edited, and the
 * accessors hand out the current values. chooseType stores the type, refreshTypeDependent adapts
 * the address texts and visibility to it, and refreshPicker rebuilds the picker from the device
 * lists and the controller. searchDevices starts a scan where the type allows one and rereads the
 * lists, which stay empty until it is called. The test id is made on demand and then shared by
 * testPrinter and testing.
 */
#include "features/printer/screens/printer_device_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

#include "common/widgets/line_edit_formatting.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/widgets/connection_type_icon.h"
#include "features/printer/widgets/device_picker_inputs.h"
#include "features/printer/widgets/printer_picker_field.h"
#include "helper/runtime/detached_task.h"
#include "util/character_filter_formatter.h"
#include "util/clock.h"

namespace {

// Qt does not re-evaluate style sheet rules when a dynamic property changes, so the widget is
// unpolished and polished again. Without that, a tile would keep the look of its previous state.
void markTileSelected(QWidget* w, bool selected) {
    w->setProperty("selected", selected);
    w->style()->unpolish(w);
    w->style()->polish(w);
}

}  // namespace

// The device itself is not stored: its values go into the fields and its id into _editedId for the
// test print. Without a device the section starts as USB, 80mm and port 9100.
PrinterDeviceSection::PrinterDeviceSection(PrinterScreenDeps deps, PrinterDeviceSectionLook look,
                                           const std::optional<SavedPrinter>& device,
                                           QWidget* parent)
    : QWidget(parent),
      _deps(std::move(deps)),
      _look(std::move(look)),
      _editedId(device ? std::optional<QString>(device->id) : std::nullopt),
      _type(device ? device->connectionType : PrinterConnectionType::usb),
      _paperSize(device ? device->paperSize : QStringLiteral("80mm")) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    buildTypeTiles(column);
    // The holder keeps its place in the column while refreshPicker replaces the picker inside it.
    _pickerHolder = new QWidget(this);
    _pickerHolder->setObjectName(_look.objectPrefix + QStringLiteral("PickerHolder"));
    auto* holderLayout = new QVBoxLayout(_pickerHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_pickerHolder);
    buildAddress(column, device);
    buildPaper(column);

    // Attached only now, so filling the fields does not count as an edit.
    for (QLineEdit* typed : {_name, _address, _port})
        connect(typed, &QLineEdit::textChanged, this, [this] {
            Q_EMIT edited();
            refreshPicker();
        });
    if (_deps.printers)
        connect(_deps.printers, &Controller::changed, this, [this] { refreshPicker(); });
    // Has to follow the build steps, because it uses the tiles, the port box, the picker holder
    // and the address widgets they create. It also sets the first address texts and, unless the
    // type is Wi-Fi, builds the first picker.
    refreshTypeDependent();
}

PrinterDeviceSection::~PrinterDeviceSection() = default;

QLabel* PrinterDeviceSection::caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setProperty("themeRole", QStringLiteral("hint"));
    l->setWordWrap(true);
    return l;
}

QLineEdit* PrinterDeviceSection::field(const QString& text, const QString& objectName,
                                       QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    return edit;
}

void PrinterDeviceSection::buildTypeTiles(QVBoxLayout* column) {
    column->addWidget(caption(_look.typeCaption, this));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // Windows is not offered: a new device is reached through the direct roads.
    for (PrinterConnectionType type : {PrinterConnectionType::usb, PrinterConnectionType::wifi,
                                       PrinterConnectionType::bluetooth}) {
        auto* tile = new QPushButton(this);
        tile->setObjectName(QStringLiteral("typeTile_") + connectionTypeName(type));
        tile->setProperty("themeRole", QStringLiteral("segment"));
        // refreshTypeDependent finds the chosen tile by comparing this property with the name of
        // the current type, so both must come from connectionTypeName.
        tile->setProperty("connectionType", connectionTypeName(type));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(64);
        auto* inner = new QVBoxLayout(tile);
        inner->setContentsMargins(6, 6, 6, 6);
        inner->setSpacing(2);
        inner->addWidget(
            new ConnectionTypeIcon(type, connectionTypeColor(type), _look.typeIconSize, tile), 0,
            Qt::AlignHCenter);
        auto* name = new QLabel(connectionTypeLabel(type), tile);
        name->setAlignment(Qt::AlignCenter);
        // The label covers part of the button; letting mouse events through makes a press on the
        // text count as a press on the tile.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(name);
        connect(tile, &QPushButton::clicked, this, [this, type] { chooseType(type); });
        _typeTiles.append(tile);
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
}

void PrinterDeviceSection::buildAddress(QVBoxLayout* column,
                                        const std::optional<SavedPrinter>& device) {
    column->addWidget(caption(_look.nameCaption, this));
    _name = field(device ? device->name : QString(), _look.nameObjectName, this);
    _name->setPlaceholderText(_look.namePlaceholder);
    column->addWidget(_name);
    _addressLabel = caption(QString(), this);
    _addressLabel->setObjectName(_look.objectPrefix + QStringLiteral("AddressLabel"));
    _address = field(device ? device->address : QString(),
                     _look.objectPrefix + QStringLiteral("Address"), this);
    // Caption and field share one box so that a single setVisible call hides or shows the whole
    // port entry.
    _portBox = new QWidget(this);
    auto* portColumn = new QVBoxLayout(_portBox);
    portColumn->setContentsMargins(0, 0, 0, 0);
    portColumn->addWidget(caption(_look.portCaption, _portBox));
    _port = field(device ? device->port : QStringLiteral("9100"),
                  _look.objectPrefix + QStringLiteral("Port"), _portBox);
    _port->setPlaceholderText(QStringLiteral("9100"));
    // The hint only suggests a digit keyboard and blocks nothing by itself, which is why a
    // formatter with a digit pattern is attached as well.
    _port->setInputMethodHints(Qt::ImhDigitsOnly);
    LineEditFormatting::attach(_port,
                               {std::make_shared<CharacterFilterFormatter>(QStringLiteral("\\d"))});
    portColumn->addWidget(_port);
    if (!_look.portBesideAddress) {
        column->addWidget(_addressLabel);
        column->addWidget(_address);
        column->addWidget(_portBox);
        return;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* addressBox = new QVBoxLayout;
    addressBox->addWidget(_addressLabel);
    addressBox->addWidget(_address);
    // The stretches split the row 3 to 2: with 500 px left after the spacing, the address gets
    // about 300 and the port 200. While the port box is hidden, the address takes the full width.
    row->addLayout(addressBox, 3);
    row->addWidget(_portBox, 2);
    column->addLayout(row);
}

void PrinterDeviceSection::buildPaper(QVBoxLayout* column) {
    column->addWidget(caption(_look.paperCaption, this));
    auto* row = new QHBoxLayout;
    for (const QString& paper : {QStringLiteral("80mm"), QStringLiteral("58mm")}) {
        auto* tile = new QPushButton(paper, this);
        tile->setObjectName(QStringLiteral("paperTile_") + paper);
        tile->setProperty("themeRole", QStringLiteral("segment"));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(40);
        connect(tile, &QPushButton::clicked, this, [this, paper] {
            // The signal goes out before the new size is stored, so a directly connected slot that
            // calls paperSize() still gets the old one.
            Q_EMIT edited();
            _paperSize = paper;
            for (QPushButton* t : _paperTiles) markTileSelected(t, t->text() == paper);
        });
        // The tile text is also the stored value. A saved size other than 80mm or 58mm selects
        // neither tile and is kept until one is clicked.
        markTileSelected(tile, _paperSize == paper);
        _paperTiles.append(tile);
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
}

QString PrinterDeviceSection::name() const {
    return _name->text().trimmed();
}

QString PrinterDeviceSection::address() const {
    return _address->text().trimmed();
}

QString PrinterDeviceSection::port() const {
    const QString typed = _port->text().trimmed();
    return typed.isEmpty() ? QStringLiteral("9100") : typed;
}

QString PrinterDeviceSection::testPrinterId() {
    // The id is made once and cached, because testing() compares it with the id the controller
    // reports. For a new printer the clock's milliseconds are multiplied by 1000, so a reading of
    // 1234 gives "form_test_1234000".
    if (!_testPrinterId) {
        _testPrinterId = _editedId ? *_editedId
                                   : QStringLiteral("form_test_") +
                                         QString::number(Clock::now().toMSecsSinceEpoch() * 1000);
    }
    return *_testPrinterId;
}

// Tells this form's test from one started elsewhere by matching ids. Until testPrinterId() has run
// there is no id to match, and the answer is false even while the controller is testing.
bool PrinterDeviceSection::testing() const {
    const PrinterController* printers = _deps.printers;
    return printers && printers->isTesting() && _testPrinterId &&
           printers->testingPrinterId() == *_testPrinterId;
}

// Not const, since the first call may create the test id. Only the fields listed here come from
// the form; the others keep the defaults of SavedPrinter.
SavedPrinter PrinterDeviceSection::testPrinter(bool beepOnPrint) {
    const QString typedName = name();
    return SavedPrinter{.id = testPrinterId(),
                        .name = typedName.isEmpty() ? QStringLiteral("Teste") : typedName,
                        .connectionType = _type,
                        .address = address(),
                        .port = port(),
                        .paperSize = _paperSize,
                        .beepOnPrint = beepOnPrint};
}

void PrinterDeviceSection::searchDevices() {
    // The scan runs detached, so the lists below are read without waiting for it. A later changed
    // signal from the controller rebuilds the picker again. Wi-Fi starts no scan, yet its lists
    // are still read and kept for when another type is chosen.
    if (_type != PrinterConnectionType::wifi && _deps.printers)
        runDetached(_deps.printers->scanDevices(_type), _look.scanTaskName);
    readDeviceLists();
}

// The type is stored before the refresh, which reads _type, but after edited is emitted. Clicking
// the tile already chosen also counts as an edit and starts another scan, unless it is Wi-Fi.
void PrinterDeviceSection::chooseType(PrinterConnectionType type) {
    Q_EMIT edited();
    _type = type;
    refreshTypeDependent();
    if (type != PrinterConnectionType::wifi && _deps.printers)
        runDetached(_deps.printers->scanDevices(type), _look.scanTaskName);
}

void PrinterDeviceSection::refreshTypeDependent() {
    for (QPushButton* tile : _typeTiles) {
        const bool chosen =
            tile->property("connectionType").toString() == connectionTypeName(_type);
        markTileSelected(tile, chosen);
        if (auto* icon = tile->findChild<ConnectionTypeIcon*>()) icon->setOnAccent(chosen);
    }
    const bool wifi = _type == PrinterConnectionType::wifi;
    _portBox->setVisible(wifi);
    _pickerHolder->setVisible(!wifi);
    // Calling an empty std::function throws, so a look without addressTexts gets a blank caption
    // and placeholder instead.
    const PrinterDeviceSectionLook::AddressTexts texts =
        _look.addressTexts ? _look.addressTexts(_type) : PrinterDeviceSectionLook::AddressTexts{};
    _addressLabel->setText(texts.label);
    _address->setPlaceholderText(texts.placeholder);
    _address->setInputMethodHints(wifi ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    refreshPicker();
}

void PrinterDeviceSection::refreshPicker() {
    // Under Wi-Fi the holder is hidden and its old picker is left as it is. Switching back to
    // another type goes through refreshTypeDependent, which ends here and rebuilds it.
    if (!_pickerHolder || _type == PrinterConnectionType::wifi) return;
    PrinterPickerInputs inputs =
        devicePickerInputs(_type, _address->text(), _lists, _deps.printers, _listsLoading);
    // The callbacks are handed to the picker and hold a guarded pointer, so a call made after the
    // section is destroyed does nothing.
    QPointer<PrinterDeviceSection> self(this);
    inputs.onRefresh = [self] {
        if (self) self->searchDevices();
    };
    inputs.onChoice = [self](const PrinterPickerEntry& entry) {
        if (self) self->choose(entry);
    };
    QLayout* layout = _pickerHolder->layout();
    // takeAt only detaches the item from the layout. The widget must be deleted too, or the old
    // picker would remain a child of the holder, and it has to be fetched before the item is
    // deleted.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(new PrinterPickerField(std::move(inputs), _pickerHolder));
}

// Builds the picker twice: first with the loading flag and the previous lists, then with the new
// lists and the flag cleared. The flag must be reset before the second refresh, or the picker
// would still be given a loading state. Without a reader the lists become empty.
void PrinterDeviceSection::readDeviceLists() {
    _listsLoading = true;
    refreshPicker();
    PrinterDeviceLists lists =
        _deps.readDeviceLists ? _deps.readDeviceLists() : PrinterDeviceLists{};
    _lists = std::move(lists);
    _listsLoading = false;
    refreshPicker();
}

void PrinterDeviceSection::choose(const PrinterPickerEntry& entry) {
    Q_EMIT edited();
    _address->setText(entry.value);
    // Only a blank name is filled in: "Counter" stays, while an empty name or one of spaces takes
    // the entry's label. Each setText that changes a field also emits edited and refreshes the
    // picker through the textChanged connection.
    if (_name->text().trimmed().isEmpty()) _name->setText(entry.label);
}
