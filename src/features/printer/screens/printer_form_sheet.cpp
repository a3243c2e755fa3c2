#include "features/printer/screens/printer_form_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/confirm_discard_changes.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/widgets/connection_type_icon.h"
#include "features/printer/widgets/printer_picker_field.h"
#include "features/printer/widgets/printer_question_dialog.h"
#include "features/printer/widgets/printer_text.h"
#include "features/printer/widgets/toggle_switch.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"

namespace {

void setTileSelected(QWidget* w, bool selected) {
    w->setProperty("selected", selected);
    w->style()->unpolish(w);
    w->style()->polish(w);
}

}  // namespace

PrinterFormSheet::PrinterFormSheet(PrinterScreenDependencies deps,
                                   std::optional<SavedPrinter> printer, QWidget* parent)
    : QFrame(parent), _deps(std::move(deps)), _editing(std::move(printer)) {
    setObjectName(QStringLiteral("printerFormSheet"));
    setProperty("themeRole", QStringLiteral("bottomSheet"));
    setAttribute(Qt::WA_StyledBackground);
    _tablesInUse = _deps.tablesInUse && _deps.tablesInUse();
    if (_editing) {
        _values = *_editing;
        _type = _editing->connectionType;
    } else {
        _values = SavedPrinter{};
        _type = PrinterConnectionType::usb;
    }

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
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    QLabel* title = caption(printerText(_editing ? "edit_printer" : "add_printer"), "bodyText");
    title->setObjectName(QStringLiteral("printerFormTitle"));
    QFont big = title->font();
    big.setPixelSize(20);
    big.setBold(true);
    title->setFont(big);
    column->addWidget(title);

    buildTypeTiles(column);
    _pickerHolder = new QWidget(body);
    _pickerHolder->setObjectName(QStringLiteral("printerPickerHolder"));
    auto* holderLayout = new QVBoxLayout(_pickerHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_pickerHolder);
    buildAddress(column);
    buildPaper(column);
    buildSwitches(column);

    _buttons = new QWidget(body);
    _buttons->setObjectName(QStringLiteral("printerFormButtons"));
    auto* buttonRow = new QHBoxLayout(_buttons);
    buttonRow->setContentsMargins(0, 12, 0, 0);
    column->addWidget(_buttons);

    for (QLineEdit* field : {_name, _address, _port})
        connect(field, &QLineEdit::textChanged, this, [this] {
            markDirty();
            refreshPicker();
        });
    if (_deps.printers) {
        connect(_deps.printers, &Controller::changed, this, [this] {
            refreshPicker();
            refreshButtons();
        });
    }
    refreshTypeDependent();
    refreshButtons();
}

PrinterFormSheet::~PrinterFormSheet() = default;

QSize PrinterFormSheet::sizeHint() const {
    const QWidget* host = parentWidget();
    return {QFrame::sizeHint().width(), host ? int(host->height() * 0.85) : 720};
}

QLabel* PrinterFormSheet::caption(const QString& text, const char* role) {
    auto* l = new QLabel(text, this);
    l->setProperty("themeRole", QLatin1String(role));
    l->setWordWrap(true);
    return l;
}

void PrinterFormSheet::buildTypeTiles(QVBoxLayout* column) {
    column->addWidget(caption(printerText("connection_type")));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    for (PrinterConnectionType type : {PrinterConnectionType::usb, PrinterConnectionType::wifi,
                                       PrinterConnectionType::bluetooth}) {
        auto* tile = new QPushButton(this);
        tile->setObjectName(QStringLiteral("typeTile_") + connectionTypeName(type));
        tile->setProperty("themeRole", QStringLiteral("segment"));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(64);
        auto* inner = new QVBoxLayout(tile);
        inner->setContentsMargins(6, 6, 6, 6);
        inner->setSpacing(2);
        inner->addWidget(new ConnectionTypeIcon(type, connectionTypeColor(type), 24, tile), 0,
                         Qt::AlignHCenter);
        auto* name = new QLabel(connectionTypeLabel(type), tile);
        name->setAlignment(Qt::AlignCenter);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(name);
        tile->setProperty("connectionType", connectionTypeName(type));
        connect(tile, &QPushButton::clicked, this, [this, type] { chooseType(type); });
        _typeTiles.append(tile);
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
}

void PrinterFormSheet::buildAddress(QVBoxLayout* column) {
    column->addWidget(caption(printerText("printer_name")));
    _name = new QLineEdit(_editing ? _editing->name : QString(), this);
    _name->setObjectName(QStringLiteral("printerName"));
    _name->setPlaceholderText(printerText("ex_printer_name"));
    column->addWidget(_name);
    _addressLabel = caption(QString());
    _addressLabel->setObjectName(QStringLiteral("printerAddressLabel"));
    column->addWidget(_addressLabel);
    _address = new QLineEdit(_editing ? _editing->address : QString(), this);
    _address->setObjectName(QStringLiteral("printerAddress"));
    column->addWidget(_address);
    _portBox = new QWidget(this);
    auto* portColumn = new QVBoxLayout(_portBox);
    portColumn->setContentsMargins(0, 0, 0, 0);
    portColumn->addWidget(caption(printerText("port")));
    _port = new QLineEdit(_editing ? _editing->port : QStringLiteral("9100"), _portBox);
    _port->setObjectName(QStringLiteral("printerPort"));
    _port->setPlaceholderText(QStringLiteral("9100"));
    _port->setInputMethodHints(Qt::ImhDigitsOnly);
    // Digits only, as the port field allows.
    connect(_port, &QLineEdit::textEdited, _port, [this](const QString& text) {
        QString digits;
        for (const QChar c : text)
            if (c.isDigit()) digits.append(c);
        if (digits != text) _port->setText(digits);
    });
    portColumn->addWidget(_port);
    column->addWidget(_portBox);
}

void PrinterFormSheet::buildPaper(QVBoxLayout* column) {
    column->addWidget(caption(printerText("paper_size")));
    auto* row = new QHBoxLayout;
    for (const QString& paper : {QStringLiteral("80mm"), QStringLiteral("58mm")}) {
        auto* tile = new QPushButton(paper, this);
        tile->setObjectName(QStringLiteral("paperTile_") + paper);
        tile->setProperty("themeRole", QStringLiteral("segment"));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(40);
        connect(tile, &QPushButton::clicked, this, [this, paper] {
            markDirty();
            _values.paperSize = paper;
            for (QPushButton* t : _paperTiles) setTileSelected(t, t->text() == paper);
        });
        setTileSelected(tile, _values.paperSize == paper);
        _paperTiles.append(tile);
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
    column->addWidget(switchRow(printerText("set_as_default"), printerText("default_printer_desc"),
                                &_values.isDefault, "defaultSwitch"));
}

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
    auto* toggle = new ToggleSwitch(*value, row);
    toggle->setObjectName(QLatin1String(name));
    connect(toggle, &ToggleSwitch::toggled, this, [this, value](bool on) {
        markDirty();
        *value = on;
    });
    layout->addWidget(toggle);
    return row;
}

void PrinterFormSheet::chooseType(PrinterConnectionType type) {
    markDirty();
    _type = type;
    refreshTypeDependent();
    if (type != PrinterConnectionType::wifi && _deps.printers)
        runDetached(_deps.printers->scanDevices(type), QStringLiteral("printer form scan"));
}

void PrinterFormSheet::refreshTypeDependent() {
    for (QPushButton* tile : _typeTiles)
        setTileSelected(tile,
                        tile->property("connectionType").toString() == connectionTypeName(_type));
    const bool wifi = _type == PrinterConnectionType::wifi;
    _portBox->setVisible(wifi);
    _pickerHolder->setVisible(!wifi);
    if (wifi) {
        _addressLabel->setText(printerText("ip_address"));
        _address->setPlaceholderText(QStringLiteral("ex: 192.168.1.100"));
        _address->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    } else if (_type == PrinterConnectionType::usb) {
        _addressLabel->setText(printerText("device_id"));
        _address->setPlaceholderText(QStringLiteral("vendorId:productId"));
        _address->setInputMethodHints(Qt::ImhNone);
    } else {
        _addressLabel->setText(printerText("mac_address"));
        _address->setPlaceholderText(QStringLiteral("ex: AA:BB:CC:DD:EE:FF"));
        _address->setInputMethodHints(Qt::ImhNone);
    }
    refreshPicker();
}
