/*
 * Builds the blocks of FiscalScreen, each returned as a widget for the caller to place. Edits go
 * straight to FiscalController setters through a captured pointer, with no save step in between.
 * The CSC fields and the text areas get their stored values while being built; the combo boxes,
 * number steppers and option tiles are only created and kept in members, with no value set at that
 * point. _employee selects the read-only or the editable variant during construction, so it has to
 * be known before the certificate, issuer and CSC builders run.
 */
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/view_only_badge_widget.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/screens/fiscal_screen.h"
#include "features/fiscal/screens/fiscal_screen_controls.h"
#include "features/fiscal/screens/fiscal_screen_editors.h"
#include "features/fiscal/widgets/dados_emitente_form.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

// The blocks of the fiscal settings screen, top to bottom.

QWidget* FiscalScreen::buildCertificateCard() {
    // The card gets an empty title because the heading is made by hand below, which allows the
    // view-only badge to stand right beside it.
    auto* card = new FiscalSectionCard(QString(), this);
    card->setObjectName(QStringLiteral("certificateCard"));
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Certificado digital"), card);
    title->setFont(robotoBold(14));
    title->setProperty("themeRole", QStringLiteral("primaryText"));
    header->addWidget(title);
    if (_employee) header->addWidget(new ViewOnlyBadgeWidget(card));
    // Takes up the rest of the row, so the title and the badge stay together on the left.
    header->addStretch(1);
    card->content()->addLayout(header);
    card->content()->addSpacing(15);
    card->content()->addWidget(new FiscalScreenControls::CertificateStatus(_ctrl, card));
    card->content()->addSpacing(12);
    // Both kinds of user see the status above, but for an employee the upload form is not created
    // at all. No pick, password or send control exists on that screen, only the explanation.
    if (_employee) {
        auto* only = new QLabel(
            QStringLiteral("Somente o dono da conta pode alterar o certificado digital."), card);
        only->setObjectName(QStringLiteral("certificateOwnerOnly"));
        only->setWordWrap(true);
        only->setFont(robotoRegular(12));
        only->setProperty("themeRole", QStringLiteral("hint"));
        card->content()->addWidget(only);
    } else {
        card->content()->addWidget(new FiscalScreenControls::CertificateUploadForm(_ctrl, card));
    }
    return card;
}

// The employee flag is used twice: it chooses the badge in the header, and it goes to the form,
// which has to adapt its own fields.
QWidget* FiscalScreen::buildIssuerSection() {
    auto* issuer = new FiscalScreenControls::ExpandableSection(
        MaterialIcons::place, QStringLiteral("Dados do Emitente"), true,
        _employee ? new ViewOnlyBadgeWidget : nullptr);
    issuer->content()->addWidget(
        hint(QStringLiteral("Exigido pela SEFAZ em toda nota fiscal emitida.")));
    issuer->content()->addWidget(new DadosEmitenteForm(_ctrl, _deps.cepLookup, _employee, issuer));
    return section(issuer, "issuerSection");
}

// Builds the id and the code side by side. The id field is wired to its setter in both cases; the
// code field depends on _employee.
QWidget* FiscalScreen::buildCscRow() {
    FiscalController* c = &_ctrl;
    _idCsc = new QLineEdit(this);
    _idCsc->setObjectName(QStringLiteral("fiscalIdCsc"));
    // Set before LabeledTextField receives the callback, so filling in the stored value is not
    // reported back as an edit. The code field below follows the same order.
    _idCsc->setText(_ctrl.settings().idCsc);
    auto* idField = new LabeledTextField(QStringLiteral("Id CSC"), _idCsc,
                                         [c](const QString& t) { c->setIdCsc(t); });
    _csc = new QLineEdit(this);
    _csc->setObjectName(QStringLiteral("fiscalCsc"));
    QWidget* cscField = nullptr;
    if (_employee) {
        // The code itself never reaches an employee's screen.
        _csc->setText(maskedCsc);
        // The callback is left empty on purpose of the mask: wired to setCsc(), this field could
        // store the mask text over the real code.
        cscField = new LabeledTextField(QStringLiteral("CSC (somente visualização)"), _csc, {},
                                        nullptr, true);
    } else {
        _csc->setText(_ctrl.settings().csc);
        // The stored code starts out hidden and is readable only after a click on the eye.
        _csc->setEchoMode(QLineEdit::Password);
        auto* eye = new QToolButton;
        eye->setObjectName(QStringLiteral("fiscalCscEye"));
        eye->setProperty("themeRole", QStringLiteral("iconButton"));
        eye->setFont(AppFonts::iconFont(20));
        eye->setText(MaterialIcons::visibility);
        QLineEdit* csc = _csc;
        // Goes by the field's current echo mode instead of a separate flag, so the icon and the
        // field change together on each click.
        connect(eye, &QToolButton::clicked, this, [csc, eye] {
            const bool hidden = csc->echoMode() == QLineEdit::Password;
            csc->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
            eye->setText(hidden ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
        });
        cscField = new LabeledTextField(
            QStringLiteral("CSC"), _csc, [c](const QString& t) { c->setCsc(t); }, eye);
    }
    auto* row = new ResponsiveFieldRow({idField, cscField}, {1, 2}, this);
    row->setObjectName(QStringLiteral("fiscalCscRow"));
    return row;
}

// Creates four steppers and lays them out in two pairs, the series beside the last number, under
// one hint per model. The steppers are made first, but the order on screen comes from the
// addWidget() calls further down. Series and last number have separate setters, so a change to one
// sends nothing for the other.
QWidget* FiscalScreen::buildNumbering() {
    FiscalController* c = &_ctrl;
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    using FiscalScreenControls::StepperField;
    _serieNfce = new StepperField(
        QStringLiteral("Série NFC-e"), [c](qint64 v) { c->setSerieNfce(v); }, box);
    _serieNfce->setObjectName(QStringLiteral("serieNfce"));
    _numeroNfce = new StepperField(
        QStringLiteral("Último número NFC-e"), [c](qint64 v) { c->setUltimoNumeroNfce(v); }, box);
    _numeroNfce->setObjectName(QStringLiteral("ultimoNumeroNfce"));
    _serieNfe = new StepperField(
        QStringLiteral("Série NF-e"), [c](qint64 v) { c->setSerieNfe(v); }, box);
    _serieNfe->setObjectName(QStringLiteral("serieNfe"));
    _numeroNfe = new StepperField(
        QStringLiteral("Último número NF-e"), [c](qint64 v) { c->setUltimoNumeroNfe(v); }, box);
    _numeroNfe->setObjectName(QStringLiteral("ultimoNumeroNfe"));
    column->addWidget(hint(QStringLiteral(
        "Série/Número NFC-e (utilize uma configuração única para cada dispositivo)")));
    column->addWidget(new ResponsiveFieldRow({_serieNfce, _numeroNfce}, {}, box));
    column->addWidget(hint(QStringLiteral(
        "Série/Número NF-e (utilize uma configuração única para cada dispositivo)")));
    column->addWidget(new ResponsiveFieldRow({_serieNfe, _numeroNfe}, {}, box));
    return box;
}

// Puts the QR code version, the CSC row, the numbering and the tax regime into one section, in the
// order in which they are added.
QWidget* FiscalScreen::buildEmissionSettings() {
    auto* emission = new FiscalScreenControls::ExpandableSection(
        MaterialIcons::settings, QStringLiteral("Configurações de emissão"), true);
    FiscalController* c = &_ctrl;
    QVBoxLayout* content = emission->content();
    content->addWidget(new FieldLabel(QStringLiteral("QR Code"), emission));
    _qrCode = new QComboBox(emission);
    _qrCode->setObjectName(QStringLiteral("fiscalQrCode"));
    // The value to store is the item data and the label is only for display: choosing "Versão 3.0"
    // sends "3.0". The label can be reworded without touching the setting.
    _qrCode->addItem(QStringLiteral("Versão 2.0"), QStringLiteral("2.0"));
    _qrCode->addItem(QStringLiteral("Versão 3.0"), QStringLiteral("3.0"));
    fieldDecoration(_qrCode);
    // activated comes from a choice by the user and not from setCurrentIndex(), so setting the box
    // from code does not write the value back as an edit.
    connect(_qrCode, &QComboBox::activated, this,
            [this, c](int index) { c->setQrCodeVersion(_qrCode->itemData(index).toString()); });
    content->addWidget(_qrCode);
    content->addWidget(buildCscRow());
    content->addWidget(buildNumbering());
    content->addWidget(new FieldLabel(QStringLiteral("Regime Tributário"), emission));
    _regime = new QComboBox(emission);
    _regime->setObjectName(QStringLiteral("fiscalRegime"));
    // The items carry no data, so their position is the link to the regime: the handler below
    // takes all().at(index) from the same list. Adding an extra item or sorting the box would
    // select the wrong regime.
    for (const FiscalRegimeTributario regime : FiscalRegime::all())
        _regime->addItem(FiscalRegime::label(regime));
    fieldDecoration(_regime);
    connect(_regime, &QComboBox::activated, this, [c](int index) {
        // QList::at() requires a valid index, so a negative one, which means no selection, is
        // dropped.
        if (index >= 0) c->setRegimeTributario(FiscalRegime::all().at(index));
    });
    content->addWidget(_regime);
    return section(emission, "emissionSection");
}

// Three tiles that each pass their new state to a setter, followed by the button that starts the
// SEFAZ connection test.
QWidget* FiscalScreen::buildOptions() {
    auto* options = new FiscalScreenControls::ExpandableSection(MaterialIcons::tune,
                                                                QStringLiteral("Opções"), true);
    FiscalController* c = &_ctrl;
    using FiscalScreenControls::CheckboxTile;
    _homologacao = new CheckboxTile(
        QStringLiteral("Ambiente de homologação"), [c](bool on) { c->setAmbienteHomologacao(on); },
        options);
    _homologacao->setObjectName(QStringLiteral("fiscalHomologacao"));
    _comprovante = new CheckboxTile(
        QStringLiteral("Imprimir comprovante não fiscal após a DANFE"),
        [c](bool on) { c->setImprimirComprovanteNaoFiscalAposDanfe(on); }, options);
    _comprovante->setObjectName(QStringLiteral("fiscalComprovante"));
    _nfeAutomatica = new CheckboxTile(
        QStringLiteral("Emitir NF-e automaticamente para pessoa jurídica (CNPJ)"),
        [c](bool on) { c->setEmitirNfeAutomaticoPessoaJuridica(on); }, options);
    _nfeAutomatica->setObjectName(QStringLiteral("fiscalNfeAutomatica"));
    for (CheckboxTile* tile : {_homologacao, _comprovante, _nfeAutomatica})
        options->content()->addWidget(tile);
    _test = FiscalScreenControls::iconTextButton(
        MaterialIcons::networkCheck, QStringLiteral("Testar conexão com a SEFAZ"),
        QStringLiteral("outlinedButton"), QStringLiteral("fiscalTestConnection"), options);
    _test->setMinimumHeight(42);
    _testSpinner = new CircularProgressWidget(_test);
    _testSpinner->setFixedSize(16, 16);
    _testSpinner->hide();
    // Index 1 places the hidden spinner inside the button's own layout. The cast is unchecked and
    // relies on iconTextButton() using a QHBoxLayout.
    static_cast<QHBoxLayout*>(_test->layout())->insertWidget(1, _testSpinner);
    // The task is started on the controller and the lambda does not capture the screen, so a test
    // still running when the screen closes has no pointer to it from here.
    connect(_test, &QPushButton::clicked, this,
            [c] { runDetached(c->testarConexao(), QStringLiteral("testar conexão")); });
    options->content()->addWidget(_test);
    return section(options, "optionsSection");
}

// Each text area receives its stored text and its setter in a single call, so no member is needed
// to reach it from this method afterwards.
QWidget* FiscalScreen::buildTexts() {
    auto* texts = new FiscalScreenControls::ExpandableSection(MaterialIcons::note,
                                                              QStringLiteral("Textos"), true);
    FiscalController* c = &_ctrl;
    texts->content()->addWidget(new FieldLabel(QStringLiteral("Motivo de cancelamento"), texts));
    texts->content()->addWidget(textArea(QStringLiteral("fiscalMotivo"),
                                         _ctrl.settings().motivoCancelamento,
                                         [c](const QString& t) { c->setMotivoCancelamento(t); }));
    texts->content()->addWidget(new FieldLabel(QStringLiteral("Informações adicionais"), texts));
    texts->content()->addWidget(
        textArea(QStringLiteral("fiscalInformacoes"), _ctrl.settings().informacoesAdicionais,
                 [c](const QString& t) { c->setInformacoesAdicionais(t); }));
    return section(texts, "textsSection");
}
