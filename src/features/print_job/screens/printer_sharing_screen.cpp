/*
 * Lists the print bridges of this PC as cards and lets the user add, edit, toggle and remove them.
 * The bridge service holds the configurations and running state; the screen only reads them, and
 * rebuild() discards the column and draws it again from the service. User actions start detached
 * tasks on the service or open a form or question, and their outcome reaches the screen through a
 * later rebuild. The bridge may be null, in which case the empty state is shown, and the builders
 * for addresses and cards rely on rebuild() never calling them then.
 */
#include "features/print_job/screens/printer_sharing_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/toggle_switch.h"
#include "features/print_job/controllers/print_bridge_service.h"
#include "features/print_job/screens/bridge_form_sheet.h"
#include "features/printer/widgets/printer_question_dialog.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

const QString bridgeRunningGreen = QStringLiteral("#43A047");
const QString bridgeErrorRed = QStringLiteral("#E53935");

// A null role leaves themeRole unset, for callers such as sharingTag that colour the label with
// their own style sheet.
QLabel* sharingText(const QString& text, QWidget* parent, const char* name, int px,
                    const char* role = "bodyText") {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPixelSize(px);
    l->setFont(f);
    if (role) l->setProperty("themeRole", QLatin1String(role));
    return l;
}

QLabel* sharingTag(const QString& text, const QString& color, QWidget* parent, const char* name) {
    QLabel* l = sharingText(text, parent, name, 11, nullptr);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // The background is the text colour at 12% opacity, an alpha of about 31 out of 255. HexArgb
    // puts that alpha before the colour digits, the order Qt style sheets read in an eight-digit
    // colour.
    QColor tint(color);
    tint.setAlphaF(0.12F);
    l->setStyleSheet(QStringLiteral("color: %1; background-color: %2; border-radius: 6px; "
                                    "padding: 1px 6px;")
                         .arg(color, tint.name(QColor::HexArgb)));
    return l;
}

QLabel* sharingGlyph(const QString& icon, int size, QWidget* parent, const char* role = nullptr) {
    auto* l = new QLabel(icon, parent);
    l->setFont(AppFonts::iconFont(size));
    // Mouse events pass through the glyph, so a click on an icon inside a button still reaches the
    // button.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (role) l->setProperty("themeRole", QLatin1String(role));
    return l;
}

}  // namespace

// Order matters here: _column and _add must exist before rebuild() and resizeEvent() use them. The
// first rebuild() draws what the service already holds, without waiting for the load started at
// the end.
PrinterSharingScreen::PrinterSharingScreen(PrinterSharingDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("printerSharingScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBarWidget(QStringLiteral("Compartilhamento de Impressora"), true,
                                             {}, nullptr, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("printerSharingBody"));
    _column = new QVBoxLayout(body);
    // The bottom margin keeps the last card clear of the floating button: 56 px of button plus its
    // 20 px offset take 76, leaving 14 of the 90.
    _column->setContentsMargins(16, 16, 16, 90);
    _column->setSpacing(12);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // The button belongs to the screen but to no layout, so it can float over the scroll area;
    // resizeEvent() places it.
    _add = new QPushButton(MaterialIcons::add, this);
    _add->setObjectName(QStringLiteral("bridgeAddButton"));
    _add->setProperty("themeRole", QStringLiteral("fabButton"));
    _add->setFont(AppFonts::iconFont(26));
    _add->setFixedSize(56, 56);
    _add->setCursor(Qt::PointingHandCursor);
    connect(_add, &QPushButton::clicked, this,
            [this] { runDetached(openForm(_deps, std::nullopt), QStringLiteral("novo bridge")); });
    // The follower is set up before loadConfig() starts, so that changes made by the load can
    // already lead to a rebuild.
    new ControllerFollower(this, {_deps.bridge}, [this] { rebuild(); });
    rebuild();
    // The stored configurations are read at each opening.
    if (_deps.bridge) runDetached(_deps.bridge->loadConfig(), QStringLiteral("bridges salvos"));
}

PrinterSharingScreen::~PrinterSharingScreen() = default;

// An empty config opens the form for a new bridge, a filled one for editing. Both parameters are
// taken by value, so they live in the coroutine frame while the sheet is open, whatever rebuild()
// does to the card that was clicked.
QCoro::Task<> PrinterSharingScreen::openForm(PrinterSharingDeps deps,
                                             std::optional<BridgeConfig> config) {
    ViewFactory factory = [deps, config] { return new BridgeFormSheet(deps, config); };
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    co_await std::move(shown);
}

// Uses no screen state: the configuration is a copy and the service is passed in, so a rebuild
// while the question is open does not affect it. The port is only what the user reads; removal
// goes by id.
QCoro::Task<> PrinterSharingScreen::confirmDelete(BridgeConfig config, PrintBridgeService* bridge) {
    PrinterQuestionDialog::Options question{.objectName = "bridgeDeleteDialog",
                                            .title = QStringLiteral("Remover bridge"),
                                            .body = QStringLiteral("Remover o bridge da porta ") +
                                                    QString::number(config.port) + QLatin1Char('?'),
                                            .cancelText = QStringLiteral("Cancelar"),
                                            .confirmText = QStringLiteral("Remover"),
                                            .destructive = true};
    QCoro::Task<bool> asked = PrinterQuestionDialog::ask(std::move(question));
    const bool yes = co_await std::move(asked);
    // Deletion runs as its own detached task, so this coroutine ends without waiting for it.
    if (yes && bridge)
        runDetached(bridge->deleteConfig(config.id), QStringLiteral("remover bridge"));
}

// The C locale keeps the digits and layout the same whatever the system language. The time is
// converted to local first: 17:05:09 UTC at UTC-3 gives 14:05:09.
QString PrinterSharingScreen::formatTime(const QDateTime& time) {
    return QLocale::c().toString(time.toLocalTime().time(), QStringLiteral("HH:mm:ss"));
}

void PrinterSharingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the button 20 px from the right and bottom edges: in an 800 by 600 screen, the 56 px
    // button lands at 724, 524. raise() then keeps it above the scroll area, its sibling.
    _add->move(width() - _add->width() - 20, height() - _add->height() - 20);
    _add->raise();
}

// Widgets of the previous pass are not reused, so nothing else should hold on to a card or row
// between calls.
void PrinterSharingScreen::rebuild() {
    clearLayout(_column);
    const QList<BridgeConfig> configs =
        _deps.bridge ? _deps.bridge->configs() : QList<BridgeConfig>{};
    // A missing service gives an empty list and so also returns here. Past this point the bridge
    // is known to be non-null, which is why the lines below and the builders use it unchecked.
    if (configs.isEmpty()) {
        _column->addStretch(1);
        _column->addWidget(emptyState(), 0, Qt::AlignHCenter);
        _column->addStretch(1);
        return;
    }
    if (!_deps.bridge->localIps().isEmpty()) _column->addWidget(addressRow());
    _column->addWidget(localOnlyNote());
    for (const BridgeConfig& config : configs) _column->addWidget(card(config));
    // The stretch takes the spare height, so a few cards stay at the top instead of spreading out.
    _column->addStretch(1);
}

QWidget* PrinterSharingScreen::emptyState() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("bridgeEmptyState"));
    // Caps the width so the hint and the note wrap into a readable block, which rebuild() centres
    // between two stretches.
    box->setMaximumWidth(520);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(10);
    QLabel* icon = sharingGlyph(MaterialIcons::cast, 72, box, "disabledText");
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* title =
        sharingText(QStringLiteral("Nenhum bridge configurado"), box, "bridgeEmptyTitle", 17);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* hint =
        sharingText(QStringLiteral("Toque em + para adicionar uma porta TCP e as impressoras "
                                   "que vão receber as impressões."),
                    box, "bridgeEmptyHint", 14, "hint");
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addWidget(localOnlyNote());
    return box;
}

// Used both in the empty state and above the cards. The address ranges are fixed text, not read
// from the service, so they must be updated by hand if the rule applied there changes.
QWidget* PrinterSharingScreen::localOnlyNote() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("bridgeLocalOnlyNote"));
    box->setProperty("themeRole", QStringLiteral("tintedBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(sharingGlyph(MaterialIcons::lock, 18, box, "accentIcon"), 0, Qt::AlignTop);
    QLabel* text =
        sharingText(QStringLiteral("O bridge só atende a rede local: aceita impressões de "
                                   "computadores da mesma rede (10.x, 172.16 a 172.31, "
                                   "192.168.x e 169.254.x) e recusa conexões de fora dela."),
                    box, "bridgeLocalOnlyText", 12);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return box;
}

// Called only when there is at least one configuration and one local address, so the bridge is not
// checked for null, here or in the refresh handler.
QWidget* PrinterSharingScreen::addressRow() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("bridgeIpChips"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(
        sharingText(QStringLiteral("IPs deste PC:"), box, "bridgeIpCaption", 13, "hint"));
    for (const QString& ip : _deps.bridge->localIps()) {
        auto* chip = new QPushButton(box);
        chip->setObjectName(QStringLiteral("bridgeIpChip"));
        chip->setProperty("ip", ip);
        chip->setProperty("themeRole", QStringLiteral("filterChip"));
        chip->setCursor(Qt::PointingHandCursor);
        auto* inner = new QHBoxLayout(chip);
        inner->setContentsMargins(10, 2, 10, 2);
        inner->setSpacing(4);
        QLabel* text = sharingText(ip, chip, "bridgeIpText", 13, "primaryText");
        // The label covers part of the chip; without this it would be the widget under the cursor
        // instead of the button.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(text);
        inner->addWidget(sharingGlyph(MaterialIcons::contentCopy, 14, chip, "primaryText"));
        // QPushButton works out its size hint from its own text and icon, both empty here, and not
        // from a layout placed inside it. The minimum size therefore has to come from the layout,
        // or the chip could be too small for its contents.
        chip->setMinimumSize(inner->sizeHint());
        // The address is captured by value, since the loop's reference is gone by the time of a
        // click.
        connect(chip, &QPushButton::clicked, this, [ip] {
            if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(ip);
            AppSnackbarRequest options;
            options.durationMs = 2000;
            showAppSnackbar(QStringLiteral("Copiado"), ip + QStringLiteral(" copiado."), options);
        });
        row->addWidget(chip);
    }
    auto* again = new QPushButton(QStringLiteral("Atualizar"), box);
    again->setObjectName(QStringLiteral("bridgeIpRefresh"));
    again->setProperty("themeRole", QStringLiteral("textButton"));
    again->setCursor(Qt::PointingHandCursor);
    // The service must refresh its list first, because rebuild() draws whatever localIps() returns
    // at that moment.
    connect(again, &QPushButton::clicked, this, [this] {
        _deps.bridge->refreshLocalIps();
        rebuild();
    });
    row->addWidget(again);
    row->addStretch(1);
    return box;
}

// Running and enabled are separate facts: running is asked of the service by port, enabled comes
// from the stored configuration. An enabled bridge whose port is not running therefore shows
// neither tag. The whole card is a snapshot, and a change in either appears only at the next
// rebuild.
QWidget* PrinterSharingScreen::card(const BridgeConfig& config) {
    PrintBridgeService* bridge = _deps.bridge;
    const bool running = bridge->isPortRunning(config.port);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("bridgeCard"));
    card->setProperty("configId", config.id);
    card->setProperty("running", running);
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The border says at a glance which shares are serving.
    card->setStyleSheet(
        QStringLiteral("QWidget#bridgeCard { border-radius: 10px; border: %1px solid %2; }")
            .arg(running ? 2 : 1)
            .arg(running ? bridgeRunningGreen : QStringLiteral("rgba(158, 158, 158, 0.45)")));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 6);
    column->setSpacing(8);
    auto* upper = new QHBoxLayout;
    upper->setSpacing(12);
    // A running icon gets no theme role, because its green is set by the style sheet below.
    QLabel* icon = sharingGlyph(running ? MaterialIcons::castConnected : MaterialIcons::cast, 26,
                                card, running ? nullptr : "accentIcon");
    icon->setObjectName(QStringLiteral("bridgeCardIcon"));
    if (running) icon->setStyleSheet(QStringLiteral("color: %1;").arg(bridgeRunningGreen));
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    upper->addWidget(icon, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* tags = new QHBoxLayout;
    tags->setSpacing(6);
    QLabel* port = sharingText(QStringLiteral("Porta ") + QString::number(config.port), card,
                               "bridgePortBadge", 12, "accentBadge");
    port->setContentsMargins(6, 1, 6, 1);
    tags->addWidget(port);
    if (running)
        tags->addWidget(
            sharingTag(QStringLiteral("ATIVO"), bridgeRunningGreen, card, "bridgeActive"));
    if (!config.enabled)
        tags->addWidget(sharingTag(QStringLiteral("DESABILITADO"), QStringLiteral("#9E9E9E"), card,
                                   "bridgeDisabled"));
    tags->addStretch(1);
    lines->addLayout(tags);
    const QString targets = config.printerNames.isEmpty()
                                ? QStringLiteral("Sem impressoras")
                                : config.printerNames.join(QStringLiteral(" · "));
    QLabel* printers = sharingText(targets, card, "bridgePrinters", 13, "hint");
    printers->setWordWrap(true);
    // Leaves room for two wrapped lines plus 2 px: with a line spacing of 17 the limit is 36, and
    // text beyond that is cut off.
    printers->setMaximumHeight(printers->fontMetrics().lineSpacing() * 2 + 2);
    lines->addWidget(printers);
    upper->addLayout(lines, 1);
    auto* toggle = new ToggleSwitch(config.enabled, card);
    toggle->setObjectName(QStringLiteral("bridgeEnabled"));
    // Only the id is captured, and the handler changes nothing in the card itself; the service
    // does the toggling.
    connect(toggle, &ToggleSwitch::clicked, this, [bridge, id = config.id] {
        runDetached(bridge->toggleConfig(id), QStringLiteral("ligar bridge"));
    });
    upper->addWidget(toggle, 0, Qt::AlignTop);
    column->addLayout(upper);
    // A null result means there is nothing to report, and the card then goes straight to the
    // divider.
    if (QWidget* counters = cardCounters(config, card)) column->addWidget(counters);
    auto* divider = new QFrame(card);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    auto* bar = new QHBoxLayout;
    auto* edit = new QPushButton(QStringLiteral("Editar"), card);
    edit->setObjectName(QStringLiteral("bridgeEdit"));
    edit->setProperty("themeRole", QStringLiteral("textButton"));
    auto* remove = new QPushButton(QStringLiteral("Remover"), card);
    remove->setObjectName(QStringLiteral("bridgeRemove"));
    remove->setProperty("themeRole", QStringLiteral("destructiveTextButton"));
    for (QPushButton* b : {edit, remove}) {
        b->setCursor(Qt::PointingHandCursor);
        bar->addWidget(b, 1);
    }
    // The configuration is copied into both handlers below, because the reference points into a
    // list local to rebuild() that is gone before a click can happen.
    connect(edit, &QPushButton::clicked, this, [this, config] {
        runDetached(openForm(_deps, config), QStringLiteral("editar bridge"));
    });
    connect(remove, &QPushButton::clicked, this, [bridge, config] {
        runDetached(confirmDelete(config, bridge), QStringLiteral("remover bridge"));
    });
    column->addLayout(bar);
    return card;
}

// Returns null when there are neither jobs nor an error to show, so the card gets no empty gap. A
// recorded error counts only while the port is not running: no jobs plus an error on a running
// port gives null, while 3 jobs plus an error on a stopped port gives both lines.
QWidget* PrinterSharingScreen::cardCounters(const BridgeConfig& config, QWidget* card) {
    const PrintBridgeService* bridge = _deps.bridge;
    const int jobs = bridge->jobCount(config.port);
    const bool running = bridge->isPortRunning(config.port);
    const std::optional<QString> error = bridge->lastError(config.port);
    const bool showError = error && !running;
    if (jobs <= 0 && !showError) return nullptr;
    auto* box = new QWidget(card);
    box->setObjectName(QStringLiteral("bridgeCounters"));
    auto* column = new QVBoxLayout(box);
    // The left margin lines the text up with the card's text column: 44 px of icon plus 12 of
    // spacing make 56.
    column->setContentsMargins(56, 0, 0, 0);
    column->setSpacing(2);
    if (jobs > 0) {
        QString text = QStringLiteral("Jobs recebidos: ") + QString::number(jobs);
        // The time is added only when the service has one, giving for example "Jobs recebidos: 3
        // (último 14:05:09)"; otherwise the count stands alone.
        if (const std::optional<QDateTime> last = bridge->lastJobAt(config.port))
            text += QStringLiteral(" (último ") + formatTime(*last) + QLatin1Char(')');
        column->addWidget(sharingText(text, box, "bridgeJobCount", 12));
    }
    if (showError) {
        QLabel* line =
            sharingText(QStringLiteral("Erro: ") + *error, box, "bridgeError", 12, nullptr);
        line->setStyleSheet(QStringLiteral("color: %1;").arg(bridgeErrorRed));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    return box;
}
