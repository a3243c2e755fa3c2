/*
 * Builds the form for a top-up or a withdrawal and answers with the amount and description typed.
 * The bool changes the heading alone; fields and checks are the same for both. "Confirmar" runs
 * confirmar, which either shows the errors and keeps the form open or closes the view with a
 * Resultado inside a QVariant. The opener unpacks that answer with resultadoDe, which gives
 * nothing after "Cancelar".
 */
#include "features/caixa/widgets/caixa_movimento_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "helper/navigation/navigation.h"
#include "util/money_input_formatter.h"

CaixaMovimentoDialog::CaixaMovimentoDialog(bool suprimento, QWidget* parent) : QWidget(parent) {
    QVBoxLayout* column = DialogFrame::setUp(this, "caixaMovimentoDialog");
    column->addWidget(
        themedLabel(suprimento ? QStringLiteral("Suprimento") : QStringLiteral("Sangria"),
                    {"bodyText", 18, QFont::Bold, TextWrap::words}, this));
    // Adds a caption, an input and a hidden error label, and returns the last two for the members.
    // The error's object name comes from the input's: "caixaMovimentoValorCampo" gives
    // "caixaMovimentoValorCampoErro".
    const auto field = [this, column](const QString& label, const char* name) {
        column->addWidget(themedLabel(label, {"hint", 12, QFont::Normal, TextWrap::words}, this));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setProperty("themeRole", QStringLiteral("fiscalField"));
        edit->setPlaceholderText(label);
        edit->setMinimumHeight(40);
        column->addWidget(edit);
        QLabel* erro = themedLabel(QString(), {"error", 12, QFont::Normal, TextWrap::words}, this);
        erro->setObjectName(QLatin1String(name) + QStringLiteral("Erro"));
        erro->hide();
        column->addWidget(erro);
        return std::pair{edit, erro};
    };
    std::tie(_valor, _valorErro) = field(QStringLiteral("Valor (R$)"), "caixaMovimentoValorCampo");
    // A hint for on-screen keyboards that restricts nothing by itself; the formatter attached next
    // handles the typed text, and confirmar parses it with the same class.
    _valor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    LineEditFormatting::attach(_valor, {std::make_shared<MoneyInputFormatter>()});
    std::tie(_descricao, _descricaoErro) =
        field(QStringLiteral("Descrição"), "caixaMovimentoDescricaoCampo");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("caixaMovimentoCancelar"));
    cancelar->setProperty("themeRole", QStringLiteral("textButton"));
    connect(cancelar, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    buttons->addWidget(cancelar);
    QPushButton* confirmarButton =
        themedButton(QStringLiteral("Confirmar"), "primaryButton", this, "caixaMovimentoConfirmar");
    connect(confirmarButton, &QPushButton::clicked, this, [this] { confirmar(); });
    buttons->addWidget(confirmarButton);
    column->addLayout(buttons);
}

CaixaMovimentoDialog::~CaixaMovimentoDialog() = default;

std::optional<CaixaMovimentoDialog::Resultado> CaixaMovimentoDialog::resultadoDe(
    const QVariant& answer) {
    // canConvert alone would also accept a value of another type that has a registered conversion,
    // so the exact type is compared too. An invalid QVariant, as left by a cancelled form, gives
    // nullopt.
    if (!answer.canConvert<Resultado>() || answer.metaType() != QMetaType::fromType<Resultado>())
        return std::nullopt;
    return answer.value<Resultado>();
}

void CaixaMovimentoDialog::confirmar() {
    const double valor = MoneyInputFormatter::parse(_valor->text());
    // Trimming comes before the check, so a description of blanks counts as empty.
    const QString descricao = _descricao->text().trimmed();
    const bool valorOk = valor > 0;
    const bool descricaoOk = !descricao.isEmpty();
    // Both errors are updated before the return, so two wrong fields are reported together and an
    // error from an earlier press disappears once its field is right. An amount of 0 is refused.
    _valorErro->setText(QStringLiteral("Valor inválido"));
    _valorErro->setVisible(!valorOk);
    _descricaoErro->setText(QStringLiteral("Informe a descrição"));
    _descricaoErro->setVisible(!descricaoOk);
    if (!valorOk || !descricaoOk) return;
    Navigation::closeView(this, QVariant::fromValue(Resultado{descricao, valor}));
}
