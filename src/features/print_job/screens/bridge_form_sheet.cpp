/*
 * Builds the form for one bridge and keeps its edits in memory until they are saved. The
 * constructor lays out the fields and starts a device load, which fills the option list and
 * redraws the printer cards. A click on a card changes the chosen targets, marks the form dirty
 * and redraws from that state. Saving checks the port and the choice, passes the configuration to
 * the bridge service and closes the view; leaving by other ways goes through one coroutine that
 * asks first when the form is dirty.
 */
#include "features/print_job/screens/bridge_form_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirm_discard_changes.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/line_edit_formatting.h"
#include "features/print_job/controllers/print_bridge_service.h"
#include "features/printer/widgets/connection_type_icon.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/character_filter_formatter.h"
#include "util/clock.h"

namespace {

QLabel* formText(const QString& value, QWidget* parent, const char* role, int px,
                 bool bold = false) {
    auto* l = new QLabel(value, parent);
    l->setProperty("themeRole", QLatin1String(role));
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

}  // namespace

BridgeFormSheet::BridgeFormSheet(PrinterSharingDeps deps, std::optional<BridgeConfig> config,
                                 QWidget* parent)
    : QFrame(parent), _deps(std::move(deps)), _editing(std::move(config)) {
    setObjectName(QStringLiteral("bridgeFormSheet"));
    setProperty("themeRole", QStringLiteral("bottomSheet"));
    setAttribute(Qt::WA_StyledBackground);
    // The stored targets must be in place before the load at the end of the constructor, which
    // builds its options with them.
    if (_editing) _chosen = _editing->printerNames;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 16);
    column->setSpacing(10);
    auto* handle = new QFrame(this);
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    QLabel* title =
        formText(_editing ? QStringLiteral("Editar bridge") : QStringLiteral("Novo bridge"), this,
                 "bodyText", 20, true);
    title->setObjectName(QStringLiteral("bridgeFormTitle"));
    column->addWidget(title);
    column->addWidget(formText(QStringLiteral("Porta TCP"), this, "hint", 13));
    _port =
        new QLineEdit(_editing ? QString::number(_editing->port) : QStringLiteral("9100"), this);
    _port->setObjectName(QStringLiteral("bridgePort"));
    _port->setPlaceholderText(QStringLiteral("9100"));
    _port->setInputMethodHints(Qt::ImhDigitsOnly);
    // The digits hint above just steers on-screen keyboards; the formatter is what holds typed
    // text to digits. The range is checked later, in save().
    LineEditFormatting::attach(_port,
                               {std::make_shared<CharacterFilterFormatter>(QStringLiteral("\\d"))});
    // textEdited reports the user's typing and not text set by code, so the prefilled port does
    // not count as a change.
    connect(_port, &QLineEdit::textEdited, this, [this] { markDirty(); });
    column->addWidget(_port);
    auto* printersHead = new QHBoxLayout;
    printersHead->addWidget(formText(QStringLiteral("Impressoras"), this, "hint", 13), 1);
    auto* again = new QPushButton(QStringLiteral("Atualizar"), this);
    again->setObjectName(QStringLiteral("bridgePrintersRefresh"));
    again->setProperty("themeRole", QStringLiteral("textButton"));
    again->setCursor(Qt::PointingHandCursor);
    connect(again, &QPushButton::clicked, this,
            [this] { runDetached(loadPrinters(), QStringLiteral("impressoras do bridge")); });
    printersHead->addWidget(again);
    column->addLayout(printersHead);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* area = new QWidget(scroll);
    area->setObjectName(QStringLiteral("bridgePrinterArea"));
    _printers = new QVBoxLayout(area);
    _printers->setContentsMargins(0, 0, 0, 0);
    _printers->setSpacing(8);
    scroll->setWidget(area);
    column->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("bridgeFormCancel"));
    cancel->setProperty("themeRole", QStringLiteral("outlinedButton"));
    auto* save =
        new QPushButton(_editing ? QStringLiteral("Salvar") : QStringLiteral("Adicionar"), this);
    save->setObjectName(QStringLiteral("bridgeFormSave"));
    save->setProperty("themeRole", QStringLiteral("primaryButton"));
    for (QPushButton* b : {cancel, save}) {
        b->setMinimumHeight(44);
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b, 1);
    }
    connect(cancel, &QPushButton::clicked, this, &BridgeFormSheet::requestDismiss);
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    column->addLayout(buttons);
    // This stays last: the coroutine runs at once up to its first wait and redraws the list, so
    // _printers must already exist.
    runDetached(loadPrinters(), QStringLiteral("impressoras do bridge"));
}

BridgeFormSheet::~BridgeFormSheet() = default;

// The sheet asks for 85% of its parent's height, so a parent of 1000 pixels gives 850. Without a
// parent it asks for 640.
QSize BridgeFormSheet::sizeHint() const {
    const QWidget* host = parentWidget();
    return {QFrame::sizeHint().width(), host ? int(host->height() * 0.85) : 640};
}

// Shows the spinner, waits for the device lists, then swaps the spinner for the cards. The
// constructor and the "Atualizar" button both start it, so two loads can overlap.
QCoro::Task<> BridgeFormSheet::loadPrinters() {
    // Each load remembers its own number. If load 1 is still waiting when a refresh starts load 2,
    // load 1 comes back to find 1 against 2 and leaves; _loading stays true until load 2 ends.
    const int run = ++_loadRun;
    _loading = true;
    rebuildPrinters();
    // The sheet can be destroyed during the wait, so self has to be tested before a member is
    // touched again, _loadRun included.
    QPointer<BridgeFormSheet> self(this);
    BridgeDeviceLists lists;
    // Without a reader the lists stay empty and the options are built from the chosen targets
    // alone.
    if (_deps.readDevices) lists = co_await _deps.readDevices();
    // A list ready after the sheet closed, or overtaken by a newer load, is dropped.
    if (!self || run != _loadRun) co_return;
    // _chosen is read after the wait, so the options reflect the ticks as they stand now and not
    // as they were when the load began.
    _options = BridgePrinterOptions::build(lists.usb, lists.queues, _chosen, _deps.labelForTarget);
    _loading = false;
    rebuildPrinters();
}

// Draws one of three states: loading, nothing found, or one card per option. Loading is tested
// first, so options left from an earlier load are not shown during a refresh.
void BridgeFormSheet::rebuildPrinters() {
    clearLayout(_printers);
    if (_loading) {
        auto* spin = new CircularProgressWidget(this);
        spin->setObjectName(QStringLiteral("bridgePrintersLoading"));
        spin->setFixedSize(28, 28);
        _printers->addWidget(spin, 0, Qt::AlignHCenter);
    } else if (_options.isEmpty()) {
        QLabel* none =
            formText(QStringLiteral("Nenhuma impressora encontrada."), this, "error", 13);
        none->setObjectName(QStringLiteral("bridgeNoPrinters"));
        _printers->addWidget(none);
    } else {
        for (const BridgePrinterOption& option : _options)
            _printers->addWidget(printerCard(option));
    }
    // The stretch takes the spare height and keeps the cards at the top.
    _printers->addStretch(1);
}

// The card is a button with a layout inside it, and its tick is drawn from _chosen. It holds no
// choice of its own, so a change of _chosen shows up after the next rebuildPrinters().
QWidget* BridgeFormSheet::printerCard(const BridgePrinterOption& option) {
    const bool ticked = _chosen.contains(option.target);
    auto* card = new QPushButton(this);
    card->setObjectName(QStringLiteral("bridgePrinterCard"));
    card->setProperty("target", option.target);
    card->setProperty("themeRole", QStringLiteral("segment"));
    card->setProperty("selected", false);
    card->setCursor(Qt::PointingHandCursor);
    // A ticked printer wears the accent border; the fill stays that of the sheet.
    if (ticked)
        card->setStyleSheet(
            QStringLiteral("QPushButton#bridgePrinterCard { border: 2px solid %1; }")
                .arg(palette().color(QPalette::Highlight).name()));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    const PrinterConnectionType type =
        option.usb ? PrinterConnectionType::usb : PrinterConnectionType::windows;
    auto* icon = new ConnectionTypeIcon(type, connectionTypeColor(type), 22, card);
    // The icon and the labels let the mouse through, so a click on them counts as a click on the
    // card.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    QLabel* name = formText(option.label, card, "bodyText", 14, true);
    name->setObjectName(QStringLiteral("bridgePrinterLabel"));
    QLabel* sub = formText(option.subtitle, card, "hint", 12);
    sub->setObjectName(QStringLiteral("bridgePrinterSubtitle"));
    for (QLabel* l : {name, sub}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(l);
    }
    row->addLayout(lines, 1);
    auto* box = new QCheckBox(card);
    box->setObjectName(QStringLiteral("bridgePrinterTick"));
    box->setProperty("themeRole", QStringLiteral("checkBox"));
    box->setChecked(ticked);
    // The box takes its own click, which does not reach the card, so one click toggles once.
    // clicked is not emitted by setChecked, so the initial tick above changes nothing. The target
    // is captured by value because a later load replaces _options.
    connect(box, &QCheckBox::clicked, this,
            [this, target = option.target] { toggleTarget(target); });
    row->addWidget(box);
    // A push button sizes itself by its own text and icon and ignores the layout inside, so
    // without this the rows would be cut off.
    card->setMinimumHeight(row->sizeHint().height());
    connect(card, &QPushButton::clicked, this,
            [this, target = option.target] { toggleTarget(target); });
    return card;
}

void BridgeFormSheet::toggleTarget(const QString& target) {
    markDirty();
    // removeOne tells whether the target was there; if not, it goes to the end. From A, B,
    // toggling A twice gives B and then B, A.
    if (!_chosen.removeOne(target)) _chosen.append(target);
    rebuildPrinters();
}

// A failed check shows its message and returns with the sheet open and the edits kept. The port is
// checked before the printers.
void BridgeFormSheet::save() {
    const std::optional<int> port = BridgePrinterOptions::parsePort(_port->text());
    if (!port) {
        showAppSnackbar(QStringLiteral("Erro"),
                        QStringLiteral("Porta inválida. Use um número entre 1 e 65535."));
        return;
    }
    if (_chosen.isEmpty()) {
        showAppSnackbar(QStringLiteral("Atenção"),
                        QStringLiteral("Selecione ao menos uma impressora."));
        return;
    }
    // An edited bridge keeps its id and its enabled state. A new one takes the current time in
    // milliseconds as its id and starts enabled.
    BridgeConfig config{
        .id = _editing ? _editing->id : QString::number(Clock::now().toMSecsSinceEpoch()),
        .port = *port,
        .printerNames = _chosen,
        .enabled = _editing ? _editing->enabled : true};
    if (_deps.bridge)
        runDetached(_deps.bridge->saveConfig(config), QStringLiteral("salvar bridge"));
    _dirty = false;
    // Read before the view is closed, since the sheet may not outlive that; the message below uses
    // just local values.
    const bool editing = _editing.has_value();
    Navigation::closeView(this);
    showAppSnackbar(QStringLiteral("Sucesso"),
                    (editing ? QStringLiteral("Bridge atualizado — porta ")
                             : QStringLiteral("Bridge adicionado — porta ")) +
                        QString::number(*port) + QLatin1Char('.'));
}

void BridgeFormSheet::requestDismiss() {
    runDetached(closeIfAllowed(), QStringLiteral("sair do bridge"));
}

QCoro::Task<> BridgeFormSheet::closeIfAllowed() {
    if (!_dirty) {
        Navigation::closeView(this);
        co_return;
    }
    // The sheet may be gone by the time the question is answered, so it is reached through self
    // afterwards.
    QPointer<BridgeFormSheet> self(this);
    const bool leave = co_await confirmDiscardChanges();
    if (self && leave) Navigation::closeView(self);
}

// Escape takes the same way out as "Cancelar", so unsaved edits are asked about here too.
void BridgeFormSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        requestDismiss();
        return;
    }
    QFrame::keyPressEvent(event);
}
