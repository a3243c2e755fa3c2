/*
 * Shows a PIX charge as a QR code with an editable amount, a countdown and copy buttons. Three
 * values drive the screen: the amount, the payload text and the seconds left; the handlers change
 * them and then call `redraw`, which sets the widgets from them. Typing changes the amount at once
 * and starts a debounce, whose end rebuilds the payload and restarts the countdown, as the
 * new-code button does directly. `build` must come before the first `redraw`, which touches the
 * widgets it creates. The function at the end opens the sheet only when the controller is
 * configured.
 */
#include "features/payment/widgets/pix_qr_sheet_widget.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/card_frame.h"
#include "common/widgets/filled_colour_button.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/sheet_handle.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/helpers/pix_payload_helper.h"
#include "features/payment/widgets/payment_colours.h"
#include "features/payment/widgets/qr_code_widget.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/money_input_formatter.h"

namespace {

constexpr int qrSide = 220;
// Equals the QR card, 220 plus a margin of 12 on both sides, so swapping one for the other does
// not move the layout.
constexpr int placeholderSide = 244;

// One line of the summary box (`_ResumoLinha`).
QWidget* resumoLinha(const QString& label, const QString& value, bool highlight,
                     const std::function<void()>& onCopy, QWidget* parent, QLabel** valueOut) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(themedLabel(label, {"secondaryText", 13}, row));
    layout->addStretch(1);
    QLabel* shown =
        themedLabel(value, {"bodyText", 14, highlight ? QFont::Bold : QFont::Normal}, row);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (highlight) setLabelColour(shown, PaymentColours::teal);
    layout->addWidget(shown);
    // Handed out for a row whose value changes later; the other rows pass null.
    if (valueOut) *valueOut = shown;
    // An empty function means a row without a copy button.
    if (onCopy) {
        auto* copy = new QPushButton(MaterialIcons::contentCopy, row);
        copy->setObjectName(QStringLiteral("pixCopyKey"));
        copy->setFont(AppFonts::iconFont(18));
        copy->setProperty("themeRole", QStringLiteral("iconButton"));
        copy->setCursor(Qt::PointingHandCursor);
        QObject::connect(copy, &QPushButton::clicked, row, onCopy);
        layout->addWidget(copy);
    }
    return row;
}

}  // namespace

PixQrSheetWidget::PixQrSheetWidget(PixController& pix, double amount, PixQrSheetOptions options,
                                   QWidget* parent)
    : QWidget(parent), _pix(pix), _options(options), _valor(amount) {
    setObjectName(QStringLiteral("pixQrSheet"));
    setAttribute(Qt::WA_TranslucentBackground, true);
    // One tick takes off one second, so the interval decides how fast a second passes; 1000 ms is
    // real time.
    _countdown.setInterval(_options.tickMs);
    // At 1 the tick counts down to 0 and the redraw shows the expiry; the following tick finds 0
    // and stops the timer.
    connect(&_countdown, &QTimer::timeout, this, [this] {
        if (_secondsLeft < 1)
            _countdown.stop();
        else
            --_secondsLeft;
        redraw();
    });
    _debounce.setSingleShot(true);
    _debounce.setInterval(_options.debounceMs);
    connect(&_debounce, &QTimer::timeout, this, [this] { _regenerate(); });
    build();
    // The sheet may take the whole height; the host caps it.
    setMinimumHeight(900);
    // Setting the text in code does not emit `textEdited`, so `_onValorChanged` is not run by it.
    // The first payload is made explicitly below, without a debounce.
    _valorCtrl->setText(MoneyInputFormatter::format(amount));
    _generatePayload();
    _startTimer();
    redraw();
}

// Creates the widgets once, leaving the texts and visibility that depend on state to `redraw`. The
// sections share one scrolling column, so the last button can still be reached when the host is
// shorter than the content.
void PixQrSheetWidget::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setProperty("themeRole", QStringLiteral("bottomSheet"));
    outer->addWidget(panel);
    auto* scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 10, 24, 24);
    column->setSpacing(12);

    column->addWidget(sheetHandle(content), 0, Qt::AlignHCenter);

    auto* header = new QHBoxLayout();
    QLabel* pixIcon = glyphLabel(MaterialIcons::pix, "accentIcon", 26, content);
    setLabelColour(pixIcon, PaymentColours::teal);
    header->addWidget(pixIcon);
    header->addWidget(
        themedLabel(QStringLiteral("Pagamento via PIX"), {"bodyText", 17, QFont::Bold}, content),
        1);
    auto* close = new QPushButton(MaterialIcons::close, content);
    close->setObjectName(QStringLiteral("pixSheetClose"));
    close->setFont(AppFonts::iconFont(22));
    close->setProperty("themeRole", QStringLiteral("iconButton"));
    connect(close, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    header->addWidget(close);
    column->addLayout(header);

    // The amount field (`_ValorField`).
    QLabel* caption =
        themedLabel(QStringLiteral("Toque para alterar o valor"), {"hint", 12}, content);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    auto* valorRow = new QHBoxLayout();
    valorRow->addStretch(1);
    valorRow->addWidget(themedLabel(QStringLiteral("R$ "), {"bodyText", 24, QFont::Bold}, content));
    _valorCtrl = new QLineEdit(content);
    _valorCtrl->setObjectName(QStringLiteral("pixValorField"));
    _valorCtrl->setPlaceholderText(QStringLiteral("0,00"));
    _valorCtrl->setAlignment(Qt::AlignCenter);
    _valorCtrl->setFrame(false);
    _valorCtrl->setFont(robotoBold(26));
    _valorCtrl->setFixedWidth(180);
    _valorCtrl->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _valorCtrl->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; "
                                             "border-bottom: 2px solid %1; }")
                                  .arg(PaymentColours::teal.name()));
    LineEditFormatting::attach(_valorCtrl, {std::make_shared<MoneyInputFormatter>()});
    connect(_valorCtrl, &QLineEdit::textEdited, this,
            // The mask has run by now: the field holds the masked text, not the keystroke's.
            [this](const QString&) { _onValorChanged(_valorCtrl->text()); });
    valorRow->addWidget(_valorCtrl);
    valorRow->addStretch(1);
    column->addLayout(valorRow);

    buildCodeArea(content, column);
    column->addWidget(buildSummary());

    _copyButton = themedButton(QStringLiteral("Copiar código PIX (Copia e Cola)"), "outlinedButton",
                               content, {}, 46);
    _copyButton->setObjectName(QStringLiteral("pixCopyCode"));
    // Reads `_payload` at the click, so it copies the current code even after several
    // regenerations.
    connect(_copyButton, &QPushButton::clicked, this, [this] {
        _copiar(_payload, QStringLiteral("Cole no aplicativo do seu banco (Pix Copia e Cola)"),
                QStringLiteral("Código copiado!"));
    });
    column->addWidget(_copyButton);
    _newButton =
        filledColourButton(QStringLiteral("Gerar novo QR Code"), PaymentColours::teal, content);
    _newButton->setObjectName(QStringLiteral("pixNewCode"));
    connect(_newButton, &QPushButton::clicked, this, [this] { _regenerate(); });
    column->addWidget(_newButton);
    // The sections keep their own heights; what is left stays under the buttons.
    column->addStretch(1);
}

// Adds the three parts that `redraw` shows or hides: the QR card, the placeholder of the same size
// and the countdown badge. The first two take turns in the column, as a hidden widget takes no
// room in a layout.
void PixQrSheetWidget::buildCodeArea(QWidget* content, QVBoxLayout* column) {
    // The code area: the QR, or its placeholder.
    _qrCard = cardFrame(content, QColor(0xE0, 0xE0, 0xE0), 12);
    // Fixed white whatever the theme, since a QR code needs a light ground to scan reliably.
    _qrCard->setStyleSheet(
        QStringLiteral("background: white; border: 1px solid #E0E0E0; "
                       "border-radius: 12px;"));
    _qrCard->setFixedSize(qrSide + 24, qrSide + 24);
    auto* qrLayout = new QVBoxLayout(_qrCard);
    qrLayout->setContentsMargins(12, 12, 12, 12);
    _qr = new QrCodeWidget(_qrCard);
    _qr->setObjectName(QStringLiteral("pixQrCode"));
    _qr->setFixedSize(qrSide, qrSide);
    qrLayout->addWidget(_qr);
    column->addWidget(_qrCard, 0, Qt::AlignHCenter);

    _placeholder = new QFrame(content);
    _placeholder->setObjectName(QStringLiteral("pixQrPlaceholder"));
    _placeholder->setFixedSize(placeholderSide, placeholderSide);
    // The rule names the object so that the grey stays off the labels inside, which are QFrames
    // too.
    _placeholder->setStyleSheet(
        QStringLiteral("QFrame#pixQrPlaceholder { background: rgba(158,158,158,40); "
                       "border-radius: 12px; }"));
    auto* placeholderLayout = new QVBoxLayout(_placeholder);
    placeholderLayout->addStretch(1);
    _placeholderIcon = glyphLabel(MaterialIcons::edit, "disabledText", 64, _placeholder);
    placeholderLayout->addWidget(_placeholderIcon);
    _placeholderText = themedLabel(QString(), {"secondaryText", 14}, _placeholder);
    _placeholderText->setObjectName(QStringLiteral("pixQrPlaceholderText"));
    _placeholderText->setAlignment(Qt::AlignCenter);
    placeholderLayout->addWidget(_placeholderText);
    placeholderLayout->addStretch(1);
    column->addWidget(_placeholder, 0, Qt::AlignHCenter);

    _badge = new QFrame(content);
    _badge->setObjectName(QStringLiteral("pixTimerBadge"));
    // `Maximum` keeps the badge from growing wider than its icon and text.
    _badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* badgeLayout = new QHBoxLayout(_badge);
    badgeLayout->setContentsMargins(12, 4, 12, 4);
    _badgeIcon = glyphLabel(MaterialIcons::timer, "accentIcon", 16, _badge);
    _badgeText = themedLabel(QString(), {"bodyText", 13, QFont::Bold}, _badge);
    _badgeText->setObjectName(QStringLiteral("pixTimerText"));
    badgeLayout->addWidget(_badgeIcon);
    badgeLayout->addWidget(_badgeText);
    column->addWidget(_badge, 0, Qt::AlignHCenter);
}

// Fills the box from the controller as it stands now. Only the amount row is updated afterwards,
// through `_summaryValor`, so it starts empty.
QWidget* PixQrSheetWidget::buildSummary() {
    auto* box = cardFrame(this, QColor(0xE0, 0xE0, 0xE0), 10);
    box->setObjectName(QStringLiteral("pixSummary"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 8, 14, 8);
    // One copy of the key serves both the row and its copy button, so what is copied is what is
    // shown.
    const QString key = _pix.chavePix();
    layout->addWidget(resumoLinha(
        QStringLiteral("Chave PIX (") + PixKeyTypes::labelOf(_pix.tipoChave()) +
            QStringLiteral(")"),
        key, false, [this, key] { _copiar(key, QStringLiteral("Chave PIX copiada!")); }, box,
        nullptr));
    // No row for an empty name, although the payload then carries a fallback name.
    if (!_pix.nomeRecebedor().isEmpty())
        layout->addWidget(resumoLinha(QStringLiteral("Recebedor"), _pix.nomeRecebedor(), false, {},
                                      box, nullptr));
    layout->addWidget(
        resumoLinha(QStringLiteral("Valor"), QString(), true, {}, box, &_summaryValor));
    _summaryValor->setObjectName(QStringLiteral("pixSummaryValor"));
    return box;
}

// Makes the text behind the QR code from the amount and the controller's current settings. It
// touches no widget, so a `redraw` has to follow. An invalid amount leaves the payload empty, so
// no earlier code is kept.
void PixQrSheetWidget::_generatePayload() {
    if (!PixQrRules::valorValido(_valor)) {
        _payload.clear();
        return;
    }
    const QString nome =
        _pix.nomeRecebedor().isEmpty() ? QStringLiteral("Restaurante") : _pix.nomeRecebedor();
    // The transaction id is derived from the present time, so regenerating with the same amount
    // asks for a new one.
    _payload = PixPayloadHelper::gerar(_pix.chavePix(), _pix.cidadeRecebedor(), nome,
                                       PixQrRules::transactionId(Clock::nowMs()), _valor);
}

// Sets the full validity again, whatever was left, and restarts the tick so that the first second
// is a whole one.
void PixQrSheetWidget::_startTimer() {
    _countdown.stop();
    _secondsLeft = _options.validitySeconds;
    _countdown.start();
}

// The common path of the debounce and the new-code button. The redraw comes last because it reads
// the payload and the seconds set before it.
void PixQrSheetWidget::_regenerate() {
    _generatePayload();
    _startTimer();
    redraw();
}

// Takes the new amount at once but leaves the payload to the debounce. Each keystroke restarts
// that timer: with an interval of 500 ms, keys at 0, 300 and 600 ms lead to one rebuild, at 1100
// ms.
void PixQrSheetWidget::_onValorChanged(const QString& text) {
    _valor = MoneyInputFormatter::parse(text);
    _debounce.start();
    redraw();
}

void PixQrSheetWidget::_copiar(const QString& text, const QString& message, const QString& title) {
    QGuiApplication::clipboard()->setText(text);
    AppSnackbarRequest request;
    request.backgroundColor = PaymentColours::teal;
    request.colorText = QColor(Qt::white);
    request.icon = MaterialIcons::checkCircle;
    showAppSnackbar(title, message, request);
}

// Puts `_valor`, `_secondsLeft` and `_payload` on screen. `valid` looks at the amount alone,
// `ready` also takes in the time and the payload. A valid amount without a ready code therefore
// shows the placeholder and turns copying off, but still lets the user make a new code.
void PixQrSheetWidget::redraw() {
    const bool valid = PixQrRules::valorValido(_valor);
    const bool ready = PixQrRules::qrPronto(_valor, _secondsLeft, _payload);
    _qr->setText(ready ? _payload : QString());
    _qrCard->setVisible(ready);
    _placeholder->setVisible(!ready);
    _placeholderIcon->setText(valid ? MaterialIcons::timerOff : MaterialIcons::edit);
    _placeholderText->setText(valid ? QStringLiteral("QR Code expirado")
                                    : QStringLiteral("Informe um valor"));
    _badge->setVisible(valid);
    const QColor color = PixQrRules::timerColor(_secondsLeft);
    const bool expired = _secondsLeft <= 0;
    _badgeText->setText(expired
                            ? QStringLiteral("QR Code expirado")
                            : QStringLiteral("Expira em ") + PixQrRules::timeLabel(_secondsLeft));
    _summaryValor->setText(valid ? PriceConverter::convertPrice(_valor) : QStringLiteral("—"));
    _copyButton->setEnabled(ready);
    _newButton->setEnabled(valid);
    // Restyling is costly: only when the colour moves on.
    if (color == _badgeColor) return;
    _badgeColor = color;
    // The fill is the border colour at alpha 36 of 255, about 14 percent, so both change together.
    _badge->setStyleSheet(
        QStringLiteral("QFrame#pixTimerBadge { background: %1; border: 1px "
                       "solid %2; border-radius: 14px; }")
            .arg(QColor(color.red(), color.green(), color.blue(), 36).name(QColor::HexArgb),
                 color.name()));
    _badgeIcon->setText(expired ? MaterialIcons::timerOff : MaterialIcons::timer);
    setLabelColour(_badgeIcon, color);
    setLabelColour(_badgeText, color);
}

// Opens the sheet for `amount` without waiting for it to close, and reports no outcome to the
// caller. Without a controller, or with one not yet configured, it shows a hint and opens nothing.
void showPixQrSheet(double amount) {
    PixController* pix = Get::tryFind<PixController>();
    if (!pix || !pix->configurado()) {
        AppSnackbarRequest request;
        request.backgroundColor = PaymentColours::orange;
        request.colorText = QColor(Qt::white);
        showAppSnackbar(QStringLiteral("PIX não configurado"),
                        QStringLiteral("Acesse o Perfil > Configurar PIX"), request);
        return;
    }
    // Pointer and amount are parameters, which the coroutine frame keeps across the wait; captures
    // would go with the temporary lambda. The controller must outlive the sheet, which reads it
    // again for each new payload.
    runDetached(
        [](PixController* controller, double valor) -> QCoro::Task<> {
            ViewFactory factory = [controller, valor] {
                return new PixQrSheetWidget(*controller, valor);
            };
            co_await Navigation::showView(ViewKind::bottomSheet, std::move(factory));
        }(pix, amount),
        QStringLiteral("folha do QR Code PIX"));
}
