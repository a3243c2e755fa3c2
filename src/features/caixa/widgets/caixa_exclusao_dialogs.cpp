/*
 * Puts the questions that come before a cash movement is deleted or a sale is cancelled, and hands
 * the answers back to the caller. Each question is a coroutine that shows a dialog through the
 * navigator and resumes when it closes; the plain deletion reuses the general confirmation dialog,
 * the other two have their own widgets. Those two close with a string, which textAnswer()
 * separates from a dialog that was left without an answer. Nothing is deleted or cancelled here.
 */
#include "features/caixa/widgets/caixa_exclusao_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/widgets/caixa_confirm_dialog.h"
#include "helper/navigation/navigation.h"
#include "helper/text/price_converter.h"

namespace {

// Accepts nothing but a real string. Without the type check, toString() would turn an answer that
// holds no value into an empty string, and the caller could not tell leaving the dialog from
// answering it.
std::optional<QString> textAnswer(const QVariant& answer) {
    if (answer.metaType() != QMetaType::fromType<QString>()) return std::nullopt;
    return answer.toString();
}

}  // namespace

// Static, so the wording can be had without opening a dialog. The note about the authorised
// invoice is a paragraph of its own and is added just when temNota is true.
QString CaixaExclusaoDialogs::textoCancelamento(double valor, const QString& titulo,
                                                bool temNota) {
    QString text = QStringLiteral("O valor de ") + PriceConverter::convertPrice(valor) +
                   QStringLiteral(" sairá do caixa com os movimentos da venda e o pedido ") +
                   titulo + QStringLiteral(" será cancelado.");
    if (temNota) text += QStringLiteral("\n\nEssa venda tem uma nota fiscal autorizada vinculada.");
    return text;
}

QCoro::Task<bool> CaixaExclusaoDialogs::confirmarExclusao(QString nome) {
    co_return co_await CaixaConfirmDialog::ask(
        QStringLiteral("Excluir movimento?"),
        QStringLiteral("Esta ação removerá o lançamento \"") + nome +
            QStringLiteral("\" do caixa. Continuar?"),
        QStringLiteral("Excluir"));
}

// Gives the code of the chosen button, or nullopt if the dialog was left. The arguments are copied
// into the lambda, so building the dialog does not depend on the caller's variables.
QCoro::Task<std::optional<QString>> CaixaExclusaoDialogs::perguntarCancelamentoVenda(
    double valor, QString titulo, bool temNota) {
    co_return textAnswer(co_await Navigation::showView(ViewKind::dialog, [valor, titulo, temNota] {
        return new CaixaCancelarVendaDialog(valor, titulo, temNota);
    }));
}

QCoro::Task<std::optional<QString>> CaixaExclusaoDialogs::pedirJustificativa() {
    co_return textAnswer(co_await Navigation::showView(
        ViewKind::dialog, [] { return new CaixaJustificativaDialog; }));
}

CaixaCancelarVendaDialog::CaixaCancelarVendaDialog(double valor, const QString& titulo,
                                                   bool temNota, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = DialogFrame::setUp(this, "caixaCancelarVendaDialog");
    column->addWidget(themedLabel(QStringLiteral("Cancelar venda?"),
                                  {"bodyText", 18, QFont::Bold, TextWrap::words}, this));
    QLabel* text = themedLabel(CaixaExclusaoDialogs::textoCancelamento(valor, titulo, temNota),
                               {"bodyText", 14, QFont::Normal, TextWrap::words}, this);
    text->setObjectName(QStringLiteral("caixaCancelarVendaTexto"));
    column->addWidget(text);
    // Makes the click handler for a given answer. The inner lambda holds its own copy of the
    // string, because the handlers run long after the constructor and this helper are gone.
    const auto answer = [this](const QString& value) {
        return [this, value] { Navigation::closeView(this, value); };
    };
    QPushButton* principal =
        themedButton(temNota ? QStringLiteral("Cancelar Venda e Documento Fiscal")
                             : QStringLiteral("Cancelar Venda"),
                     "caixaDangerButton", this, "caixaCancelarVendaPrincipal");
    // The main button cancels as much as there is to cancel: with an invoice it answers
    // "venda_fiscal", without one "venda". Its caption is chosen by the same condition, so the two
    // must be changed together.
    connect(principal, &QPushButton::clicked, this,
            answer(temNota ? QStringLiteral("venda_fiscal") : QStringLiteral("venda")));
    column->addWidget(principal);
    // Only a sale with an invoice offers this choice. It answers "venda", the same code the main
    // button gives for a sale without an invoice, so the code alone does not tell the caller
    // whether an invoice exists.
    if (temNota) {
        QPushButton* so = themedButton(QStringLiteral("Cancelar Só a Venda"), "outlinedButton",
                                       this, "caixaCancelarSoVenda");
        connect(so, &QPushButton::clicked, this, answer(QStringLiteral("venda")));
        column->addWidget(so);
    }
    auto* voltar = new QPushButton(QStringLiteral("Voltar"), this);
    voltar->setObjectName(QStringLiteral("caixaCancelarVendaVoltar"));
    voltar->setProperty("themeRole", QStringLiteral("textButton"));
    // Closes without a string, which textAnswer() turns into nullopt.
    connect(voltar, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    column->addWidget(voltar);
}

CaixaCancelarVendaDialog::~CaixaCancelarVendaDialog() = default;

CaixaJustificativaDialog::CaixaJustificativaDialog(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* column = DialogFrame::setUp(this, "caixaJustificativaDialog");
    column->addWidget(themedLabel(QStringLiteral("Cancelar nota fiscal"),
                                  {"bodyText", 18, QFont::Bold, TextWrap::words}, this));
    column->addWidget(themedLabel(
        QStringLiteral("Isso envia o cancelamento pra SEFAZ de verdade - se a nota tiver valor "
                       "fiscal (produção), essa ação tem efeito legal e só é aceita dentro do "
                       "prazo permitido."),
        {"caixaRedText", 13, QFont::Normal, TextWrap::words}, this));
    column->addWidget(themedLabel(QStringLiteral("Justificativa (mínimo 15 caracteres)"),
                                  {"hint", 12, QFont::Normal, TextWrap::words}, this));
    _texto = new QTextEdit(this);
    _texto->setObjectName(QStringLiteral("caixaJustificativaTexto"));
    // Pasted text loses its formatting, so the field shows what toPlainText() will return.
    _texto->setAcceptRichText(false);
    // Room for three lines of the field's font plus 16 pixels: with a line spacing of 17 the
    // height is 3 * 17 + 16 = 67.
    _texto->setFixedHeight(_texto->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(_texto);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* voltar = new QPushButton(QStringLiteral("Voltar"), this);
    voltar->setObjectName(QStringLiteral("caixaJustificativaVoltar"));
    voltar->setProperty("themeRole", QStringLiteral("textButton"));
    connect(voltar, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    buttons->addWidget(voltar);
    _confirmar = themedButton(QStringLiteral("Confirmar cancelamento"), "caixaDangerButton", this,
                              "caixaJustificativaConfirmar");
    // An empty field is too short, and textChanged does not fire until the text changes, so the
    // button has to start disabled.
    _confirmar->setEnabled(false);
    // Outer spaces do not count: 14 letters followed by five spaces measure 14 and leave the
    // button disabled, while a fifteenth letter enables it. The count is checked again on each
    // change, so deleting text disables it once more.
    connect(_texto, &QTextEdit::textChanged, this, [this] {
        _confirmar->setEnabled(_texto->toPlainText().trimmed().size() >= minimo);
    });
    // Sends the text trimmed just as it was measured, so a justification confirmed here has at
    // least minimo characters.
    connect(_confirmar, &QPushButton::clicked, this, [this] {
        Navigation::closeView(this, _texto->toPlainText().trimmed());
    });
    buttons->addWidget(_confirmar);
    column->addLayout(buttons);
}

CaixaJustificativaDialog::~CaixaJustificativaDialog() = default;
