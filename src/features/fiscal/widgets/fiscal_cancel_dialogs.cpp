/*
 * Builds the two dialogs that precede a fiscal document's cancellation and turns their answers
 * into optional strings. Each public coroutine hands Navigation a factory for its dialog and
 * awaits the QVariant that the dialog's buttons pass to closeView. Only a QVariant holding a
 * QString counts as an answer, so going back or dismissing ends as nullopt. Nothing is cancelled
 * here: the caller gets a choice or a justification and acts on it. The choice and the
 * justification share no state, so withSale has to be passed in by the caller.
 */
#include "features/fiscal/widgets/fiscal_cancel_dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"

namespace FiscalCancelDialogs {

namespace {

// Used twice: to enable the confirm button and to check the returned text. The field's label
// spells out the number itself, so a change here needs one there too.
constexpr int minimumJustification = 15;

// The role picks between two ways of styling: "danger" gets a fixed style sheet with its own
// disabled look, any other value is stored as the themeRole property. The name becomes the object
// name and is read as Latin-1.
QPushButton* button(const QString& text, const QString& role, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(42);
    if (role == QLatin1String("danger")) {
        // The cancellation's red is the document's own, in either theme.
        b->setStyleSheet(QStringLiteral(
            "QPushButton { background-color: #D32F2F; color: white; border: none; "
            "border-radius: 8px; font-weight: bold; padding: 0 18px; } QPushButton:disabled { "
            "background-color: rgba(211, 47, 47, 90); }"));
    } else {
        b->setProperty("themeRole", role);
    }
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Each button closes the dialog with its own answer: documentoVenda, documento or no value at all.
// askWhatToCancel passes those strings on unchanged, so they must stay the header's constants.
QWidget* whatToCancel() {
    auto* dialog = new QWidget;
    QVBoxLayout* column = DialogFrame::setUp(dialog, "fiscalCancelChoiceDialog");
    column->addWidget(DialogFrame::title(dialog, QStringLiteral("Cancelar nota fiscal")));
    column->addWidget(DialogFrame::description(
        dialog,
        QStringLiteral("Você quer cancelar só o documento fiscal perante a SEFAZ, ou também "
                       "cancelar a venda (estorna o valor do caixa automaticamente e "
                       "cancela o pedido)?")));
    QPushButton* both = button(QStringLiteral("Cancelar Documento e Venda"),
                               QStringLiteral("danger"), "fiscalCancelBoth", dialog);
    QPushButton* only = button(QStringLiteral("Cancelar Só o Documento"),
                               QStringLiteral("outlinedButton"), "fiscalCancelDocument", dialog);
    QPushButton* back =
        button(QStringLiteral("Voltar"), QStringLiteral("textButton"), "fiscalCancelBack", dialog);
    for (QPushButton* b : {both, only, back}) column->addWidget(b);
    QObject::connect(both, &QPushButton::clicked, dialog,
                     [dialog] { Navigation::closeView(dialog, documentoVenda); });
    QObject::connect(only, &QPushButton::clicked, dialog,
                     [dialog] { Navigation::closeView(dialog, documento); });
    QObject::connect(back, &QPushButton::clicked, dialog,
                     [dialog] { Navigation::closeView(dialog); });
    return dialog;
}

// withSale changes only the warning shown; the answer is the trimmed text in both cases.
QWidget* justification(bool withSale) {
    auto* dialog = new QWidget;
    QVBoxLayout* column = DialogFrame::setUp(dialog, "fiscalCancelJustificationDialog");
    column->addWidget(DialogFrame::title(dialog, QStringLiteral("Cancelar nota fiscal")));
    QString warning = QStringLiteral(
        "Isso envia o cancelamento pra SEFAZ de verdade - se a nota tiver valor fiscal (produção), "
        "essa ação tem efeito legal e só é aceita dentro do prazo permitido.");
    if (withSale)
        warning +=
            QStringLiteral("\n\nA venda também será cancelada e o valor estornado do caixa.");
    auto* text = new QLabel(warning, dialog);
    text->setObjectName(QStringLiteral("fiscalCancelWarning"));
    text->setWordWrap(true);
    text->setFont(robotoRegular(12));
    text->setProperty("themeRole", QStringLiteral("error"));
    column->addWidget(text);
    auto* label = new QLabel(QStringLiteral("Justificativa (mínimo 15 caracteres)"), dialog);
    label->setFont(robotoMedium(12));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    column->addWidget(label);
    auto* field = new QPlainTextEdit(dialog);
    field->setObjectName(QStringLiteral("fiscalCancelJustification"));
    field->setProperty("themeRole", QStringLiteral("fiscalField"));
    // Room for three lines of the field's font plus 16 for its frame and padding: a line spacing
    // of 17 gives 17 * 3 + 16 = 67.
    field->setFixedHeight(QFontMetrics(field->font()).lineSpacing() * 3 + 16);
    column->addWidget(field);
    auto* row = new QHBoxLayout;
    QPushButton* back =
        button(QStringLiteral("Voltar"), QStringLiteral("textButton"), "fiscalCancelBack", dialog);
    QPushButton* confirm = button(QStringLiteral("Confirmar cancelamento"),
                                  QStringLiteral("danger"), "fiscalCancelConfirm", dialog);
    // The field starts empty and textChanged fires only on a change, so the button has to be
    // disabled by hand first.
    confirm->setEnabled(false);
    row->addStretch(1);
    row->addWidget(back);
    row->addWidget(confirm);
    column->addLayout(row);
    // Counted after trimming, so blanks around the text do not help: 14 letters and five trailing
    // spaces still leave the button disabled.
    QObject::connect(field, &QPlainTextEdit::textChanged, confirm, [field, confirm] {
        confirm->setEnabled(field->toPlainText().trimmed().size() >= minimumJustification);
    });
    QObject::connect(back, &QPushButton::clicked, dialog,
                     [dialog] { Navigation::closeView(dialog); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, field] {
        Navigation::closeView(dialog, field->toPlainText().trimmed());
    });
    return dialog;
}

}  // namespace

QCoro::Task<std::optional<QString>> askWhatToCancel() {
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, whatToCancel);
    // The type is tested, not the text, so a close without a value is told apart from a string
    // answer.
    if (answer.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return answer.toString();
}

QCoro::Task<std::optional<QString>> askJustification(bool withSale) {
    // The factory holds its own copy of withSale, so it does not matter when showView calls it.
    QCoro::Task<QVariant> asking =
        Navigation::showView(ViewKind::dialog, [withSale] { return justification(withSale); });
    const QVariant answer = co_await std::move(asking);
    if (answer.typeId() != QMetaType::QString) co_return std::nullopt;
    const QString text = answer.toString().trimmed();
    // The minimum is checked again here, so the caller gets 15 characters or more however the
    // dialog was closed.
    if (text.size() < minimumJustification) co_return std::nullopt;
    co_return text;
}

}  // namespace FiscalCancelDialogs
