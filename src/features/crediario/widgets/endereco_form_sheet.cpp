/*
 * Builds the form for one address and hands its values to the controller. The constructor copies
 * the landmarks and the default flag out of the given address, builds the fields from top to
 * bottom and then draws the chips for the first time. From there each edit changes only the
 * sheet's own state, and the two refresh methods redraw from it. Pressing the save button checks
 * both required texts and starts a detached coroutine, which closes the sheet once the address is
 * stored or shows an error and leaves it open.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/switch_button_widget.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/widgets/crediario_form_fields.h"
#include "features/crediario/widgets/manage_enderecos_bottom_sheet.h"
#include "features/crediario/widgets/save_control.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// Each entry serves as the chip's caption, as the end of its object name and as the text a click
// puts into the nickname field.
const QStringList enderecoApelidoChips{QStringLiteral("Casa"), QStringLiteral("Trabalho"),
                                       QStringLiteral("Outro")};
// This sets the row length of the landmark chips in refreshPontos(); the nickname chips all share
// one row.
constexpr int enderecoChipsPerRow = 3;

// The arguments are taken by value because the coroutine goes on after save() has returned, so
// references to the caller's temporaries would dangle. The sheet comes as a QPointer, which turns
// null if the sheet is destroyed during the wait; the controller is a plain pointer and has to
// outlive the save.
QCoro::Task<> enderecoSalvar(QPointer<EnderecoFormSheet> sheet, CrediarioController* crediario,
                             QString apelido, qint64 clienteId, QString endereco, bool padrao,
                             QStringList pontos, std::optional<qint64> enderecoId) {
    const std::optional<CrediarioEndereco> stored = co_await crediario->saveEndereco(
        std::move(apelido), clienteId, std::move(endereco), padrao, std::move(pontos), enderecoId);
    // An empty result means the address was not stored. Returning here keeps the sheet open with
    // everything typed, so the user can try again.
    if (!stored) {
        AppSnackbarRequest request;
        request.message = QStringLiteral("Erro ao salvar endereço.");
        request.durationMs = 4000;
        request.backgroundColor = QColor(0xD3, 0x2F, 0x2F);
        request.colorText = QColor(Qt::white);
        showAppSnackbar(request);
        co_return;
    }
    if (sheet) Navigation::closeView(sheet);
}

// A required text: empty or only blanks fails.
bool enderecoCheckRequired(const QString& text, QLabel* error) {
    // The message is set on every call and only its visibility follows the check, so a corrected
    // field loses its error at the next save. A text of three blanks trims to nothing and fails.
    const bool empty = text.trimmed().isEmpty();
    error->setText(QStringLiteral("Obrigatório"));
    error->setVisible(empty);
    return !empty;
}

}  // namespace

// The order of the steps matters: the state is copied before the switch reads it, and the refresh
// calls come last because they need the nickname field, the chips and the landmark column to
// exist.
EnderecoFormSheet::EnderecoFormSheet(CrediarioController& crediario, CrediarioCliente cliente,
                                     std::optional<CrediarioEndereco> endereco, QWidget* parent)
    : CrediarioSheet("enderecoFormSheet", 15, parent),
      _crediario(crediario),
      _cliente(std::move(cliente)),
      _endereco(std::move(endereco)) {
    if (_endereco) {
        _pontos = _endereco->pontosReferencia;
        _isPadrao = _endereco->isPadrao;
    }
    QVBoxLayout* column = content();
    column->addWidget(
        themedLabel(_endereco ? QStringLiteral("Editar endereço") : QStringLiteral("Novo endereço"),
                    {"bodyText", 16, QFont::Medium}, this, "enderecoFormTitulo"));
    buildNickname(column);
    column->addWidget(CrediarioForm::label(QStringLiteral("Endereço"), this));
    _enderecoCtrl = CrediarioForm::multiLine(QStringLiteral("Rua, número, bairro, cidade..."), 2,
                                             this, "enderecoFormEndereco");
    if (_endereco) _enderecoCtrl->setPlainText(_endereco->endereco);
    column->addWidget(_enderecoCtrl);
    _enderecoErro = CrediarioForm::fieldError(this, "enderecoFormEnderecoErro");
    column->addWidget(_enderecoErro);
    buildLandmarks(column);
    // The callback carries no value, so the sheet flips its own flag. The switch and the flag
    // start from the same value and stay in step as long as the callback runs once per toggle.
    auto* padrao = new SwitchButtonWidget(
        MaterialIcons::star, QStringLiteral("Definir como endereço padrão"),
        [this] { _isPadrao = !_isPadrao; }, _isPadrao, this);
    padrao->setObjectName(QStringLiteral("enderecoFormPadrao"));
    column->addWidget(padrao);
    _save = SaveControl::make(
        _endereco ? QStringLiteral("Salvar") : QStringLiteral("Adicionar"), [this] { save(); },
        std::nullopt, this, "enderecoFormSalvar");
    column->addWidget(_save.stack);
    column->addStretch(1);
    auto* follower =
        new ControllerFollower(this, {&_crediario}, [this] { _save.show(_crediario.isSaving()); });
    Q_UNUSED(follower);
    // Sets the opening state directly, since the controller may already be saving when the sheet
    // is built.
    _save.show(_crediario.isSaving());
    refreshChips();
    refreshPontos();
}

EnderecoFormSheet::~EnderecoFormSheet() = default;

void EnderecoFormSheet::buildNickname(QVBoxLayout* column) {
    column->addWidget(CrediarioForm::label(QStringLiteral("Apelido"), this));
    auto* chips = new QHBoxLayout;
    for (const QString& label : enderecoApelidoChips) {
        auto* chip = new QPushButton(label, this);
        chip->setObjectName(QStringLiteral("enderecoChip_") + label);
        chip->setProperty("themeRole", QStringLiteral("filterChip"));
        chip->setCursor(Qt::PointingHandCursor);
        // The field is created only after this loop, which works because the lambda reads the
        // member when clicked, not when connected.
        connect(chip, &QPushButton::clicked, this, [this, label] { _apelidoCtrl->setText(label); });
        chips->addWidget(chip);
        _chips.append(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);
    _apelidoCtrl =
        CrediarioForm::field(QStringLiteral("Apelido personalizado"), this, "enderecoFormApelido");
    // The text is set before textChanged is connected, so this first value triggers no refresh;
    // the constructor's own refreshChips() call marks the matching chip. A new address starts as
    // "Casa".
    _apelidoCtrl->setText(_endereco ? _endereco->apelido : QStringLiteral("Casa"));
    connect(_apelidoCtrl, &QLineEdit::textChanged, this, [this] { refreshChips(); });
    column->addWidget(_apelidoCtrl);
    _apelidoErro = CrediarioForm::fieldError(this, "enderecoFormApelidoErro");
    column->addWidget(_apelidoErro);
}

void EnderecoFormSheet::buildLandmarks(QVBoxLayout* column) {
    column->addWidget(CrediarioForm::label(QStringLiteral("Pontos de referência"), this));
    auto* row = new QHBoxLayout;
    _pontoCtrl =
        CrediarioForm::field(QStringLiteral("Ex: Próximo ao mercado"), this, "enderecoFormPonto");
    connect(_pontoCtrl, &QLineEdit::returnPressed, this, [this] { addPonto(); });
    row->addWidget(_pontoCtrl, 1);
    auto* add = new QPushButton(QStringLiteral("+"), this);
    add->setObjectName(QStringLiteral("enderecoFormPontoAdicionar"));
    add->setProperty("themeRole", QStringLiteral("primaryButton"));
    QFont plus = add->font();
    plus.setPixelSize(22);
    plus.setBold(true);
    add->setFont(plus);
    add->setFixedSize(42, 42);
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, [this] { addPonto(); });
    row->addWidget(add);
    column->addLayout(row);
    // The column gets a widget of its own, which refreshPontos() finds through parentWidget() and
    // uses as the parent of the chips.
    auto* holder = new QWidget(this);
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _pontosColumn = new QVBoxLayout(holder);
    _pontosColumn->setContentsMargins(0, 0, 0, 0);
    _pontosColumn->setSpacing(4);
    column->addWidget(holder);
}

// The comparison is exact: "Casa" marks its chip, while "casa" or a custom nickname marks none.
void EnderecoFormSheet::refreshChips() {
    for (QPushButton* chip : _chips) {
        chip->setProperty("selected", chip->text() == _apelidoCtrl->text());
        // A style sheet rule that depends on a dynamic property is not evaluated again when the
        // property changes, so the chip is unpolished and polished to show its new state.
        chip->style()->unpolish(chip);
        chip->style()->polish(chip);
    }
}

// Rebuilds all chips from _pontos. A remove button's click leads here while that button still sits
// in the column, so the clearing must not destroy it before its signal has been delivered.
void EnderecoFormSheet::refreshPontos() {
    clearLayout(_pontosColumn, ClearedWidgets::takenOutAtOnce);
    QWidget* parent = _pontosColumn->parentWidget();
    QHBoxLayout* row = nullptr;
    for (qsizetype i = 0; i < _pontos.size(); ++i) {
        // Indexes 0, 3 and 6 open a new row, so seven landmarks give rows of three, three and one.
        if (i % enderecoChipsPerRow == 0) {
            row = new QHBoxLayout;
            _pontosColumn->addLayout(row);
        }
        auto* chip = new QWidget(parent);
        chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        chip->setObjectName(QStringLiteral("enderecoFormPontoChip"));
        chip->setProperty("themeRole", QStringLiteral("tintedBox"));
        chip->setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QHBoxLayout(chip);
        layout->setContentsMargins(10, 2, 2, 2);
        layout->addWidget(
            themedLabel(_pontos.at(i), {"bodyText", 12}, chip, "enderecoFormPontoTexto"));
        QToolButton* remove = glyphToolButton(MaterialIcons::close, "iconButton", 14, chip,
                                              "enderecoFormPontoRemover");
        // Removal goes by index because the same landmark may have been added twice. The captured
        // index stays right because every change to the list rebuilds all chips, and the bounds
        // check covers an outdated one.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            if (i < _pontos.size()) _pontos.removeAt(i);
            refreshPontos();
        });
        layout->addWidget(remove);
        row->addWidget(chip);
        // The stretch closes each full row and the last one, keeping the chips to the left. With
        // four landmarks it follows indexes 2 and 3.
        if (i % enderecoChipsPerRow == enderecoChipsPerRow - 1 || i == _pontos.size() - 1)
            row->addStretch(1);
    }
}

// Blank input is ignored without a message. Duplicates are accepted, and the field is emptied for
// the next entry.
void EnderecoFormSheet::addPonto() {
    const QString ponto = _pontoCtrl->text().trimmed();
    if (ponto.isEmpty()) return;
    _pontos.append(ponto);
    _pontoCtrl->clear();
    refreshPontos();
}

void EnderecoFormSheet::save() {
    if (_crediario.isSaving()) return;
    // Both checks run before either result is tested, so two empty fields show both errors at
    // once; joining the calls with && would skip the second.
    const bool apelidoOk = enderecoCheckRequired(_apelidoCtrl->text(), _apelidoErro);
    const bool enderecoOk = enderecoCheckRequired(_enderecoCtrl->toPlainText(), _enderecoErro);
    if (!apelidoOk || !enderecoOk || !_cliente.id) return;
    // Stays empty for a new address, which is how the controller is told that no existing one is
    // being edited.
    std::optional<qint64> enderecoId;
    if (_endereco) enderecoId = _endereco->id;
    runDetached(
        enderecoSalvar(QPointer<EnderecoFormSheet>(this), &_crediario,
                       _apelidoCtrl->text().trimmed(), *_cliente.id,
                       _enderecoCtrl->toPlainText().trimmed(), _isPadrao, _pontos, enderecoId),
        QStringLiteral("endereço do crediário"));
}
