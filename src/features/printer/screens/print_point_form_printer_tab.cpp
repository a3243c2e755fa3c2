#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

#include "common/widgets/line_edit_formatting.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/print_point_form_screen.h"
#include "features/printer/widgets/connection_type_icon.h"
#include "features/printer/widgets/device_picker_inputs.h"
#include "features/printer/widgets/printer_picker_field.h"
#include "features/printer/widgets/toggle_switch.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/character_filter_formatter.h"

namespace {

void markTileSelected(QWidget* w, bool selected) {
    w->setProperty("selected", selected);
    w->style()->unpolish(w);
    w->style()->polish(w);
}

QLineEdit* pointField(const QString& text, const QString& hint, const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(hint);
    return edit;
}

}  // namespace

QLabel* PrintPointFormScreen::caption(const QString& text, QWidget* parent, const char* role) {
    auto* l = new QLabel(text, parent);
    l->setProperty("themeRole", QLatin1String(role));
    l->setWordWrap(true);
    return l;
}

QWidget* PrintPointFormScreen::buildPrinterTab() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("printPointPrinterTab"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* tab = new QWidget(scroll);
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(10);
    scroll->setWidget(tab);
    buildTypeTiles(column, tab);
    _pickerHolder = new QWidget(tab);
    _pickerHolder->setObjectName(QStringLiteral("printPointPickerHolder"));
    auto* holderLayout = new QVBoxLayout(_pickerHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_pickerHolder);
    buildAddress(column, tab);
    buildPaper(column, tab);
    buildSwitches(column, tab);
    auto* next = new QPushButton(QStringLiteral("Próximo: selecionar itens"), tab);
    next->setObjectName(QStringLiteral("printPointNext"));
    next->setProperty("themeRole", QStringLiteral("outlinedButton"));
    next->setCursor(Qt::PointingHandCursor);
    next->setMinimumHeight(44);
    auto* arrow = new QLabel(MaterialIcons::arrowForward, next);
    arrow->setFont(AppFonts::iconFont(18));
    arrow->setProperty("themeRole", QStringLiteral("accentIcon"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* arrowRow = new QHBoxLayout(next);
    arrowRow->addStretch(1);
    arrowRow->addWidget(arrow);
    connect(next, &QPushButton::clicked, this, [this] { showTab(Tab::items); });
    column->addWidget(next);
    column->addStretch(1);
    return scroll;
}

void PrintPointFormScreen::buildTypeTiles(QVBoxLayout* column, QWidget* tab) {
    column->addWidget(caption(QStringLiteral("Tipo de conexão"), tab));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // Windows is not offered: a point prints through the direct roads.
    for (PrinterConnectionType type : {PrinterConnectionType::usb, PrinterConnectionType::wifi,
                                       PrinterConnectionType::bluetooth}) {
        auto* tile = new QPushButton(tab);
        tile->setObjectName(QStringLiteral("typeTile_") + connectionTypeName(type));
        tile->setProperty("themeRole", QStringLiteral("segment"));
        tile->setProperty("connectionType", connectionTypeName(type));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(64);
        auto* inner = new QVBoxLayout(tile);
        inner->setContentsMargins(6, 6, 6, 6);
        inner->setSpacing(2);
        inner->addWidget(new ConnectionTypeIcon(type, connectionTypeColor(type), 22, tile), 0,
                         Qt::AlignHCenter);
        auto* name = new QLabel(connectionTypeLabel(type), tile);
        name->setAlignment(Qt::AlignCenter);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(name);
        connect(tile, &QPushButton::clicked, this, [this, type] { chooseType(type); });
        _typeTiles.append(tile);
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
}

void PrintPointFormScreen::buildAddress(QVBoxLayout* column, QWidget* tab) {
    column->addWidget(caption(QStringLiteral("Nome do ponto (ex: Cozinha, Bar)"), tab));
    _name = pointField(_editing ? _editing->printerName : QString(), QStringLiteral("ex: Cozinha"),
                       "printPointNameField", tab);
    column->addWidget(_name);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* addressBox = new QVBoxLayout;
    _addressLabel = caption(QString(), tab);
    _addressLabel->setObjectName(QStringLiteral("printPointAddressLabel"));
    addressBox->addWidget(_addressLabel);
    _address =
        pointField(_editing ? _editing->address : QString(), QString(), "printPointAddress", tab);
    addressBox->addWidget(_address);
    row->addLayout(addressBox, 3);
    _portBox = new QWidget(tab);
    auto* portColumn = new QVBoxLayout(_portBox);
    portColumn->setContentsMargins(0, 0, 0, 0);
    portColumn->addWidget(caption(QStringLiteral("Porta"), _portBox));
    _port = pointField(_editing ? _editing->port : QStringLiteral("9100"), QStringLiteral("9100"),
                       "printPointPort", _portBox);
    _port->setInputMethodHints(Qt::ImhDigitsOnly);
    LineEditFormatting::attach(_port,
                               {std::make_shared<CharacterFilterFormatter>(QStringLiteral("\\d"))});
    portColumn->addWidget(_port);
    row->addWidget(_portBox, 2);
    column->addLayout(row);
}

void PrintPointFormScreen::buildPaper(QVBoxLayout* column, QWidget* tab) {
    column->addWidget(caption(QStringLiteral("Tamanho do papel"), tab));
    auto* row = new QHBoxLayout;
    for (const QString& paper : {QStringLiteral("80mm"), QStringLiteral("58mm")}) {
        auto* tile = new QPushButton(paper, tab);
        tile->setObjectName(QStringLiteral("paperTile_") + paper);
        tile->setProperty("themeRole", QStringLiteral("segment"));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(40);
        connect(tile, &QPushButton::clicked, this, [this, paper] {
            markDirty();
            _paperSize = paper;
            for (QPushButton* t : _paperTiles) markTileSelected(t, t->text() == paper);
        });
        markTileSelected(tile, _paperSize == paper);
        _paperTiles.append(tile);
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
}

QWidget* PrintPointFormScreen::switchRow(const QString& title, const QString& subtitle, bool* value,
                                         const char* name, QWidget* tab) {
    auto* row = new QWidget(tab);
    row->setObjectName(QLatin1String(name) + QStringLiteral("Row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(caption(title, row, "bodyText"));
    if (!subtitle.isEmpty()) {
        QLabel* sub = caption(subtitle, row);
        QFont small = sub->font();
        small.setPixelSize(12);
        sub->setFont(small);
        texts->addWidget(sub);
    }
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

void PrintPointFormScreen::buildSwitches(QVBoxLayout* column, QWidget* tab) {
    QLabel* comandas = caption(QStringLiteral("Recebe comanda de"), tab, "primaryText");
    QFont bold = comandas->font();
    bold.setBold(true);
    comandas->setFont(bold);
    column->addWidget(comandas);
    PrintPointModel& f = _flags;
    struct Row {
        const char* title;
        bool* value;
        const char* name;
        bool tablesOnly;
    };
    const auto addRows = [&](std::initializer_list<Row> rows) {
        // A hidden switch keeps its value: it is saved with the others.
        for (const Row& r : rows)
            if (!r.tablesOnly || _tablesInUse)
                column->addWidget(
                    switchRow(QString::fromUtf8(r.title), QString(), r.value, r.name, tab));
    };
    addRows({{"Caixa", &f.comandaCaixa, "comandaCaixa", false},
             {"Mesa", &f.comandaMesa, "comandaMesa", true},
             {"Delivery", &f.comandaDelivery, "comandaDelivery", false},
             {"Retirada", &f.comandaRetirada, "comandaRetirada", false}});
    QLabel* cancels = caption(QStringLiteral("Imprimir cancelamentos de"), tab);
    QFont smallBold = cancels->font();
    smallBold.setBold(true);
    smallBold.setPixelSize(12);
    cancels->setFont(smallBold);
    column->addWidget(cancels);
    addRows({{"Caixa", &f.receiveCancelamentoCaixa, "cancelamentoCaixa", false},
             {"Mesa", &f.receiveCancelamentoMesa, "cancelamentoMesa", true},
             {"Delivery", &f.receiveCancelamentoDelivery, "cancelamentoDelivery", false},
             {"Retirada", &f.receiveCancelamentoRetirada, "cancelamentoRetirada", false}});
    column->addWidget(switchRow(
        QStringLiteral("Beep ao imprimir"),
        QStringLiteral("Toca um som curto a cada impressão enviada com sucesso para este ponto."),
        &f.beepOnPrint, "beepOnPrint", tab));
}

void PrintPointFormScreen::chooseType(PrinterConnectionType type) {
    markDirty();
    _type = type;
    refreshTypeDependent();
    if (type != PrinterConnectionType::wifi && _deps.printer.printers)
        runDetached(_deps.printer.printers->scanDevices(type),
                    QStringLiteral("busca do ponto de impressão"));
}

void PrintPointFormScreen::refreshTypeDependent() {
    for (QPushButton* tile : _typeTiles)
        markTileSelected(tile,
                         tile->property("connectionType").toString() == connectionTypeName(_type));
    const bool wifi = _type == PrinterConnectionType::wifi;
    _portBox->setVisible(wifi);
    _pickerHolder->setVisible(!wifi);
    if (wifi) {
        _addressLabel->setText(QStringLiteral("Endereço IP"));
        _address->setPlaceholderText(QStringLiteral("192.168.1.100"));
        _address->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    } else if (_type == PrinterConnectionType::bluetooth) {
        _addressLabel->setText(QStringLiteral("Endereço MAC"));
        _address->setPlaceholderText(QStringLiteral("ex: AA:BB:CC:DD:EE:FF"));
        _address->setInputMethodHints(Qt::ImhNone);
    } else {
        _addressLabel->setText(QStringLiteral("Endereço / ID"));
        _address->setPlaceholderText(QStringLiteral("vendorId:productId ou nome"));
        _address->setInputMethodHints(Qt::ImhNone);
    }
    refreshPicker();
}

void PrintPointFormScreen::refreshPicker() {
    if (!_pickerHolder || _type == PrinterConnectionType::wifi) return;
    PrinterPickerInputs inputs =
        devicePickerInputs(_type, _address->text(), _lists, _deps.printer.printers, _listsLoading);
    QPointer<PrintPointFormScreen> self(this);
    inputs.onRefresh = [self] {
        if (!self) return;
        if (self->_deps.printer.printers)
            runDetached(self->_deps.printer.printers->scanDevices(self->_type),
                        QStringLiteral("busca do ponto de impressão"));
        self->fetchWindowsPrinters();
    };
    inputs.onChoice = [self](const PrinterPickerEntry& entry) {
        if (self) self->choose(entry);
    };
    QLayout* layout = _pickerHolder->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(new PrinterPickerField(std::move(inputs), _pickerHolder));
}

void PrintPointFormScreen::fetchWindowsPrinters() {
    _listsLoading = true;
    refreshPicker();
    PrinterDeviceLists lists =
        _deps.printer.readDeviceLists ? _deps.printer.readDeviceLists() : PrinterDeviceLists{};
    _lists = std::move(lists);
    _listsLoading = false;
    refreshPicker();
}

void PrintPointFormScreen::choose(const PrinterPickerEntry& entry) {
    markDirty();
    _address->setText(entry.value);
    if (_name->text().trimmed().isEmpty()) _name->setText(entry.label);
}
