/*
 * Builds four widgets that show and edit parts of the fiscal settings held by a FiscalController:
 * the certificate state, the certificate upload, the authorized documents and the POS options.
 * They keep no copy of the settings: a click goes to the controller, and a ControllerFollower
 * calls refresh() or rebuild(), which reads the controller again. Each constructor creates its
 * children, fills them once through that same method and then attaches the follower. The two list
 * editors make their rows anew on every pass, so a row's delete handler carries its own copies of
 * what it needs. Dialogs and uploads run as detached coroutines.
 */
#include "features/fiscal/screens/fiscal_screen_editors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/screens/fiscal_screen_controls.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace FiscalScreenControls {

namespace {

// Word wrap is on for every line made here, so a long certificate subject or document grows in
// height instead of widening the form.
QLabel* textLine(const QString& text, const QString& role, int size, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(robotoRegular(size));
    label->setProperty("themeRole", role);
    return label;
}

QFrame* thinDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setProperty("themeRole", QStringLiteral("divider"));
    return line;
}

// Rows made while their section is closed would stay hidden when it opens: shown here, they
// appear with it.
void showRows(QVBoxLayout* layout) {
    // widget() is null for spacers and nested layouts, hence the test.
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* w = layout->itemAt(i)->widget()) w->show();
}

// One entry of a list: its text and a delete button in the error colour that asks first.
QWidget* listRow(const QString& text, const QString& name, const QString& question,
                 std::function<void()> onRemove, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->addWidget(textLine(text, QStringLiteral("bodyText"), 14, row), 1);
    auto* remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("removeButton"));
    remove->setProperty("themeRole", QStringLiteral("errorIconButton"));
    remove->setText(MaterialIcons::deleteOutline);
    remove->setFont(AppFonts::iconFont(20));
    remove->setCursor(Qt::PointingHandCursor);
    // The row is the context object, so the connection ends when a rebuild deletes the row. The
    // question and the callback are captured by value because the dialog can still be open when
    // that happens.
    QObject::connect(remove, &QToolButton::clicked, row, [question, onRemove] {
        ConfirmationDialogWidget::Options options;
        options.icon = QStringLiteral("assets/image/warning.png");
        options.description = question;
        // The dialog is told to leave before the removal, because onRemove changes the controller
        // and that in turn rebuilds the list this row belongs to.
        options.onYes = [onRemove] {
            Navigation::back();
            onRemove();
        };
        // The lambda is a coroutine and captures nothing: the options come in as a parameter,
        // which is kept in the coroutine's own frame. A capture would live in the lambda object, a
        // temporary that is gone at the end of this statement while the coroutine is still
        // suspended on the dialog.
        runDetached(
            [](ConfirmationDialogWidget::Options question) -> QCoro::Task<> {
                // Started before the await: GCC 12 destroys an aggregate argument of an awaited
                // call twice.
                QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
                // The result is dropped, since a confirmed removal has already gone through onYes.
                co_await std::move(shown);
            }(std::move(options)),
            QStringLiteral("remover da lista"));
    });
    line->addWidget(remove);
    return row;
}

QPushButton* addButton(const QString& text, const QString& name, QWidget* parent) {
    return iconTextButton(MaterialIcons::add, text, QStringLiteral("textButton"), name, parent);
}

}  // namespace

// Lays out an icon beside two text lines and leaves their content, roles and tint to refresh(), so
// the first display and later changes take the same path.
CertificateStatus::CertificateStatus(FiscalController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("certificateStatus"));
    // A QWidget subclass paints no style sheet background without this attribute, and the tint
    // chosen in refresh() would not appear.
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    _icon = new QLabel(this);
    _icon->setFont(AppFonts::iconFont(26));
    row->addWidget(_icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    _line = textLine(QString(), QStringLiteral("bodyText"), 14, this);
    _line->setObjectName(QStringLiteral("certificateLine"));
    // Replaces the regular face that textLine() has just set, so the order of the two calls
    // matters.
    _line->setFont(robotoMedium(14));
    texts->addWidget(_line);
    _detail = textLine(QString(), QStringLiteral("hint"), 12, this);
    _detail->setObjectName(QStringLiteral("certificateDetail"));
    texts->addWidget(_detail);
    row->addLayout(texts, 1);
    refresh();
    // Attached last: refresh() uses the three labels without checking them, so they must exist
    // before a change can arrive.
    new ControllerFollower(this, {&_controller}, [this] { refresh(); });
}

CertificateStatus::~CertificateStatus() = default;

// An unset subject and an empty one both count as no certificate. The expiry appears only with an
// active certificate whose date is known; otherwise the second line is the support hint. With
// subject "X" and no date, the lines are "Certificado ativo: X" and the hint.
void CertificateStatus::refresh() {
    const FiscalSettingsModel& s = _controller.settings();
    const bool active = s.certificateSubject && !s.certificateSubject->isEmpty();
    const QString hint = QStringLiteral(
        "O certificado é configurado direto no servidor pela "
        "equipe de suporte, não neste dispositivo.");
    _icon->setText(active ? MaterialIcons::verifiedUser : MaterialIcons::warning);
    _icon->setProperty("themeRole",
                       active ? QStringLiteral("primaryText") : QStringLiteral("error"));
    setProperty("themeRole",
                active ? QStringLiteral("fiscalStatusOk") : QStringLiteral("fiscalStatusMissing"));
    _line->setText(active ? QStringLiteral("Certificado ativo: ") + *s.certificateSubject
                          : QStringLiteral("Nenhum certificado configurado"));
    _detail->setText(active && s.certificateValidUntil
                         ? QStringLiteral("Válido até ") + *s.certificateValidUntil
                         : hint);
    // Qt matches property selectors when a widget is polished, so a new themeRole shows only after
    // the style has been taken off and put on again. Just these two widgets change role; the text
    // lines keep theirs.
    for (QWidget* w : std::initializer_list<QWidget*>{this, _icon}) {
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
}

// Creates both stages of the upload at once, the pick button and the panel with file name,
// password and send button. refresh() then decides which of the two is visible.
CertificateUploadForm::CertificateUploadForm(FiscalController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("certificateUploadForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    _pick =
        iconTextButton(MaterialIcons::upload, QStringLiteral("Selecionar certificado (.pfx)"),
                       QStringLiteral("outlinedButton"), QStringLiteral("certificatePick"), this);
    _pick->setMinimumHeight(40);
    // Nothing is done with the outcome here: the picked file is kept by the controller, and
    // refresh() switches the form to its second stage when it finds one there.
    connect(_pick, &QPushButton::clicked, this, [this] {
        runDetached(_controller.pickCertificateFile(), QStringLiteral("escolher certificado"));
    });
    column->addWidget(_pick);

    _picked = new QWidget(this);
    auto* pickedColumn = new QVBoxLayout(_picked);
    pickedColumn->setContentsMargins(0, 0, 0, 0);
    pickedColumn->setSpacing(10);
    auto* fileRow = new QHBoxLayout;
    auto* doc = new QLabel(MaterialIcons::description, _picked);
    doc->setFont(AppFonts::iconFont(22));
    doc->setProperty("themeRole", QStringLiteral("primaryText"));
    fileRow->addWidget(doc);
    _fileName = new QLabel(_picked);
    _fileName->setObjectName(QStringLiteral("certificateFileName"));
    _fileName->setProperty("themeRole", QStringLiteral("bodyText"));
    // With the Ignored policy the text has no say in the label's width. Otherwise a long file name
    // would widen the whole form and push the cancel button outwards.
    _fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fileRow->addWidget(_fileName, 1);
    _cancel = new QToolButton(_picked);
    _cancel->setObjectName(QStringLiteral("certificateCancel"));
    _cancel->setProperty("themeRole", QStringLiteral("iconButton"));
    _cancel->setText(MaterialIcons::close);
    _cancel->setFont(AppFonts::iconFont(20));
    _cancel->setToolTip(QStringLiteral("Cancelar"));
    connect(_cancel, &QToolButton::clicked, this,
            [this] { _controller.cancelCertificateSelection(); });
    fileRow->addWidget(_cancel);
    pickedColumn->addLayout(fileRow);
    _password = new QLineEdit(_picked);
    _password->setObjectName(QStringLiteral("certificatePassword"));
    _password->setEchoMode(QLineEdit::Password);
    // Created without a parent because it is handed to fieldDecoration() below, together with the
    // field it belongs to.
    _eye = new QToolButton;
    _eye->setObjectName(QStringLiteral("certificatePasswordEye"));
    _eye->setProperty("themeRole", QStringLiteral("iconButton"));
    _eye->setFont(AppFonts::iconFont(20));
    _eye->setText(MaterialIcons::visibility);
    // The echo mode itself is the state, so there is no flag to keep in step: Password becomes
    // Normal with the visibilityOff icon, and the next click turns both back.
    connect(_eye, &QToolButton::clicked, this, [this] {
        const bool hidden = _password->echoMode() == QLineEdit::Password;
        _password->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        _eye->setText(hidden ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
    });
    fieldDecoration(_password, std::nullopt, QStringLiteral("Senha do certificado"), _eye);
    pickedColumn->addWidget(_password);
    _send =
        iconTextButton(MaterialIcons::upload, QStringLiteral("Enviar certificado"),
                       QStringLiteral("primaryButton"), QStringLiteral("certificateSend"), _picked);
    _send->setMinimumHeight(40);
    // A child of the send button, put into the button's own layout below. That unchecked cast
    // requires iconTextButton() to build its button on a QHBoxLayout; another layout type there
    // would break it.
    _spinner = new CircularProgressWidget(_send);
    _spinner->setColor(Qt::white);
    _spinner->setFixedSize(16, 16);
    _spinner->hide();
    // In the icon's place while the upload runs.
    static_cast<QHBoxLayout*>(_send->layout())->insertWidget(1, _spinner);
    connect(_send, &QPushButton::clicked, this,
            [this] { runDetached(upload(), QStringLiteral("enviar certificado")); });
    pickedColumn->addWidget(_send);
    column->addWidget(_picked);
    refresh();
    new ControllerFollower(this, {&_controller}, [this] { refresh(); });
}

CertificateUploadForm::~CertificateUploadForm() = default;

// Derives the whole look from two controller values, whether a file is picked and whether an
// upload runs. Exactly one of the pick button and the panel is shown, so cancelling the selection
// leads back to the first stage without further code.
void CertificateUploadForm::refresh() {
    const bool picked = _controller.pickedCertificateFile().has_value();
    const bool uploading = _controller.isUploadingCertificate();
    _pick->setVisible(!picked);
    _picked->setVisible(picked);
    if (picked) {
        const QString name = _controller.pickedCertificateFile()->name;
        // Before the first layout the label has no meaningful width, so at least 80 pixels are
        // assumed: a width of 30 is elided to 80, one of 200 to 200. The tooltip keeps the full
        // name.
        _fileName->setText(_fileName->fontMetrics().elidedText(name, Qt::ElideRight,
                                                               qMax(80, _fileName->width())));
        _fileName->setToolTip(name);
    }
    // Locked for the length of the upload, so that the selection cannot be cancelled halfway and a
    // second upload cannot be started from this form.
    _cancel->setEnabled(!uploading);
    _password->setEnabled(!uploading);
    _eye->setEnabled(!uploading);
    _send->setEnabled(!uploading);
    // The empty icon leaves its place to the spinner, which is shown under the same condition.
    setIconText(_send, uploading ? QString() : MaterialIcons::upload,
                uploading ? QStringLiteral("Enviando...") : QStringLiteral("Enviar certificado"));
    _spinner->setVisible(uploading);
}

// Sends the typed password with the file the controller already holds. The password is read before
// the first suspension, while the form is sure to exist.
QCoro::Task<> CertificateUploadForm::upload() {
    QPointer<CertificateUploadForm> self(this);
    FiscalController& controller = _controller;
    const bool ok = co_await controller.uploadCertificate(_password->text());
    // The form can be closed while the upload is running. The QPointer is null then, and no member
    // may be touched past this point.
    if (!self) co_return;
    // Cleared after a failure as well as a success, so a new attempt starts with an empty password
    // field.
    _password->clear();
    // Only a successful upload drops the focus. focusWidget() is null when no child of the form
    // has had it, hence the second test.
    if (ok && focusWidget()) focusWidget()->clearFocus();
}

// Only the nested _rows layout is emptied and refilled by rebuild(). The entry and the add button
// stay outside it, so text being typed survives a change elsewhere in the settings.
AuthorizedDocumentsEditor::AuthorizedDocumentsEditor(FiscalController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("authorizedDocumentsEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    _rows = new QVBoxLayout;
    _rows->setSpacing(4);
    column->addLayout(_rows);
    _entry = new QLineEdit(this);
    _entry->setObjectName(QStringLiteral("authorizedDocumentEntry"));
    fieldDecoration(_entry, std::nullopt, QStringLiteral("CPF ou CNPJ"));
    column->addWidget(_entry);
    auto* add = addButton(QStringLiteral("CPF/CNPJ autorizado"),
                          QStringLiteral("authorizedDocumentAdd"), this);
    // The text goes to the controller as typed, and the field is emptied without waiting for an
    // outcome. The new row comes from rebuild(), not from here.
    connect(add, &QPushButton::clicked, this, [this] {
        _controller.addAuthorizedDocument(_entry->text());
        _entry->clear();
    });
    column->addWidget(add, 0, Qt::AlignLeft);
    rebuild();
    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
}

AuthorizedDocumentsEditor::~AuthorizedDocumentsEditor() = default;

// Replaces all rows with the controller's present list. An empty list gives a single hint line;
// otherwise a divider goes before each entry but the first, so three entries make three rows and
// two dividers.
void AuthorizedDocumentsEditor::rebuild() {
    clearLayout(_rows, ClearedWidgets::takenOutAtOnce);
    const QList<FiscalAuthorizedDocument>& list = _controller.settings().cpfCnpjAutorizados;
    if (list.isEmpty()) {
        auto* none = textLine(QStringLiteral("Nenhum CPF/CNPJ autorizado."), QStringLiteral("hint"),
                              12, this);
        none->setObjectName(QStringLiteral("authorizedDocumentsEmpty"));
        _rows->addWidget(none);
        showRows(_rows);
        return;
    }
    // The delete handlers run long after this method has returned, so they get the controller's
    // pointer and not the list reference, which is meant for this pass only.
    FiscalController* c = &_controller;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) _rows->addWidget(thinDivider(this));
        // The id is captured and not the index: the list may have changed by the time the user
        // confirms, and position i could then belong to another entry.
        const QString id = list[i].id;
        // Object names follow the position, starting with authorizedDocument_0, so an entry's name
        // changes when one before it is removed.
        _rows->addWidget(listRow(
            list[i].document, QStringLiteral("authorizedDocument_") + QString::number(i),
            QStringLiteral("Deseja remover \"%1\" da lista de autorizados?").arg(list[i].document),
            [c, id] { c->removeAuthorizedDocument(id); }, this));
    }
    showRows(_rows);
}

// Creates the fixed controls once and leaves their values to rebuild(). The setting handlers
// capture only the controller pointer, since they read nothing from the editor.
PosSettingsEditor::PosSettingsEditor(FiscalController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("posSettingsEditor"));
    FiscalController* c = &_controller;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(textLine(QStringLiteral("Este recurso solicitará o preenchimento das "
                                              "informações de POS ao finalizar a venda."),
                               QStringLiteral("hint"), 12, this));
    auto* enabledRow = new QHBoxLayout;
    _enabled = new Toggle(this);
    _enabled->setObjectName(QStringLiteral("posEnabled"));
    // The click only reports the wanted state. rebuild() later sets the switch from the settings,
    // so the stored value has the last word over what is displayed.
    connect(_enabled, &Toggle::clicked, this, [c](bool on) { c->setPosEnabled(on); });
    enabledRow->addWidget(_enabled);
    enabledRow->addWidget(
        textLine(QStringLiteral("Habilitar"), QStringLiteral("bodyText"), 14, this), 1);
    column->addLayout(enabledRow);
    auto* required =
        textLine(QStringLiteral("Campos obrigatórios:"), QStringLiteral("bodyText"), 14, this);
    required->setFont(robotoBold(14));
    column->addWidget(required);
    _institution = new CheckboxTile(
        QStringLiteral("Instituição financeira"),
        [c](bool on) { c->setPosRequireFinancialInstitution(on); }, this);
    _institution->setObjectName(QStringLiteral("posRequireInstitution"));
    _brand = new CheckboxTile(
        QStringLiteral("Bandeira do cartão"), [c](bool on) { c->setPosRequireCardBrand(on); },
        this);
    _brand->setObjectName(QStringLiteral("posRequireBrand"));
    _authorization = new CheckboxTile(
        QStringLiteral("Número de autorização"),
        [c](bool on) { c->setPosRequireAuthorizationNumber(on); }, this);
    _authorization->setObjectName(QStringLiteral("posRequireAuthorization"));
    for (CheckboxTile* tile : {_institution, _brand, _authorization}) column->addWidget(tile);
    auto* institutions =
        textLine(QStringLiteral("Instituições financeiras:"), QStringLiteral("bodyText"), 14, this);
    institutions->setFont(robotoBold(14));
    column->addWidget(institutions);
    _rows = new QVBoxLayout;
    _rows->setSpacing(4);
    column->addLayout(_rows);
    _entry = new QLineEdit(this);
    _entry->setObjectName(QStringLiteral("posInstitutionEntry"));
    fieldDecoration(_entry, std::nullopt, QStringLiteral("Nome da instituição financeira"));
    column->addWidget(_entry);
    auto* add = addButton(QStringLiteral("Adicionar instituição"),
                          QStringLiteral("posInstitutionAdd"), this);
    // Unlike the handlers above, this one needs the editor itself, to read the entry and then
    // empty it.
    connect(add, &QPushButton::clicked, this, [this] {
        _controller.addPosInstitution(_entry->text());
        _entry->clear();
    });
    column->addWidget(add, 0, Qt::AlignLeft);
    rebuild();
    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
}

PosSettingsEditor::~PosSettingsEditor() = default;

// Brings the switch, the tiles and the institution rows in line with the settings. The fixed
// controls are updated in place, while the rows are thrown away and made again.
void PosSettingsEditor::rebuild() {
    const FiscalPosSettings& pos = _controller.settings().pos;
    _enabled->setChecked(pos.enabled);
    _institution->setValue(pos.requireFinancialInstitution);
    _brand->setValue(pos.requireCardBrand);
    _authorization->setValue(pos.requireAuthorizationNumber);
    // The required fields matter only while POS is enabled. This changes whether the tiles are
    // active, not their stored values, so the earlier choices are still there when POS is switched
    // on again.
    for (CheckboxTile* tile : {_institution, _brand, _authorization}) tile->setActive(pos.enabled);
    clearLayout(_rows, ClearedWidgets::takenOutAtOnce);
    if (pos.institutions.isEmpty()) {
        auto* none = textLine(QStringLiteral("Nenhuma instituição adicionada."),
                              QStringLiteral("hint"), 12, this);
        none->setObjectName(QStringLiteral("posInstitutionsEmpty"));
        _rows->addWidget(none);
        showRows(_rows);
        return;
    }
    FiscalController* c = &_controller;
    for (qsizetype i = 0; i < pos.institutions.size(); ++i) {
        if (i > 0) _rows->addWidget(thinDivider(this));
        // Copies, because pos refers to the controller's own settings and the handler outlives
        // this pass. The id decides what is removed; the name is only for the row and the
        // question.
        const QString id = pos.institutions[i].id;
        const QString name = pos.institutions[i].name;
        _rows->addWidget(listRow(
            name, QStringLiteral("posInstitution_") + QString::number(i),
            QStringLiteral("Deseja remover \"%1\" da lista de instituições?").arg(name),
            [c, id] { c->removePosInstitution(id); }, this));
    }
    showRows(_rows);
}

}  // namespace FiscalScreenControls
