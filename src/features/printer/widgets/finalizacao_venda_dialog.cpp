/*
 * Shows a sale being finished, one row per step, then a tinted outcome with buttons to share and
 * reprint. The controller's changed signal leads to refresh, which reads the whole state again and
 * sets the rows, the outcome and the buttons from it. Sharing and reprinting are coroutines that
 * may resume after the dialog is gone, so each checks a QPointer once its wait ends. The share
 * sheet is a view of its own that closes with a number, which compartilhar maps to the share to
 * run. The entry function hands navigation a factory and does not wait for the dialog to close.
 */
#include "features/printer/widgets/finalizacao_venda_dialog.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/printer/widgets/sheet_entry_tile.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

using Estado = FinalizacaoVendaController::EtapaEstado;
using Tom = FinalizacaoVendaController::ResultadoTom;

// Serves both as the maximum width and as the width the height is worked out for in sizeHint; the
// two must stay equal.
constexpr int dialogWidth = 400;
const QColor doneGreen(0xFF43A047);
const QColor failedRed(0xFFE53935);
const QColor failedLabelRed(0xFFC62828);
const QColor warningOrange(0xFFFB8C00);

void trace(const QString& what) {
    qDebug().noquote() << QStringLiteral("[FinalizacaoVenda]") << what << QStringLiteral("rota:")
                       << Navigation::currentRoute();
}

// A label's colour role changed after the style sheet polished it.
void setRole(QWidget* widget, const QString& role, const QString& ownStyle = QString()) {
    // Changing a property does not restyle a widget that is already polished; the unpolish and
    // polish pair makes the style sheet's selectors match again. Setting ownStyle even when it is
    // empty clears a colour left by an earlier state, such as the red of a failed step.
    widget->setProperty("themeRole", role);
    widget->setStyleSheet(ownStyle);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

QString colourStyle(const QColor& colour) {
    return QStringLiteral("color: %1; background: transparent;").arg(colour.name());
}

QColor toneColour(Tom tom) {
    switch (tom) {
        case Tom::sucesso:
            return doneGreen;
        case Tom::aviso:
            return warningOrange;
        // Leaves the switch for the red below, which also answers a value outside the enum, so the
        // function returns a colour on every path.
        case Tom::erro:
            break;
    }
    return failedRed;
}

QString toneIcon(Tom tom) {
    switch (tom) {
        case Tom::sucesso:
            return MaterialIcons::checkCircle;
        case Tom::aviso:
            return MaterialIcons::warning;
        case Tom::erro:
            break;
    }
    return MaterialIcons::error;
}

QToolButton* iconButton(QWidget* parent, const QString& glyph, const QString& tooltip,
                        const char* objectName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    button->setFont(AppFonts::iconFont(22));
    button->setText(glyph);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void showReprintOutcome(bool printed) {
    AppSnackbarRequest request;
    request.title = printed ? QStringLiteral("Reimpresso") : QStringLiteral("Falha");
    request.message =
        printed ? QStringLiteral("Documento fiscal e comprovante reenviados pra impressora.")
                : QStringLiteral("Não foi possível reimprimir.");
    request.backgroundColor = printed ? doneGreen : QColor(0xFFF44336);
    request.colorText = QColor(Qt::white);
    showAppSnackbar(request);
}

}  // namespace

FinalizacaoEtapaLinha::FinalizacaoEtapaLinha(const QString& label, const char* objectName,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QLatin1String(objectName));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    _icon = new QLabel(this);
    _icon->setObjectName(QStringLiteral("etapaIcon"));
    _icon->setFont(AppFonts::iconFont(22));
    _icon->setFixedSize(24, 24);
    _icon->setAlignment(Qt::AlignCenter);
    row->addWidget(_icon);
    // As wide as the icon it stands in for, so the label never moves.
    _spinner = new CircularProgressWidget(this);
    _spinner->setFixedSize(24, 24);
    _spinner->hide();
    row->addWidget(_spinner);
    _label = new QLabel(label, this);
    _label->setObjectName(QStringLiteral("etapaLabel"));
    // Plain text keeps Qt from guessing that a label holding markup characters is rich text.
    _label->setTextFormat(Qt::PlainText);
    _label->setFont(robotoRegular(15));
    row->addWidget(_label, 1);
    // Must come after the three widgets exist, since mostrar uses the icon, the spinner and the
    // label.
    mostrar(Estado::aguardando);
}

// Draws the row for one state. The spinner and the icon share one place, so exactly one of them is
// shown. Calling it again with the same state only repeats the same settings, which lets refresh
// call it on every report.
void FinalizacaoEtapaLinha::mostrar(Estado estado) {
    _estado = estado;
    const bool running = estado == Estado::emAndamento;
    _spinner->setVisible(running);
    _icon->setVisible(!running);
    _label->setFont(running ? robotoBold(15) : robotoRegular(15));
    switch (estado) {
        case Estado::falhou:
            _icon->setText(MaterialIcons::error);
            setRole(_icon, QString(), colourStyle(failedRed));
            setRole(_label, QString(), colourStyle(failedLabelRed));
            break;
        case Estado::concluida:
            _icon->setText(MaterialIcons::checkCircle);
            setRole(_icon, QString(), colourStyle(doneGreen));
            setRole(_label, QStringLiteral("bodyText"));
            break;
        // The icon is hidden while the step runs, so it keeps its old glyph and colour; each of
        // the other states sets both again before it is seen.
        case Estado::emAndamento:
            setRole(_label, QStringLiteral("bodyText"));
            break;
        case Estado::aguardando:
            _icon->setText(MaterialIcons::radioButtonUnchecked);
            setRole(_icon, QStringLiteral("hint"));
            setRole(_label, QStringLiteral("hint"));
            break;
    }
}

FinalizacaoVendaDialog::FinalizacaoVendaDialog(
    std::shared_ptr<FinalizacaoVendaController> controller, Reimpressao reimprimir, qint64 orderId,
    double total, FinalizacaoVendaShare share, QWidget* parent)
    : QWidget(parent),
      _controller(std::move(controller)),
      _reimprimir(std::move(reimprimir)),
      _orderId(orderId),
      _total(total),
      _share(std::move(share)) {
    setObjectName(QStringLiteral("finalizacaoVendaDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("barrierDismissible", true);
    setMaximumWidth(dialogWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 16, 16);
    column->setSpacing(8);
    buildHeader(column);

    _fiscalLinha = new FinalizacaoEtapaLinha(QStringLiteral("Gerando Documento Fiscal"),
                                             "finalizacaoEtapaFiscal", this);
    column->addWidget(_fiscalLinha);
    _impressaoLinha = new FinalizacaoEtapaLinha(QStringLiteral("Enviando Impressão"),
                                                "finalizacaoEtapaImpressao", this);
    column->addWidget(_impressaoLinha);

    _resultado = new QFrame(this);
    _resultado->setObjectName(QStringLiteral("finalizacaoResultado"));
    auto* outcomeRow = new QHBoxLayout(_resultado);
    outcomeRow->setContentsMargins(12, 10, 12, 10);
    outcomeRow->setSpacing(10);
    _resultadoIcon = new QLabel(_resultado);
    _resultadoIcon->setFont(AppFonts::iconFont(22));
    outcomeRow->addWidget(_resultadoIcon, 0, Qt::AlignTop);
    _resultadoTexto = new QLabel(_resultado);
    _resultadoTexto->setObjectName(QStringLiteral("finalizacaoResultadoTexto"));
    _resultadoTexto->setTextFormat(Qt::PlainText);
    _resultadoTexto->setWordWrap(true);
    _resultadoTexto->setFont(robotoMedium(14));
    outcomeRow->addWidget(_resultadoTexto, 1);
    column->addSpacing(4);
    column->addWidget(_resultado);

    buildTotalRow(column);
    // With the dialog as context the connection ends when it is destroyed, although the shared
    // controller may live on. The direct refresh after it draws whatever the controller reported
    // before the dialog existed; it must stay after all rows and buttons are built, since refresh
    // uses them without null checks.
    connect(_controller.get(), &Controller::changed, this, [this] { refresh(); });
    refresh();
    trace(QStringLiteral("diálogo montado"));
}

FinalizacaoVendaDialog::~FinalizacaoVendaDialog() {
    trace(QStringLiteral("diálogo desmontado"));
}

void FinalizacaoVendaDialog::buildHeader(QVBoxLayout* column) {
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Registrando"), this);
    title->setObjectName(QStringLiteral("finalizacaoTitulo"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoBold(20));
    header->addWidget(title, 1);
    QToolButton* close =
        iconButton(this, MaterialIcons::close, QStringLiteral("Fechar"), "finalizacaoFechar");
    connect(close, &QToolButton::clicked, this, [this] { Navigation::closeView(this); });
    header->addWidget(close);
    column->addLayout(header);
}

void FinalizacaoVendaDialog::buildTotalRow(QVBoxLayout* column) {
    auto* divider = new QFrame(this);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    column->addSpacing(4);
    column->addWidget(divider);

    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // Written once from the total given at construction; refresh does not touch it.
    auto* total =
        new QLabel(QStringLiteral("Total: ") + PriceConverter::convertPrice(_total), this);
    total->setObjectName(QStringLiteral("finalizacaoTotal"));
    total->setProperty("themeRole", QStringLiteral("bodyText"));
    total->setTextFormat(Qt::PlainText);
    total->setFont(robotoBold(16));
    row->addWidget(total, 1);
    _shareButton = iconButton(this, MaterialIcons::share, QStringLiteral("Compartilhar"),
                              "finalizacaoCompartilhar");
    connect(_shareButton, &QToolButton::clicked, this,
            [this] { runDetached(compartilhar(), QStringLiteral("compartilhar nota")); });
    row->addWidget(_shareButton);
    _reprintButton = iconButton(this, MaterialIcons::print, QStringLiteral("Reimprimir"),
                                "finalizacaoReimprimir");
    connect(_reprintButton, &QToolButton::clicked, this,
            [this] { runDetached(reimprimir(), QStringLiteral("reimpressão da venda")); });
    row->addWidget(_reprintButton);
    // Shares the end of the row with the reprint button; refresh shows at most one of the two.
    _reprintSpinner = new CircularProgressWidget(this);
    _reprintSpinner->setObjectName(QStringLiteral("finalizacaoReimprimindo"));
    _reprintSpinner->setFixedSize(20, 20);
    row->addWidget(_reprintSpinner);
    column->addLayout(row);
}

// Sets every part that depends on the run or on a reprint in progress. The fiscal row appears only
// when a fiscal document is expected, while the printing row is always there. The outcome and the
// actions wait for the run to be finished.
void FinalizacaoVendaDialog::refresh() {
    const FinalizacaoVendaController& run = *_controller;
    _fiscalLinha->setVisible(run.fiscalEsperado());
    _fiscalLinha->mostrar(run.estadoFiscal());
    _impressaoLinha->mostrar(run.estadoImpressao());
    _resultado->setVisible(run.concluido());
    // The outcome is asked for only once the run has finished.
    if (run.concluido()) showOutcome();
    _shareButton->setVisible(run.concluido());
    // A finished run that cannot be shared still shows the button, but disabled.
    _shareButton->setEnabled(run.podeCompartilhar());
    // After the run, the button and the spinner are opposites: _reimprimindo picks the spinner,
    // otherwise the button shows. Before the end both are hidden.
    _reprintButton->setVisible(run.concluido() && !_reimprimindo);
    _reprintSpinner->setVisible(run.concluido() && _reimprimindo);
    // Comes after the visibility changes, because they change the height the rows need.
    adjustSize();
}

void FinalizacaoVendaDialog::showOutcome() {
    const FinalizacaoVendaController::Resultado outcome = _controller->resultado();
    const QColor colour = toneColour(outcome.tom);
    QColor tint = colour;
    // A tenth of full opacity, so the frame is a pale wash of the tone. For doneGreen the sheet
    // below receives rgba(67, 160, 71, 25), as alpha() counts from 0 to 255.
    tint.setAlphaF(0.10f);
    // QLabel is a QFrame too, so the object name in the selector keeps the background and the
    // rounded corners off the icon and text inside.
    _resultado->setStyleSheet(
        QStringLiteral("QFrame#finalizacaoResultado { background-color: rgba(%1, %2, %3, %4); "
                       "border-radius: 8px; }")
            .arg(tint.red())
            .arg(tint.green())
            .arg(tint.blue())
            .arg(tint.alpha()));
    _resultadoIcon->setText(toneIcon(outcome.tom));
    _resultadoIcon->setStyleSheet(colourStyle(colour));
    _resultadoTexto->setText(outcome.texto);
    // darker(125) divides the colour's brightness by 1.25, leaving the text at 80 percent of the
    // icon's brightness.
    _resultadoTexto->setStyleSheet(colourStyle(colour.darker(125)));
}

QSize FinalizacaoVendaDialog::sizeHint() const {
    // The outcome text wraps, so once it is shown the height depends on the width and the layout
    // is asked for it at dialogWidth.
    return {dialogWidth, layout()->totalHeightForWidth(dialogWidth)};
}

void FinalizacaoVendaDialog::keyPressEvent(QKeyEvent* event) {
    // Closes the view without cancelling the run: the dialog only gives up its share of the
    // controller. The void cast lets the call stand in a return statement whatever closeView gives
    // back.
    if (event->key() == Qt::Key_Escape) return void(Navigation::closeView(this));
    QWidget::keyPressEvent(event);
}

QCoro::Task<> FinalizacaoVendaDialog::reimprimir() {
    // A second call during a reprint does nothing, so one click cannot print twice. An empty
    // action is refused as well, since calling an empty std::function throws.
    if (_reimprimindo || !_reimprimir) co_return;
    _reimprimindo = true;
    refresh();
    // Taken before the wait, because the dialog may be destroyed during it and this would then
    // dangle. Nothing after the co_await may touch a member until self is checked; a dialog that
    // is gone also shows no snackbar.
    QPointer<FinalizacaoVendaDialog> self(this);
    // An action that throws leaves the flag on: the flows' actions answer, they do not throw.
    const bool printed = co_await _reimprimir();
    if (!self) co_return;
    _reimprimindo = false;
    refresh();
    showReprintOutcome(printed);
}

QCoro::Task<> FinalizacaoVendaDialog::compartilhar() {
    // Read once and kept for the whole call, so the sheet's tiles and the check after the wait
    // agree even if the controller changes while the sheet is open.
    const bool enabled = _controller->podeCompartilhar();
    QPointer<FinalizacaoVendaDialog> self(this);
    QCoro::Task<QVariant> choosing = Navigation::showView(
        ViewKind::bottomSheet,
        [enabled]() -> QWidget* { return new FinalizacaoShareSheet(enabled); });
    const QVariant answer = co_await std::move(choosing);
    // An invalid answer means the sheet closed without a choice. If the dialog went away while the
    // sheet was open, nothing is shared.
    if (!self || !answer.isValid() || !enabled) co_return;
    // The run and the share rules outlive the dialog: the share may end after it closed.
    const std::shared_ptr<FinalizacaoVendaController> run = _controller;
    // These copies live in the coroutine's frame until the share ends, so the calls below read no
    // member of the dialog.
    FinalizacaoVendaShare share = _share;
    const qint64 orderId = _orderId;
    const double total = _total;
    // The choices are 1 and 2, and toInt gives 0 for an answer that is no number, so such an
    // answer matches neither branch and shares nothing.
    if (answer.toInt() == int(FinalizacaoShareSheet::Choice::resumo))
        co_await share.compartilharResumo(run->fiscalStatus(), orderId, total);
    else if (answer.toInt() == int(FinalizacaoShareSheet::Choice::xml))
        co_await share.compartilharXml(orderId);
}

// With enabled false both tiles are shown but cannot be clicked, so the sheet can then close only
// without a choice.
FinalizacaoShareSheet::FinalizacaoShareSheet(bool enabled, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("finalizacaoShareSheet"));
    const SheetPanel parts = sheetPanel(this, "finalizacaoSharePanel");
    _panel = parts.panel;
    QVBoxLayout* column = parts.column;
    column->addSpacing(8);
    const struct {
        const QString& glyph;
        QString text;
        const char* name;
        Choice choice;
    } entries[] = {
        {MaterialIcons::qrCode, QStringLiteral("QR Code / Resumo da nota"),
         "finalizacaoShareResumo", Choice::resumo},
        {MaterialIcons::contentCopy, QStringLiteral("XML da nota"), "finalizacaoShareXml",
         Choice::xml},
    };
    for (const auto& entry : entries) {
        QPushButton* button =
            sheetEntryTile(entry.glyph, entry.text, entry.name, "finalizacaoShareLabel", _panel);
        button->setEnabled(enabled);
        // Copied by value for the click handler, which runs long after the constructor's table is
        // gone.
        const Choice choice = entry.choice;
        connect(button, &QPushButton::clicked, this,
                [this, choice] { Navigation::closeView(this, int(choice)); });
        column->addWidget(button);
    }
}

QSize FinalizacaoShareSheet::sizeHint() const {
    // Asks for 600 pixels of width and takes the height from the panel, so it follows the tiles.
    return {600, _panel->sizeHint().height()};
}

void showFinalizacaoVendaDialog(std::shared_ptr<FinalizacaoVendaController> controller,
                                FinalizacaoVendaDialog::Reimpressao reimprimir, qint64 orderId,
                                double total, FinalizacaoVendaShare share) {
    trace(QStringLiteral("abrindo diálogo"));
    // Captures copies, so the dialog can be built after this function's arguments are gone. Each
    // dialog made shares the same controller.
    ViewFactory factory = [controller, reimprimir, orderId, total, share]() -> QWidget* {
        return new FinalizacaoVendaDialog(controller, reimprimir, orderId, total, share);
    };
    // The factory goes in as a parameter, not a capture: a coroutine keeps its parameters in its
    // own frame, while captures belong to the closure, a temporary destroyed at the end of this
    // statement. A captured factory could be gone by the time the coroutine resumes.
    runDetached(
        [](ViewFactory made) -> QCoro::Task<> {
            co_await Navigation::showView(ViewKind::dialog, std::move(made));
        }(std::move(factory)),
        QStringLiteral("diálogo de finalização"));
}
