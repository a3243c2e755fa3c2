/*
 * Builds the fiscal settings page as one scrolling column of cards and keeps many of its widgets
 * in step with the controller's record. The constructor creates all the widgets first, then calls
 * refresh() once and hands the same call to a ControllerFollower. Data flows from the controller
 * to the widgets through refresh(), and back through the callbacks given to the controls. The back
 * arrow and the back keys both end in leave(), which decides whether the page may close at once.
 */
#include "features/fiscal/screens/fiscal_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirm_discard_changes.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/screens/fiscal_screen_controls.h"
#include "features/fiscal/screens/fiscal_screen_editors.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

using FiscalScreenControls::ExpandableSection;

// _ctrl is bound through the member _deps, since the parameter has already been moved from. This
// relies on _deps being declared before _ctrl in the class, and on a fiscal controller being
// present in the dependencies.
FiscalScreen::FiscalScreen(FiscalScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _ctrl(*_deps.fiscal) {
    setObjectName(QStringLiteral("fiscalScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    // An unset isEmployee counts as "not an employee"; the first test keeps it from being called.
    _employee = _deps.isEmployee && _deps.isEmployee();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildBar());

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("fiscalScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setAttribute(Qt::WA_StyledBackground);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(15);
    column->addWidget(buildEmissionCard());
    column->addWidget(buildCertificateCard());
    column->addWidget(buildIssuerSection());
    column->addWidget(buildEmissionSettings());
    column->addWidget(buildOptions());
    column->addWidget(buildTexts());
    auto* authorized = new ExpandableSection(
        MaterialIcons::person, QStringLiteral("CPF/CNPJ autorizado a obter o XML"), false);
    authorized->content()->addWidget(
        new FiscalScreenControls::AuthorizedDocumentsEditor(_ctrl, authorized));
    // The section was created without a parent. section() names it and gives it one, and the
    // column then moves it under the scrolled body.
    column->addWidget(section(authorized, "authorizedSection"));
    auto* pos =
        new ExpandableSection(MaterialIcons::creditCard, QStringLiteral("Informações POS"), false);
    pos->content()->addWidget(new FiscalScreenControls::PosSettingsEditor(_ctrl, pos));
    column->addWidget(section(pos, "posSection"));
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    // Must come after the builders: refresh() uses _enabled, _qrCode, _regime, _test and other
    // pointers that are null until their cards are built.
    refresh();
    new ControllerFollower(this, {&_ctrl}, [this] { refresh(); });
}

FiscalScreen::~FiscalScreen() = default;

QWidget* FiscalScreen::buildBar() {
    // Created without a parent because the bar does not exist yet; pageBar() puts the button in
    // its layout, which makes the bar its owner.
    auto* save = FiscalScreenControls::iconTextButton(MaterialIcons::save, QStringLiteral("Salvar"),
                                                      QStringLiteral("primaryButton"),
                                                      QStringLiteral("fiscalSave"), nullptr);
    connect(save, &QPushButton::clicked, this,
            [this] { runDetached(_ctrl.save(), QStringLiteral("salvar configurações fiscais")); });
    return FiscalScreenControls::pageBar(QStringLiteral("fiscalBar"), QStringLiteral("Nota fiscal"),
                                         [this] { leave(); }, save, this);
}

QWidget* FiscalScreen::section(ExpandableSection* section, const char* name) {
    section->setObjectName(QLatin1String(name));
    section->setParent(this);
    return section;
}

QWidget* FiscalScreen::hint(const QString& text) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setFont(robotoRegular(12));
    label->setProperty("themeRole", QStringLiteral("hint"));
    return label;
}

// The text is set before the signal is connected, so filling the area does not call the setter or
// count as an edit. Afterwards the setter gets the whole text at each change, not just the part
// typed.
QPlainTextEdit* FiscalScreen::textArea(const QString& name, const QString& text,
                                       std::function<void(const QString&)> setter) {
    auto* area = new QPlainTextEdit(this);
    area->setObjectName(name);
    area->setPlainText(text);
    area->setProperty("themeRole", QStringLiteral("fiscalField"));
    // Room for three lines plus 20 pixels for the frame and padding: a line spacing of 16 gives a
    // height of 68.
    area->setFixedHeight(area->fontMetrics().lineSpacing() * 3 + 20);
    connect(area, &QPlainTextEdit::textChanged, this,
            [area, setter = std::move(setter)] { setter(area->toPlainText()); });
    return area;
}

QWidget* FiscalScreen::buildEmissionCard() {
    auto* card = new FiscalSectionCard(QString(), this);
    card->setObjectName(QStringLiteral("emissionCard"));
    FiscalController* c = &_ctrl;
    _enabled = new FiscalScreenControls::SwitchTile(
        QStringLiteral("Habilitar emissão de notas"),
        QStringLiteral("Ativa a emissão fiscal (NFC-e/NF-e) para este restaurante."),
        [c](bool on) { c->setEnabled(on); }, card);
    _enabled->setObjectName(QStringLiteral("fiscalEnabled"));
    card->content()->addWidget(_enabled);
    return card;
}

// Copies the controller's state into the widgets. The switch, the check boxes and the steppers do
// not call back when set this way, so writing to them here cannot loop into the controller. The
// CSC fields and the text areas are not written here.
void FiscalScreen::refresh() {
    const FiscalSettingsModel& s = _ctrl.settings();
    _enabled->setValue(s.enabled);
    // findData() gives -1 when no item carries the stored version.
    const int qr = _qrCode->findData(s.qrCodeVersion);
    if (qr >= 0) {
        _qrCode->setCurrentIndex(qr);
    } else {
        // A version the list does not offer stays shown as it is until the user picks one.
        _qrCode->addItem(QStringLiteral("Versão ") + s.qrCodeVersion, s.qrCodeVersion);
        // The added item is the last one, hence count - 1. It carries the version as its data, so
        // the next refresh finds it and does not add it again.
        _qrCode->setCurrentIndex(_qrCode->count() - 1);
    }
    _serieNfce->setValue(s.serieNfce);
    _numeroNfce->setValue(s.ultimoNumeroNfce);
    _serieNfe->setValue(s.serieNfe);
    _numeroNfe->setValue(s.ultimoNumeroNfe);
    // The position in FiscalRegime::all() serves as the combo index, so the combo must list the
    // regimes in that same order. A value outside the list gives -1, which leaves nothing
    // selected.
    _regime->setCurrentIndex(static_cast<int>(FiscalRegime::all().indexOf(s.regimeTributario)));
    _homologacao->setValue(s.ambienteHomologacao);
    _comprovante->setValue(s.imprimirComprovanteNaoFiscalAposDanfe);
    _nfeAutomatica->setValue(s.emitirNfeAutomaticoPessoaJuridica);
    const bool testing = _ctrl.isTestingConnection();
    _test->setEnabled(!testing);
    _testSpinner->setVisible(testing);
    // The empty icon hides the glyph while the test runs, leaving the spinner as the only sign
    // beside the caption.
    FiscalScreenControls::setIconText(
        _test, testing ? QString() : MaterialIcons::networkCheck,
        testing ? QStringLiteral("Testando…") : QStringLiteral("Testar conexão com a SEFAZ"));
}

void FiscalScreen::leave() {
    if (!_ctrl.isDirty()) {
        Navigation::closeView(this);
        return;
    }
    // The pointer is passed as a parameter, not captured: the lambda object is gone once this
    // statement ends, while parameters live in the coroutine's own frame. The QPointer turns null
    // if the screen is destroyed while the question is open, so it is tested after the wait.
    runDetached(
        [](QPointer<FiscalScreen> self) -> QCoro::Task<> {
            const bool discard = co_await confirmDiscardChanges();
            if (self && discard) Navigation::closeView(self);
        }(QPointer<FiscalScreen>(this)),
        QStringLiteral("sair das configurações fiscais"));
}

void FiscalScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepting the key keeps it from travelling on to the parent widgets, which could
        // otherwise react to the same press.
        event->accept();
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}
