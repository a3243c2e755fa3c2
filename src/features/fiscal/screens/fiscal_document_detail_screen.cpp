/*
 * Builds the page of one fiscal document: an app bar with the share button above a scrolling
 * column of cards for the header, QR code, key, protocol, series and XML. Everything is created
 * once, in the constructor; parts that depend only on the document are left out when it lacks the
 * value, while parts that change later are created anyway and shown or hidden by refresh(). The
 * cancellation object and all those widgets must exist before the first refresh(), which is why it
 * comes last. Clicks start the coroutines through runDetached().
 */
#include "features/fiscal/screens/fiscal_document_detail_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/fiscal/helpers/fiscal_report_texts.h"
#include "features/fiscal/helpers/fiscal_xml.h"
#include "features/fiscal/widgets/fiscal_report_widgets.h"
#include "features/payment/widgets/qr_code_widget.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_text.h"

namespace FiscalDetailParts {

// Hands back two things: the card as the result and its layout through column. Callers add their
// widgets to that layout, with the card as parent.
QWidget* card(QWidget* parent, QVBoxLayout** column) {
    auto* c = new QWidget(parent);
    c->setAttribute(Qt::WA_StyledBackground);
    c->setProperty("themeRole", QStringLiteral("fiscalCard"));
    *column = new QVBoxLayout(c);
    (*column)->setContentsMargins(16, 14, 16, 14);
    (*column)->setSpacing(8);
    return c;
}

// Wraps by default, so long texts grow downwards. Callers that need another font or a single line
// change the returned label.
QLabel* text(const QString& value, int size, const QString& role, QWidget* parent,
             bool bold = false) {
    auto* label = new QLabel(value, parent);
    label->setFont(bold ? robotoBold(size) : robotoRegular(size));
    label->setProperty("themeRole", role);
    label->setWordWrap(true);
    return label;
}

// A full-width outlined button in the document's own colour: its icon, then its caption. While
// its work runs a small spinner stands in place of the icon.
QPushButton* outlined(const QString& icon, const QString& caption, const QColor& color,
                      const char* name, QWidget* parent) {
    // The button's own text and icon stay empty, because the caption is a child label beside the
    // icon and the spinner. Change it through showWork(); setText() would draw a second text
    // behind the labels.
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // QPushButton takes its size hint from its own text and icon, which are empty here, and not
    // from the layout inside it. Without a minimum height the content could be squeezed.
    b->setMinimumHeight(42);
    b->setCursor(Qt::PointingHandCursor);
    // The labels inside take the button's colour, paler while it is off.
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; "
                                    "background: transparent; } QPushButton:disabled { "
                                    "border-color: %2; } QLabel { color: %1; background: "
                                    "transparent; } QLabel:disabled { color: %2; }")
                         .arg(color.name(), color.lighter(160).name()));
    auto* row = new QHBoxLayout(b);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    // Together with the stretch at the end this centres the content. A hidden widget takes no room
    // in the layout, so the spinner can take the icon's place without leaving a gap.
    row->addStretch(1);
    auto* glyph = new QLabel(icon, b);
    glyph->setObjectName(QStringLiteral("buttonIcon"));
    glyph->setFont(AppFonts::iconFont(18));
    glyph->setVisible(!icon.isEmpty());
    auto* spinner = new CircularProgressWidget(b);
    spinner->setObjectName(QStringLiteral("buttonSpinner"));
    // The button's own colour, not the theme's accent that the role would give it.
    spinner->setProperty("themeRole", QVariant());
    spinner->setColor(color);
    spinner->setFixedSize(16, 16);
    spinner->hide();
    auto* label = new QLabel(caption, b);
    label->setObjectName(QStringLiteral("buttonCaption"));
    label->setFont(robotoMedium(14));
    // The labels lie on top of the button, so the mouse has to pass through them for clicks and
    // hovering to reach it.
    for (QWidget* part : {static_cast<QWidget*>(glyph), static_cast<QWidget*>(label)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph);
    row->addWidget(spinner);
    row->addWidget(label);
    row->addStretch(1);
    return b;
}

// Only for buttons made by outlined(): the parts are found by the object names given there and
// used without a null test. It changes the looks alone; refresh() enables and disables the button.
void showWork(QPushButton* button, bool working, const QString& caption) {
    auto* glyph = button->findChild<QLabel*>(QStringLiteral("buttonIcon"));
    // A button made without an icon keeps the glyph hidden after its work ends too, so no empty
    // gap appears.
    glyph->setVisible(!working && !glyph->text().isEmpty());
    button->findChild<QWidget*>(QStringLiteral("buttonSpinner"))->setVisible(working);
    button->findChild<QLabel*>(QStringLiteral("buttonCaption"))->setText(caption);
}

}  // namespace FiscalDetailParts

using namespace FiscalDetailParts;

// The document is moved in and not changed afterwards, so whatever depends on it alone is decided
// here once. What may change while the screen is open is left to refresh().
FiscalDocumentDetailScreen::FiscalDocumentDetailScreen(FiscalReportItemModel item,
                                                       FiscalDocumentDetailDeps deps,
                                                       QWidget* parent)
    : QWidget(parent), _item(std::move(item)), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("fiscalDocumentDetailScreen"));
    // A QWidget subclass without its own paintEvent() does not paint a style sheet background
    // unless this is set.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Has to exist before refresh() at the end, which asks it for the state. A document without an
    // order passes 0 here, but cancelarNota() returns early in that case, so no cancellation is
    // sent for it.
    _cancellation = std::make_unique<FiscalDocumentCancellation>(_item.orderId.value_or(0),
                                                                 _item.valor, _deps.cancellation);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* shareButton = new QToolButton;
    shareButton->setObjectName(QStringLiteral("fiscalDetailShare"));
    shareButton->setProperty("themeRole", QStringLiteral("iconButton"));
    shareButton->setFont(AppFonts::iconFont(24));
    shareButton->setText(MaterialIcons::share);
    shareButton->setToolTip(QStringLiteral("Compartilhar"));
    // A clicked handler cannot wait for a coroutine, so the task is handed over to run on its own.
    // The other buttons that start a task do the same.
    connect(shareButton, &QToolButton::clicked, this,
            [this] { runDetached(showShareOptions(), QStringLiteral("compartilhar nota")); });
    column->addWidget(new CustomAppBarWidget(titulo(), true, {}, shareButton));

    auto* scroll = new QScrollArea(this);
    // Lets the canvas follow the width of the view, so the wrapping labels break their lines
    // instead of making the page scroll sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget(scroll);
    canvas->setAttribute(Qt::WA_StyledBackground);
    canvas->setProperty("themeRole", QStringLiteral("scaffold"));
    auto* list = new QVBoxLayout(canvas);
    list->setContentsMargins(16, 16, 16, 16);
    list->setSpacing(12);
    list->addWidget(buildHeader());
    // The QR card is for sales only: an incoming document gets none even if it carries a link.
    const bool sale = !_item.isEntrada();
    if (sale && _item.qrCodeUrl && !_item.qrCodeUrl->isEmpty()) {
        QVBoxLayout* qrColumn = nullptr;
        QWidget* qrCard = card(canvas, &qrColumn);
        qrCard->setObjectName(QStringLiteral("fiscalDetailQrCard"));
        qrColumn->addWidget(text(QStringLiteral("QR Code da NFC-e"), 12, "hint", qrCard));
        auto* qr = new QrCodeWidget(qrCard);
        qr->setObjectName(QStringLiteral("fiscalDetailQr"));
        qr->setText(*_item.qrCodeUrl);
        qr->setFixedSize(200, 200);
        qrColumn->addWidget(qr, 0, Qt::AlignHCenter);
        list->addWidget(qrCard);
    }
    // Adds one card with a caption and a value. The shown text and the copied value are separate,
    // so the key can be grouped on screen and still be copied as stored. An empty copyLabel leaves
    // the copy button out.
    const auto infoRow = [this, canvas, list](const QString& label, const QString& value,
                                              const QString& shown, const QString& copyLabel,
                                              const char* name) {
        QVBoxLayout* c = nullptr;
        QWidget* box = card(canvas, &c);
        box->setObjectName(QString::fromLatin1(name));
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->addWidget(text(label, 10, "hint", box));
        QLabel* v = text(shown, 12, "bodyText", box);
        v->setFont(robotoMedium(12));
        // Lets the user select the text by hand, which also serves rows without a copy button,
        // such as the series.
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(v);
        row->addLayout(texts, 1);
        if (!copyLabel.isEmpty()) {
            auto* copyButton = new QToolButton(box);
            copyButton->setProperty("themeRole", QStringLiteral("iconButton"));
            copyButton->setFont(AppFonts::iconFont(20));
            copyButton->setText(MaterialIcons::contentCopy);
            // The value and its label are captured by copy: the parameters are references to the
            // caller's arguments, which may be gone long before the click.
            connect(copyButton, &QToolButton::clicked, this,
                    [this, value, copyLabel] { copy(value, copyLabel); });
            row->addWidget(copyButton);
        }
        c->addLayout(row);
        list->addWidget(box);
    };
    if (_item.chaveAcesso && !_item.chaveAcesso->isEmpty())
        infoRow(QStringLiteral("Chave de Acesso"), *_item.chaveAcesso,
                groupedChave(*_item.chaveAcesso), QStringLiteral("Chave de acesso"),
                "fiscalDetailChave");
    if (_item.protocolo && !_item.protocolo->isEmpty())
        infoRow(QStringLiteral("Protocolo de Autorização"), *_item.protocolo, *_item.protocolo,
                QStringLiteral("Protocolo"), "fiscalDetailProtocolo");
    // Tests only that a series is present, so series 0 is shown too.
    if (_item.serie)
        infoRow(QStringLiteral("Série"), QString::number(*_item.serie),
                QString::number(*_item.serie), QString(), "fiscalDetailSerie");
    list->addWidget(buildXmlCard());
    // Takes up the spare height, so the cards stay at the top when they do not fill the page.
    list->addStretch(1);
    // Comes after the canvas has its layout, because Qt does not show a scroll area's content
    // whose layout is added later.
    scroll->setWidget(canvas);
    column->addWidget(scroll, 1);
    // Gives the status pill its first text and colour and hides the parts that do not apply yet,
    // such as the spinner, the cancelled mark and the XML box.
    refresh();
}

FiscalDocumentDetailScreen::~FiscalDocumentDetailScreen() = default;

// Used for the app bar, the header and the shared summary, so all three agree. Order 345 gives
// "Pedido #345"; without an order the number is left empty.
QString FiscalDocumentDetailScreen::titulo() const {
    if (_item.isEntrada()) return QStringLiteral("Nota de Entrada #") + QString::number(_item.id);
    return QStringLiteral("Pedido #") +
           (_item.orderId ? QString::number(*_item.orderId) : QString());
}

// Asks the cancellation and not _item, whose status stays as it was on opening. This lets the code
// that opened the screen find out that the document has been cancelled meanwhile.
bool FiscalDocumentDetailScreen::cancelledHere() const {
    return _cancellation->documentCancelled();
}

// Creates the header with all its possible states at once: status, cancelled mark, sale retry and
// actions. It sets the pointers refresh() uses for them and decides no visibility itself, except
// that the error line exists only if there is an error.
QWidget* FiscalDocumentDetailScreen::buildHeader() {
    QVBoxLayout* column = nullptr;
    QWidget* header = card(this, &column);
    header->setObjectName(QStringLiteral("fiscalDetailHeader"));
    auto* top = new QHBoxLayout;
    top->addWidget(text(titulo(), 16, "bodyText", header, true), 1);
    QLabel* valor = text(brazilianMoney(_item.valor), 16, "bodyText", header, true);
    valor->setObjectName(QStringLiteral("fiscalDetailValor"));
    valor->setStyleSheet(QStringLiteral("color: #283593;"));
    // Undoes the wrapping set by text(), so the amount stays on one line and a long title beside
    // it wraps instead.
    valor->setWordWrap(false);
    top->addWidget(valor);
    column->addLayout(top);
    // An incoming document shows the supplier's name, failing that the emitter's CNPJ, and failing
    // that the word "Fornecedor". A sale shows the label of its channel.
    const QString origin =
        _item.isEntrada()
            ? _item.supplierName.value_or(_item.emitterCnpj.value_or(QStringLiteral("Fornecedor")))
            : fiscalChannelLabel(_item.orderType);
    QLabel* line = text(origin + QStringLiteral(" • ") + _item.createdAt.value_or(QString()), 12,
                        "hint", header);
    line->setObjectName(QStringLiteral("fiscalDetailOrigin"));
    column->addWidget(line);
    // Starts without text or colour; refresh() fills in both before the constructor ends.
    _status = new FiscalDocumentWidgets::Pill(QString(), QColor(), 12, false, header);
    _status->setObjectName(QStringLiteral("fiscalDetailStatus"));
    column->addWidget(_status);
    if (_item.errorMessage) {
        QLabel* error = text(*_item.errorMessage, 12, "error", header);
        error->setObjectName(QStringLiteral("fiscalDetailError"));
        column->addWidget(error);
    }
    auto* done = new QLabel(MaterialIcons::checkCircle + QStringLiteral(" ") +
                                QStringLiteral("Cancelada com sucesso perante a SEFAZ."),
                            header);
    done->setObjectName(QStringLiteral("fiscalDetailCancelled"));
    done->setFont(robotoMedium(12));
    done->setStyleSheet(QStringLiteral("color: #43A047;"));
    _cancelledMark = done;
    column->addWidget(done);
    // Groups the explanation and its button, so refresh() shows or hides them with a single call.
    auto* retry = new QWidget(header);
    auto* retryColumn = new QVBoxLayout(retry);
    retryColumn->setContentsMargins(0, 0, 0, 0);
    retryColumn->addWidget(text(QStringLiteral("Nota cancelada na SEFAZ, mas a venda não foi "
                                               "estornada. Tente estornar de novo."),
                                12, "error", retry));
    QPushButton* retryButton =
        outlined(MaterialIcons::refresh, QStringLiteral("Estornar a venda"),
                 QColor::fromRgba(FiscalReportTexts::red), "fiscalDetailRetrySale", retry);
    connect(retryButton, &QPushButton::clicked, this,
            [this] { runDetached(retrySale(), QStringLiteral("estornar venda")); });
    retryColumn->addWidget(retryButton);
    _saleRetry = retry;
    column->addWidget(retry);

    // Holds both action buttons for the same reason: they are offered together or not at all,
    // while each is still disabled on its own during its work.
    _actions = new QWidget(header);
    auto* actions = new QVBoxLayout(_actions);
    actions->setContentsMargins(0, 6, 0, 0);
    _reprint =
        outlined(MaterialIcons::print, QStringLiteral("Reimprimir nota fiscal"),
                 QColor::fromRgba(FiscalReportTexts::accent), "fiscalDetailReprint", _actions);
    _cancel = outlined(MaterialIcons::cancel, QStringLiteral("Cancelar nota"),
                       QColor::fromRgba(FiscalReportTexts::red), "fiscalDetailCancel", _actions);
    connect(_reprint, &QPushButton::clicked, this,
            [this] { runDetached(reimprimirNota(), QStringLiteral("reimprimir nota")); });
    connect(_cancel, &QPushButton::clicked, this,
            [this] { runDetached(cancelarNota(), QStringLiteral("cancelar nota")); });
    actions->addWidget(_reprint);
    actions->addWidget(_cancel);
    column->addWidget(_actions);
    return header;
}

// The XML is not fetched with the page but on the first click of the row. The card holds the
// spinner, the "missing" text and the XML box side by side, and refresh() picks which one shows.
QWidget* FiscalDocumentDetailScreen::buildXmlCard() {
    QVBoxLayout* column = nullptr;
    QWidget* box = card(this, &column);
    box->setObjectName(QStringLiteral("fiscalDetailXmlCard"));
    // The whole row is the button, with its icon and caption as child labels. As in outlined(), it
    // needs a minimum height of its own and labels that let the mouse through.
    auto* row = new QPushButton(box);
    row->setObjectName(QStringLiteral("fiscalDetailViewXml"));
    row->setProperty("themeRole", QStringLiteral("sheetEntry"));
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(36);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(MaterialIcons::code, row);
    icon->setFont(AppFonts::iconFont(20));
    auto* caption = new QLabel(QStringLiteral("Ver XML"), row);
    caption->setFont(robotoMedium(14));
    for (QLabel* l : {icon, caption}) {
        l->setStyleSheet(QStringLiteral("color: #283593;"));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(l);
    }
    line->addStretch(1);
    auto* spinner = new CircularProgressWidget(row);
    spinner->setFixedSize(18, 18);
    // Left visible here, since refresh() at the end of the constructor hides it until a request
    // runs.
    _xmlSpinner = spinner;
    line->addWidget(spinner);
    connect(row, &QPushButton::clicked, this,
            [this] { runDetached(loadXml(), QStringLiteral("XML da nota")); });
    column->addWidget(row);
    // Also appears after a failed request, because loadXml() turns an exception into an empty
    // answer.
    _xmlMissing = text(QStringLiteral("XML não disponível pra essa nota (ainda não foi assinada ou "
                                      "emissão falhou antes da assinatura)."),
                       12, "hint", box);
    _xmlMissing->setObjectName(QStringLiteral("fiscalDetailXmlMissing"));
    column->addWidget(_xmlMissing);
    _xmlBox = new QWidget(box);
    auto* xmlColumn = new QVBoxLayout(_xmlBox);
    xmlColumn->setContentsMargins(0, 0, 0, 0);
    _xmlText = new QLabel(_xmlBox);
    _xmlText->setObjectName(QStringLiteral("fiscalDetailXmlText"));
    // Without this QLabel guesses the format and could take the XML for rich text, so its tags
    // would vanish from view.
    _xmlText->setTextFormat(Qt::PlainText);
    _xmlText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _xmlText->setFont(QFont(QStringLiteral("monospace"), 9));
    _xmlText->setAttribute(Qt::WA_StyledBackground);
    _xmlText->setProperty("themeRole", QStringLiteral("fiscalTint"));
    _xmlText->setContentsMargins(10, 10, 10, 10);
    xmlColumn->addWidget(_xmlText);
    auto* copyXml = new QPushButton(MaterialIcons::contentCopy, _xmlBox);
    copyXml->setObjectName(QStringLiteral("fiscalDetailCopyXml"));
    copyXml->setText(QStringLiteral("Copiar XML"));
    copyXml->setProperty("themeRole", QStringLiteral("textButton"));
    // Copies the formatted text as shown, not the service's raw answer. The lambda reads _xml at
    // the time of the click, as it is still empty when the button is built.
    connect(copyXml, &QPushButton::clicked, this, [this] {
        if (_xml) copy(*_xml, QStringLiteral("XML"));
    });
    xmlColumn->addWidget(copyXml, 0, Qt::AlignRight);
    column->addWidget(_xmlBox);
    return box;
}
