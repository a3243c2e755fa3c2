/*
 * Builds the printer tab of the print point form: the device section, the switches for what the
 * point receives, and a button leading to the items tab. The device section reports its edits
 * through a signal, whereas each switch writes straight into a field of _flags through a pointer.
 * Both ways mark the form dirty. Since a switch reads its field only when it is made, _flags and
 * _tablesInUse must hold their final values before the tab is built.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/printer/screens/print_point_form_screen.h"
#include "features/printer/screens/printer_device_section.h"
#include "common/widgets/toggle_switch.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// A page is wide: the port stands beside the address.
PrinterDeviceSectionLook pointDeviceLook() {
    PrinterDeviceSectionLook look;
    look.typeCaption = QStringLiteral("Tipo de conexão");
    look.nameCaption = QStringLiteral("Nome do ponto (ex: Cozinha, Bar)");
    look.namePlaceholder = QStringLiteral("ex: Cozinha");
    look.portCaption = QStringLiteral("Porta");
    look.paperCaption = QStringLiteral("Tamanho do papel");
    // The wording follows the connection type: wifi asks for an IP address and bluetooth for a MAC
    // address, each with a matching sample. Any other type falls through to the last pair, so a
    // new type gets that general text until it has a branch of its own.
    look.addressTexts = [](PrinterConnectionType type) -> PrinterDeviceSectionLook::AddressTexts {
        if (type == PrinterConnectionType::wifi)
            return {QStringLiteral("Endereço IP"), QStringLiteral("192.168.1.100")};
        if (type == PrinterConnectionType::bluetooth)
            return {QStringLiteral("Endereço MAC"), QStringLiteral("ex: AA:BB:CC:DD:EE:FF")};
        return {QStringLiteral("Endereço / ID"), QStringLiteral("vendorId:productId ou nome")};
    };
    look.nameObjectName = QStringLiteral("printPointNameField");
    look.objectPrefix = QStringLiteral("printPoint");
    look.typeIconSize = 22;
    look.portBesideAddress = true;
    look.scanTaskName = QStringLiteral("busca do ponto de impressão");
    return look;
}

}  // namespace

// Word wrap lets a long text, such as the explanation of the beep switch, break into lines instead
// of forcing the tab wider.
QLabel* PrintPointFormScreen::caption(const QString& text, QWidget* parent, const char* role) {
    auto* l = new QLabel(text, parent);
    l->setProperty("themeRole", QLatin1String(role));
    l->setWordWrap(true);
    return l;
}

// The tab sits in a scroll area so that a low window can still reach the last switch. The scroll
// area is returned without a parent, and the caller has to place it in one.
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
    // An empty optional stands for a new point; when editing, the section starts from the printer
    // data of that point.
    const std::optional<SavedPrinter> edited =
        _editing ? std::optional<SavedPrinter>(_editing->toSavedPrinter()) : std::nullopt;
    _device = new PrinterDeviceSection(_deps.printer, pointDeviceLook(), edited, tab);
    connect(_device, &PrinterDeviceSection::edited, this, [this] { markDirty(); });
    column->addWidget(_device);
    buildSwitches(column, tab);
    auto* next = new QPushButton(QStringLiteral("Próximo: selecionar itens"), tab);
    next->setObjectName(QStringLiteral("printPointNext"));
    next->setProperty("themeRole", QStringLiteral("outlinedButton"));
    next->setCursor(Qt::PointingHandCursor);
    next->setMinimumHeight(44);
    // The button draws its own text, and the arrow is a separate label because it needs the icon
    // font. The stretch in the layout pushes it to the right edge, and clicks pass through it to
    // the button.
    auto* arrow = new QLabel(MaterialIcons::arrowForward, next);
    arrow->setFont(AppFonts::iconFont(18));
    arrow->setProperty("themeRole", QStringLiteral("accentIcon"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* arrowRow = new QHBoxLayout(next);
    arrowRow->addStretch(1);
    arrowRow->addWidget(arrow);
    // Only changes the tab: nothing is checked or saved on the way.
    connect(next, &QPushButton::clicked, this, [this] { showTab(Tab::items); });
    column->addWidget(next);
    column->addStretch(1);
    return scroll;
}

// Makes one labelled switch bound to a bool. The pointer must not be null and must outlive the
// row, because the handler keeps it and writes through it on each toggle; the callers here pass
// fields of _flags, a member of the form. The binding runs one way: a later change of the bool
// from elsewhere does not move the switch. The name goes to the switch, and the row gets it with a
// suffix, as in "comandaMesa" and "comandaMesaRow".
QWidget* PrintPointFormScreen::switchRow(const QString& title, const QString& subtitle, bool* value,
                                         const char* name, QWidget* tab) {
    auto* row = new QWidget(tab);
    row->setObjectName(QLatin1String(name) + QStringLiteral("Row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(caption(title, row, "bodyText"));
    // Rows without a subtitle get no second label, which would otherwise take up height and
    // spacing.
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

// Adds two groups of switches, orders and cancellations, and then the beep switch. Whether tables
// are in use is looked at once, here: with them there are 4 + 4 + 1 = 9 switches, without them 3 +
// 3 + 1 = 7.
void PrintPointFormScreen::buildSwitches(QVBoxLayout* column, QWidget* tab) {
    QLabel* comandas = caption(QStringLiteral("Recebe comanda de"), tab, "primaryText");
    QFont bold = comandas->font();
    bold.setBold(true);
    comandas->setFont(bold);
    column->addWidget(comandas);
    // This has to be a reference: the switches keep the addresses of these fields, and those of a
    // local copy would dangle once the method returns.
    PrintPointModel& f = _flags;
    // Describes one switch: the visible title, the field it writes, its object name, and whether
    // it appears only when tables are in use.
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
    // The titles repeat those of the first group, so the object names and the fields are what tell
    // the two groups apart.
    addRows({{"Caixa", &f.receiveCancelamentoCaixa, "cancelamentoCaixa", false},
             {"Mesa", &f.receiveCancelamentoMesa, "cancelamentoMesa", true},
             {"Delivery", &f.receiveCancelamentoDelivery, "cancelamentoDelivery", false},
             {"Retirada", &f.receiveCancelamentoRetirada, "cancelamentoRetirada", false}});
    // Built outside addRows because it has a subtitle, which the rows made there never carry.
    column->addWidget(switchRow(
        QStringLiteral("Beep ao imprimir"),
        QStringLiteral("Toca um som curto a cada impressão enviada com sucesso para este ponto."),
        &f.beepOnPrint, "beepOnPrint", tab));
}
