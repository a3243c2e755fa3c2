/*
 * Builds the page of automatic-print switches from one table and edits a local copy of the
 * settings. The constructor reads that copy from the printer controller, then buildList makes a
 * toggle for each row shown, tied to its field by a member pointer. A toggle writes to the copy
 * and enables the save button; the controller receives nothing until save hands over the whole
 * copy. The copy has to be read before buildList runs, because the toggles take their starting
 * positions from it.
 */
#include "features/printer/screens/comprovantes_settings_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "features/printer/controllers/printer_controller.h"
#include "common/widgets/toggle_switch.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// One switch as data: the section it is grouped under, its two texts, the settings field it edits
// and the object name of its toggle.
struct SwitchRow {
    const char* section;
    const char* title;
    const char* subtitle;
    // A pointer to a member names the field without tying it to one settings object, so a single
    // handler in buildList can serve all the rows.
    bool PrintAutomationSettings::*value;
    // Read as Latin-1 when it becomes the object name, so it should stay plain ASCII, unlike the
    // section, title and subtitle, which are read as UTF-8.
    const char* key;
};

// Rows of one section must stay next to each other: buildList opens a new heading and card
// whenever the section differs from the row before. A "Caixa" row placed after the "Mesa" ones
// would start a second "Caixa" card. A further switch needs only a row here and a bool in
// PrintAutomationSettings.
const SwitchRow switchRows[] = {
    {"Caixa", "Comanda", "Envia a comanda pros Pontos de Impressão ao lançar a venda no Caixa/PDV.",
     &PrintAutomationSettings::onComandaCaixa, "on_comanda_caixa"},
    {"Caixa", "Comprovante",
     "Imprime o comprovante de pagamento assim que a venda do Caixa é confirmada.",
     &PrintAutomationSettings::onComprovanteCaixa, "on_comprovante_caixa"},
    {"Caixa", "Cancelamento", "Avisos de venda do Caixa cancelada.",
     &PrintAutomationSettings::onCancelamentoCaixa, "on_cancelamento_caixa"},
    {"Caixa", "Fechamento de caixa", "Imprime o resumo do turno ao fechar o caixa.",
     &PrintAutomationSettings::onFechamentoCaixa, "on_fechamento_caixa"},
    {"Caixa", "Abertura de caixa", "Imprime o fundo inicial ao abrir o caixa.",
     &PrintAutomationSettings::onAberturaCaixa, "on_abertura_caixa"},
    {"Caixa", "Movimento de caixa", "Imprime o comprovante ao registrar sangria ou suprimento.",
     &PrintAutomationSettings::onMovimentoCaixa, "on_movimento_caixa"},
    {"Mesa", "Comanda",
     "Envia a comanda pros Pontos de Impressão ao lançar/adicionar itens no pedido de mesa.",
     &PrintAutomationSettings::onComandaMesa, "on_comanda_mesa"},
    {"Mesa", "Conferência (pedir conta)",
     "Imprime a conta da mesa ao clicar em \"Receber conta\", antes do pagamento ser "
     "confirmado.",
     &PrintAutomationSettings::onConferenciaMesa, "on_conferencia_mesa"},
    {"Mesa", "Comprovante", "Imprime o comprovante assim que o pagamento da mesa é confirmado.",
     &PrintAutomationSettings::onComprovanteMesa, "on_comprovante_mesa"},
    {"Mesa", "Cancelamento", "Avisos de item/pedido de mesa cancelado.",
     &PrintAutomationSettings::onCancelamentoMesa, "on_cancelamento_mesa"},
    {"Delivery", "Comanda",
     "Envia a comanda pros Pontos de Impressão ao aceitar um pedido de delivery.",
     &PrintAutomationSettings::onComandaDelivery, "on_comanda_delivery"},
    {"Delivery", "Comprovante",
     "Imprime o comprovante assim que o pagamento do delivery é confirmado.",
     &PrintAutomationSettings::onComprovanteDelivery, "on_comprovante_delivery"},
    {"Delivery", "Cancelamento", "Avisos de pedido de delivery cancelado.",
     &PrintAutomationSettings::onCancelamentoDelivery, "on_cancelamento_delivery"},
    {"Retirada", "Comanda",
     "Envia a comanda pros Pontos de Impressão ao aceitar um pedido de retirada.",
     &PrintAutomationSettings::onComandaRetirada, "on_comanda_retirada"},
    {"Retirada", "Comprovante",
     "Imprime o comprovante assim que o pagamento da retirada é confirmado.",
     &PrintAutomationSettings::onComprovanteRetirada, "on_comprovante_retirada"},
    {"Retirada", "Cancelamento", "Avisos de pedido de retirada cancelado.",
     &PrintAutomationSettings::onCancelamentoRetirada, "on_cancelamento_retirada"},
    {"Geral", "Documento fiscal / NFC-e",
     "Imprime a nota fiscal assim que a venda é finalizada — vale pra qualquer origem.",
     &PrintAutomationSettings::onFinalizeFiscal, "on_finalize_fiscal"},
};

// The role becomes a property on the label and the size is in pixels. Word wrap lets the long
// subtitles grow downwards instead of widening the page.
QLabel* switchText(const QString& words, const char* role, int pixelSize, bool bold,
                   QWidget* parent) {
    auto* l = new QLabel(words, parent);
    l->setProperty("themeRole", QLatin1String(role));
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

}  // namespace

ComprovantesSettingsScreen::ComprovantesSettingsScreen(PrinterScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("comprovantesSettingsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    // Without a controller the copy keeps its default values and the page is still built.
    if (_deps.printers) _values = _deps.printers->automationSettings();
    _save = new QPushButton(MaterialIcons::save + QStringLiteral("  Salvar"));
    _save->setObjectName(QStringLiteral("comprovantesSave"));
    _save->setProperty("themeRole", QStringLiteral("textButton"));
    _save->setCursor(Qt::PointingHandCursor);
    // Stays off until a toggle changes; save turns it off again.
    _save->setEnabled(false);
    connect(_save, &QPushButton::clicked, this, [this] { save(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new CustomAppBarWidget(QStringLiteral("Comprovantes"), true, {}, _save, this));
    auto* scroll = new QScrollArea(this);
    // The list follows the width of the viewport, so its texts wrap again on a resize instead of
    // running past the edge.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the list, which is why buildList creates it without a
    // parent.
    scroll->setWidget(buildList());
    column->addWidget(scroll, 1);
}

ComprovantesSettingsScreen::~ComprovantesSettingsScreen() = default;

QWidget* ComprovantesSettingsScreen::buildList() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("comprovantesList"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(8);
    column->addWidget(
        switchText(QStringLiteral("Impressão automática"), "primaryText", 18, true, body));
    column->addWidget(switchText(
        QStringLiteral(
            "Interruptores gerais, agrupados por origem do pedido — cada um liga/desliga "
            "um tipo de documento. Uma impressão só sai de verdade se, além disso, a "
            "impressora/ponto usado também estiver marcado pra receber aquele tipo "
            "(configurável em \"Impressoras\" e \"Pontos de Impressão\")."),
        "hint", 12, false, body));
    // A missing callback counts as no tables. The answer is taken once, while the list is built,
    // so a later change shows only when the screen is opened again.
    const bool tables = _deps.tablesInUse && _deps.tablesInUse();
    QString section;
    // Set by the first row shown: the section starts empty, so that row always takes the heading
    // branch before the divider branch can use the card.
    QVBoxLayout* card = nullptr;
    for (const SwitchRow& row : switchRows) {
        const QString name = QString::fromUtf8(row.section);
        // Hidden table switches keep the values read on opening and are saved with the rest.
        if (name == QLatin1String("Mesa") && !tables) continue;
        // The first "Caixa" row makes the heading and the card, and the five after it each get a
        // divider above them in that card. If the table rows are skipped, the next section seen is
        // "Delivery", which opens its own card, and 13 of the 17 switches are shown.
        if (name != section) {
            section = name;
            QLabel* heading = switchText(name, "primaryText", 15, true, body);
            heading->setObjectName(QStringLiteral("comprovantesSection"));
            heading->setContentsMargins(0, 10, 0, 0);
            column->addWidget(heading);
            auto* frame = new QWidget(body);
            frame->setProperty("themeRole", QStringLiteral("card"));
            frame->setAttribute(Qt::WA_StyledBackground);
            card = new QVBoxLayout(frame);
            card->setContentsMargins(14, 6, 14, 6);
            card->setSpacing(0);
            column->addWidget(frame);
        } else {
            auto* divider = new QFrame(body);
            divider->setProperty("themeRole", QStringLiteral("divider"));
            divider->setFixedHeight(1);
            card->addWidget(divider);
        }
        auto* line = new QWidget(body);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 8, 0, 8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(switchText(QString::fromUtf8(row.title), "bodyText", 14, true, line));
        texts->addWidget(switchText(QString::fromUtf8(row.subtitle), "hint", 12, false, line));
        layout->addLayout(texts, 1);
        // The starting position is given to the constructor, before the signal is connected, so
        // showing the stored values does not count as a change.
        auto* toggle = new ToggleSwitch(_values.*row.value, line);
        toggle->setObjectName(QLatin1String(row.key));
        // The member pointer is copied into the handler, so each toggle keeps its own field after
        // the loop has moved on.
        connect(toggle, &ToggleSwitch::toggled, this, [this, member = row.value](bool on) {
            _values.*member = on;
            // Tells that something was touched, not that the values differ: switching a toggle on
            // and back off leaves this true and the button enabled.
            _changed = true;
            _save->setEnabled(true);
        });
        layout->addWidget(toggle);
        card->addWidget(line);
    }
    // The stretch takes up spare height, which keeps the cards together at the top of a tall
    // window.
    column->addStretch(1);
    return body;
}

void ComprovantesSettingsScreen::save() {
    if (_deps.printers)
        runDetached(_deps.printers->updateAutomationSettings(_values),
                    QStringLiteral("print automation save"));
    // Both marks go back to the state of a fresh page; the next toggle sets them again.
    _changed = false;
    _save->setEnabled(false);
    AppSnackbarRequest look;
    look.backgroundColor = QColor(0xFF43A047);
    look.colorText = QColor(Qt::white);
    showAppSnackbar(QStringLiteral("Salvo"),
                    QStringLiteral("Configurações de comprovantes atualizadas."), look);
}
