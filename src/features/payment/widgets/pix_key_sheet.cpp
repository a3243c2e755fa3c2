/*
 * Edits the PIX settings in a bottom sheet and saves them through the controller. The fields are
 * filled from the controller once, on construction, and read back on save; the type lives in
 * `_tipo`, which the chips change through `choose`. Saving runs as a detached coroutine that may
 * outlast the sheet, so it holds the sheet by a guarded pointer and reports through snackbars.
 * `_saving` admits one save at a time.
 */
#include "features/payment/widgets/pix_key_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/widgets/filled_colour_button.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/widgets/payment_colours.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// The order of the chips on screen. `choose` matches chip `i` to entry `i` here, so the chips must
// be created by walking this array.
constexpr PixKeyType chipOrder[] = {PixKeyType::cpf, PixKeyType::cnpj, PixKeyType::email,
                                    PixKeyType::telefone, PixKeyType::evp};

// Adds a caption and a field to `column`. A `maxLength` above 0 also caps the input and adds a
// live counter named after the field, such as `pixNameFieldCounter`; 0 sets no limit here and adds
// no counter.
QLineEdit* sheetField(const QString& label, int maxLength, QWidget* parent, QVBoxLayout* column,
                      const char* name) {
    column->addWidget(themedLabel(label, {"secondaryText", 12}, parent));
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumHeight(40);
    if (maxLength > 0) {
        field->setMaxLength(maxLength);
        auto* counter = themedLabel(QStringLiteral("0/%1").arg(maxLength), {"hint", 11}, parent);
        counter->setObjectName(QString::fromLatin1(name) + QStringLiteral("Counter"));
        counter->setAlignment(Qt::AlignRight);
        // `textChanged` fires for `setText` too, so a name loaded from the controller updates the
        // counter: 10 characters show as 10/25.
        QObject::connect(field, &QLineEdit::textChanged, counter,
                         [counter, maxLength](const QString& t) {
                             counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(maxLength));
                         });
        column->addWidget(field);
        column->addWidget(counter);
    } else {
        column->addWidget(field);
    }
    return field;
}

}  // namespace

PixKeySheet::PixKeySheet(PixController& pix, QWidget* parent)
    : QWidget(parent), _pix(pix), _tipo(pix.tipoChave()) {
    setObjectName(QStringLiteral("pixKeySheet"));
    setAttribute(Qt::WA_TranslucentBackground, true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setProperty("themeRole", QStringLiteral("bottomSheet"));
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(8);

    auto* header = new QHBoxLayout();
    QLabel* symbol = glyphLabel(MaterialIcons::pix, "accentIcon", 28, panel);
    setLabelColour(symbol, PaymentColours::teal);
    header->addWidget(symbol);
    header->addWidget(
        themedLabel(QStringLiteral("Configuração PIX"), {"bodyText", 16, QFont::Bold}, panel), 1);
    column->addLayout(header);

    QLabel* kind = themedLabel(QStringLiteral("Tipo de chave"), {"bodyText", 12}, panel);
    kind->setFont(robotoMedium(12));
    column->addWidget(kind);
    auto* chips = new QHBoxLayout();
    for (PixKeyType type : chipOrder) {
        auto* chip = new QPushButton(PixKeyTypes::labelOf(type), panel);
        chip->setObjectName(QStringLiteral("pixKindChip_") + PixKeyTypes::nameOf(type));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setProperty("themeRole", QStringLiteral("filterChip"));
        connect(chip, &QPushButton::clicked, this, [this, type] { choose(type); });
        chips->addWidget(chip);
        _chips.append(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    _chave = sheetField(QStringLiteral("Chave PIX"), 0, panel, column, "pixKeyField");
    _chave->setPlaceholderText(QStringLiteral("Ex: 11999999999 / cpf / email@..."));
    _nome = sheetField(QStringLiteral("Nome do recebedor (max 25 chars)"), 25, panel, column,
                       "pixNameField");
    _cidade =
        sheetField(QStringLiteral("Cidade (max 15 chars)"), 15, panel, column, "pixCityField");
    // Loaded after the counters are connected, so they start on the right count. A text over a
    // field's limit is cut to it.
    _chave->setText(pix.chavePix());
    _nome->setText(pix.nomeRecebedor());
    _cidade->setText(pix.cidadeRecebedor());

    _save = filledColourButton(QStringLiteral("Salvar"), PaymentColours::teal, panel);
    _save->setObjectName(QStringLiteral("pixKeySave"));
    connect(_save, &QPushButton::clicked, this, &PixKeySheet::salvar);
    column->addSpacing(8);
    column->addWidget(_save);
    // Marks the chip of the stored type; the chips have to exist by now.
    choose(_tipo);
}

void PixKeySheet::choose(PixKeyType type) {
    _tipo = type;
    for (int i = 0; i < _chips.size(); ++i) {
        const bool selected = chipOrder[i] == type;
        _chips[i]->setProperty("selected", selected);
        _chips[i]->setStyleSheet(
            selected ? QStringLiteral(
                           "QPushButton { background: rgba(0,137,123,38); color: #00897B; "
                           "border: 1px solid #00897B; border-radius: 14px; padding: 4px 12px; }")
                     : QString());
        // Style rules that test a property are not re-evaluated when it changes, so the chip is
        // unpolished and polished to pick up `selected`.
        _chips[i]->style()->unpolish(_chips[i]);
        _chips[i]->style()->polish(_chips[i]);
    }
}

void PixKeySheet::salvar() {
    if (_saving) return;
    // Spaces alone count as no key, and this check comes before the lock so the button stays
    // usable.
    const QString chave = _chave->text().trimmed();
    if (chave.isEmpty()) {
        showAppSnackbar(QStringLiteral("Atenção"), QStringLiteral("Informe a chave PIX"));
        return;
    }
    _saving = true;
    _save->setEnabled(false);
    // The lambda captures nothing: its parameters are kept in the coroutine frame, whereas
    // captures would die with the temporary lambda while the save is still waiting. The controller
    // is held by plain pointer and must outlive the save.
    runDetached(
        [](QPointer<PixKeySheet> self, PixController* pix, QString key, QString city, QString name,
           PixKeyType type) -> QCoro::Task<> {
            // An empty optional means saved; otherwise it holds the message to show. City comes
            // before name in this call.
            const std::optional<QString> error = co_await pix->salvar(key, city, name, type);
            AppSnackbarRequest request;
            request.colorText = QColor(Qt::white);
            if (!error) {
                // The sheet may have been dismissed during the wait, which leaves `self` null; the
                // snackbar is shown either way.
                if (self) Navigation::closeView(self);
                request.backgroundColor = PaymentColours::teal;
                showAppSnackbar(QStringLiteral("PIX"), QStringLiteral("Chave salva com sucesso!"),
                                request);
                co_return;
            }
            if (self) {
                // Unlocks for another try, with the typed values still in the fields. Success
                // skips this because the sheet closes.
                self->_saving = false;
                self->_save->setEnabled(true);
            }
            request.backgroundColor = PaymentColours::red;
            request.durationMs = 4000;
            showAppSnackbar(QStringLiteral("Erro ao salvar PIX"), *error, request);
        }(QPointer<PixKeySheet>(this), &_pix, chave, _cidade->text(), _nome->text(), _tipo),
        QStringLiteral("chave PIX"));
}
