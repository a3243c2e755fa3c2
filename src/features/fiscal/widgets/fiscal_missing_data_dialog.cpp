/*
 * Asks for the tax codes that a sale's products lack and saves them product by product through the
 * verification service. Each product has an entry at the same index holding what was typed or
 * picked; the widgets are rebuilt from products and entries and can be thrown away at will. Saving
 * writes accepted codes back into the shared product list, so the caller sees them too. The
 * coroutines watch the dialog through a QPointer, because it can be destroyed while they wait. The
 * result travels through Navigation as an integer, or as an invalid QVariant for a cancel.
 */
#include "features/fiscal/widgets/fiscal_missing_data_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/fiscal/domain/services/ncm_verification_service_interface.h"
#include "features/fiscal/models/ncm_invalid_product_model.h"
#include "features/fiscal/widgets/fiscal_code_field.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/ncm_input_formatter.h"

// The list is shared with the caller and must not be null. The service is held by reference and
// has to outlive the dialog and a save still running.
FiscalMissingDataDialog::FiscalMissingDataDialog(std::shared_ptr<QList<Product>> products,
                                                 NcmVerificationServiceInterface& service,
                                                 FiscalPickers pickers, QWidget* parent)
    : QWidget(parent),
      _products(std::move(products)),
      _service(service),
      _pickers(std::move(pickers)) {
    setObjectName(QStringLiteral("fiscalMissingDataDialog"));
    setProperty("themeRole", QStringLiteral("sharedDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("edgeMargin", 30);
    setProperty("barrierDismissible", false);
    // One entry per product in the same order: all the later code pairs them by index, so the list
    // must keep its size and order while the dialog is open.
    for (const Product& product : *_products)
        _entries.append(Entry{QString(), product.cfop, product.csosnCst});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* icon = new QLabel(MaterialIcons::receiptLong, this);
    icon->setFont(AppFonts::iconFont(24));
    icon->setProperty("themeRole", QStringLiteral("error"));
    titleRow->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Nota fiscal não vai ser emitida agora"), this);
    title->setObjectName(QStringLiteral("missingDataTitle"));
    title->setFont(robotoBold(16));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setWordWrap(true);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("missingDataBody"));
    // The body's width is fixed so that its wrapped labels settle on one height; the scroll area
    // is 20 wider to leave room for the vertical bar.
    body->setFixedWidth(contentWidth);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(12);
    bodyColumn->addWidget(buildIntro());
    _productsColumn = new QVBoxLayout;
    _productsColumn->setSpacing(10);
    bodyColumn->addLayout(_productsColumn);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    scroll->setMinimumWidth(contentWidth + 20);
    column->addWidget(scroll, 1);
    column->addWidget(buildActions());
    // Comes after buildActions, since rebuildProducts ends in setSaving, which uses the three
    // buttons and the spinner.
    rebuildProducts();
}

FiscalMissingDataDialog::~FiscalMissingDataDialog() = default;

QSize FiscalMissingDataDialog::sizeHint() const {
    // As tall as the list needs, up to a height that leaves the page visible around it; the list
    // scrolls beyond.
    const auto* body = findChild<QWidget*>(QStringLiteral("missingDataBody"));
    const int list = body ? body->sizeHint().height() : 400;
    // The width adds the two side margins of 24 and the scroll area's extra 20. The height adds
    // 150 for what surrounds the list: a list of 300 gives 450, and from 570 on it stays at 720.
    return {contentWidth + 48 + 20, qMin(list + 150, 720)};
}

QWidget* FiscalMissingDataDialog::buildIntro() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* lead = new QLabel(QStringLiteral("Produto(s) sem dados fiscais completos — a NFC-e dessa "
                                           "venda vai ficar pendente até isso ser preenchido."),
                            box);
    lead->setObjectName(QStringLiteral("missingDataLead"));
    lead->setWordWrap(true);
    lead->setFont(robotoRegular(12));
    lead->setProperty("themeRole", QStringLiteral("hint"));
    column->addWidget(lead);
    auto* text = new QLabel(QStringLiteral("Só o NCM é obrigatório pra continuar — CFOP e CSOSN "
                                           "geralmente já estão configurados."),
                            box);
    text->setFont(robotoRegular(12));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    QWidget* note = fiscalNoticeBox(MaterialIcons::infoOutline, QStringLiteral("primaryText"),
                                    QStringLiteral("fiscalTint"), text, box);
    note->setObjectName(QStringLiteral("missingDataNote"));
    column->addWidget(note);
    return box;
}

// Cancel closes with no action and skip with its own, both at once; the register button starts
// save(), which closes the dialog only when it gets through the list.
QWidget* FiscalMissingDataDialog::buildActions() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), bar);
    _cancel->setObjectName(QStringLiteral("missingDataCancel"));
    _cancel->setProperty("themeRole", QStringLiteral("textButton"));
    connect(_cancel, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
    row->addWidget(_cancel);
    row->addStretch(1);
    _skip = new QPushButton(QStringLiteral("Continuar sem gerar NFe"), bar);
    _skip->setObjectName(QStringLiteral("missingDataSkip"));
    _skip->setProperty("themeRole", QStringLiteral("textButton"));
    connect(_skip, &QPushButton::clicked, this, [this] { finish(FiscalMissingDataAction::skip); });
    row->addWidget(_skip);
    _register = new QPushButton(QStringLiteral("Cadastrar e continuar"), bar);
    _register->setObjectName(QStringLiteral("missingDataRegister"));
    _register->setProperty("themeRole", QStringLiteral("primaryButton"));
    _register->setMinimumHeight(36);
    // The caption is cleared while saving, so the width is pinned to the caption plus 64;
    // otherwise the button would shrink around the spinner.
    _register->setMinimumWidth(
        _register->fontMetrics().horizontalAdvance(QStringLiteral("Cadastrar e continuar")) + 64);
    auto* spinnerRow = new QHBoxLayout(_register);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new CircularProgressWidget(_register);
    spinner->setObjectName(QStringLiteral("missingDataSpinner"));
    spinner->setColor(Qt::white);
    spinner->setFixedSize(18, 18);
    spinner->hide();
    spinnerRow->addWidget(spinner, 0, Qt::AlignCenter);
    _registerSpinner = spinner;
    connect(_register, &QPushButton::clicked, this,
            [this] { runDetached(save(), QStringLiteral("salvar dados fiscais da venda")); });
    row->addWidget(_register);
    return bar;
}

// Throws away the product blocks and builds them anew, so a field whose code has since been saved
// disappears while text not yet saved comes back from the entries. Pointers to the old fields are
// dead afterwards.
void FiscalMissingDataDialog::rebuildProducts() {
    while (QLayoutItem* item = _productsColumn->takeAt(0)) {
        // Gone at once: the blocks' fields are found by name right after.
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < _products->size(); ++i) _productsColumn->addWidget(productBlock(i));
    // New widgets start enabled; this applies the current saving state to them as well.
    setSaving(_saving);
}

// Adds a field only for a code the product itself lacks, whatever its entry holds. The index ends
// each object name, by which the pickers' coroutines find the field again, and the handlers
// capture the index instead of a widget.
QWidget* FiscalMissingDataDialog::productBlock(qsizetype index) {
    const Product& product = _products->at(index);
    const QString suffix = QString::number(index);
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("missingProduct_") + suffix);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* name = new QLabel(product.name.value_or(QString()), block);
    name->setObjectName(QStringLiteral("missingProductName_") + suffix);
    name->setFont(robotoBold(14));
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    column->addWidget(name);
    if (fiscalCodeMissing(product.ncm)) {
        const NcmLookupField ncm = ncmLookupField(
            QStringLiteral("NCM *"), QStringLiteral("missingNcm_") + suffix,
            QStringLiteral("missingNcmLookup_") + suffix, _entries[index].ncmText,
            [this, index] { runDetached(lookupNcm(index), QStringLiteral("consultar NCM")); },
            block);
        QLineEdit* field = ncm.edit;
        column->addWidget(ncm.field);
        // The shown text, after the mask: a key it drops never reaches the entry.
        connect(field, &QLineEdit::textChanged, this,
                [this, index](const QString& text) { _entries[index].ncmText = text; });
    }
    if (fiscalCodeMissing(product.cfop)) {
        auto* cfop = new FiscalCodeField(QStringLiteral("CFOP (opcional)"), cfopOptions(),
                                         _entries[index].cfop, block);
        cfop->setObjectName(QStringLiteral("missingCfop_") + suffix);
        connect(cfop, &FiscalCodeField::clicked, this,
                [this, index] { runDetached(pickCfop(index), QStringLiteral("escolher CFOP")); });
        column->addWidget(cfop);
    }
    if (fiscalCodeMissing(product.csosnCst)) {
        auto* csosn = new FiscalCodeField(QStringLiteral("CSOSN (opcional)"), csosnOptions(),
                                          _entries[index].csosn, block);
        csosn->setObjectName(QStringLiteral("missingCsosn_") + suffix);
        connect(csosn, &FiscalCodeField::clicked, this,
                [this, index] { runDetached(pickCsosn(index), QStringLiteral("escolher CSOSN")); });
        column->addWidget(csosn);
    }
    auto* divider = new QFrame(block);
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    column->addWidget(divider);
    return block;
}

// Locks or frees the whole dialog. With the register button disabled, a second click cannot start
// another save, and with the fields locked the entries copied by save() stay in step with what is
// shown.
void FiscalMissingDataDialog::setSaving(bool on) {
    _saving = on;
    _cancel->setEnabled(!on);
    _skip->setEnabled(!on);
    _register->setEnabled(!on);
    _register->setText(on ? QString() : QStringLiteral("Cadastrar e continuar"));
    _registerSpinner->setVisible(on);
    // The fields are searched for instead of remembered, because rebuildProducts replaces them.
    for (QLineEdit* field : findChildren<QLineEdit*>()) field->setEnabled(!on);
    for (QToolButton* lookup : findChildren<QToolButton*>()) lookup->setEnabled(!on);
    for (FiscalCodeField* code : findChildren<FiscalCodeField*>()) code->setEnabled(!on);
}

// First checks that each product without an NCM has some text for it, then sends one update per
// product and waits for each in turn. The first failure stops the run and keeps the dialog open;
// getting through the list closes it as registered.
QCoro::Task<> FiscalMissingDataDialog::save() {
    for (qsizetype i = 0; i < _products->size(); ++i) {
        // All products are checked before anything is sent, so a blank at the end of the list does
        // not leave the earlier ones saved. Spaces alone count as blank.
        if (fiscalCodeMissing(_products->at(i).ncm) && _entries[i].ncmText.trimmed().isEmpty()) {
            showCustomSnackBar(QStringLiteral("Informe o NCM de todos os produtos listados."));
            co_return;
        }
    }
    // Everything the loop needs is copied out of the dialog here, because members must not be read
    // after an await until self has been checked. The shared pointer keeps the list alive even if
    // the dialog goes.
    QPointer<FiscalMissingDataDialog> self(this);
    std::shared_ptr<QList<Product>> products = _products;
    NcmVerificationServiceInterface& service = _service;
    const QList<Entry> entries = _entries;
    setSaving(true);
    for (qsizetype i = 0; i < products->size(); ++i) {
        const Product& product = products->at(i);
        std::optional<QString> ncm;
        if (fiscalCodeMissing(product.ncm)) {
            // The mask is taken off before sending; if nothing is left, the NCM is not part of the
            // update.
            const QString digits = NcmInputFormatter::unformat(entries[i].ncmText.trimmed());
            if (!digits.isEmpty()) ncm = digits;
        }
        std::optional<QString> cfop;
        // Sent only when the product lacks the code and the entry has one, so a code the product
        // already has is never overwritten.
        if (fiscalCodeMissing(product.cfop) && !fiscalCodeMissing(entries[i].cfop))
            cfop = entries[i].cfop;
        std::optional<QString> csosn;
        if (fiscalCodeMissing(product.csosnCst) && !fiscalCodeMissing(entries[i].csosn))
            csosn = entries[i].csosn;
        // Nothing new for this product, which is also how a retry passes over products saved in an
        // earlier run.
        if (!ncm && !cfop && !csosn) continue;
        // The update addresses products by id, so one without an id is passed over and does not
        // stop the dialog from closing as registered.
        if (!product.id) continue;
        // Copied before the await for the failure message; the reference to the product is not
        // used again once the wait is over.
        const QString name = product.name.value_or(QString());
        QList<qint64> ids{*product.id};
        const bool ok = co_await service.bulkUpdateCodes(std::move(ids), ncm, cfop, csosn);
        if (ok) {
            // Written back before the check on self: the service has accepted the codes, so the
            // caller's list must show them even when the dialog is gone.
            Product& saved = (*products)[i];
            if (ncm) saved.ncm = ncm;
            if (cfop) saved.cfop = cfop;
            if (csosn) saved.csosnCst = csosn;
        }
        if (!self) co_return;
        if (!ok) {
            // Cleared before the rebuild, which would otherwise lock the new fields again. If the
            // second of three products fails, the first keeps its saved codes, and the second and
            // third keep their fields and typed text for another try.
            setSaving(false);
            rebuildProducts();
            showCustomSnackBar(QStringLiteral("Não foi possível salvar os dados fiscais de \"") +
                               name + QStringLiteral("\"."));
            co_return;
        }
    }
    if (self) finish(FiscalMissingDataAction::registered);
}

// Without a picker the button does nothing. A cancelled or empty pick leaves the typed text as it
// was.
QCoro::Task<> FiscalMissingDataDialog::lookupNcm(qsizetype index) {
    QPointer<FiscalMissingDataDialog> self(this);
    if (!_pickers.pickNcm) co_return;
    const std::optional<QString> code = co_await _pickers.pickNcm();
    if (!self || !code || code->isEmpty()) co_return;
    const QString formatted = NcmInputFormatter::format(*code);
    // The entry is set first, so the code is kept even if no field is found. Setting the field's
    // text then reaches the entry once more through textChanged, with whatever the mask leaves.
    _entries[index].ncmText = formatted;
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("missingNcm_") + QString::number(index)))
        field->setText(formatted);
}

// Opens the picker with the entry's present CFOP as the current choice; closing it without one
// changes nothing. The code stays in the entry until save() sends it.
QCoro::Task<> FiscalMissingDataDialog::pickCfop(qsizetype index) {
    QPointer<FiscalMissingDataDialog> self(this);
    if (!_pickers.pickCode) co_return;
    const std::optional<QString> code =
        co_await _pickers.pickCode(QStringLiteral("CFOP"), cfopOptions(), _entries[index].cfop);
    if (!self || !code) co_return;
    _entries[index].cfop = code;
    // Looked up by name after the wait, since the block may have been rebuilt meanwhile and an
    // earlier pointer would dangle.
    if (auto* field =
            findChild<FiscalCodeField*>(QStringLiteral("missingCfop_") + QString::number(index)))
        field->setCode(code);
}

// Works as pickCfop does, with the CSOSN options and the entry's csosn.
QCoro::Task<> FiscalMissingDataDialog::pickCsosn(qsizetype index) {
    QPointer<FiscalMissingDataDialog> self(this);
    if (!_pickers.pickCode) co_return;
    const std::optional<QString> code =
        co_await _pickers.pickCode(QStringLiteral("CSOSN"), csosnOptions(), _entries[index].csosn);
    if (!self || !code) co_return;
    _entries[index].csosn = code;
    if (auto* field =
            findChild<FiscalCodeField*>(QStringLiteral("missingCsosn_") + QString::number(index)))
        field->setCode(code);
}

// No action becomes an invalid QVariant, which stays distinct from an action whose integer value
// is 0.
void FiscalMissingDataDialog::finish(std::optional<FiscalMissingDataAction> action) {
    Navigation::closeView(this, action ? QVariant(static_cast<int>(*action)) : QVariant());
}

void FiscalMissingDataDialog::keyPressEvent(QKeyEvent* event) {
    // The user must answer: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event also keeps it from travelling on to a parent widget that might close
        // the view.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<std::optional<FiscalMissingDataAction>> showFiscalMissingDataDialog(
    std::shared_ptr<QList<Product>> products, NcmVerificationServiceInterface* service,
    FiscalPickers pickers) {
    // With no service or no list there is nothing to ask, and the caller gets the same answer as
    // for a cancel.
    if (!service || !products) co_return std::nullopt;
    // The factory owns copies of the shared list and the pickers, while the service is a bare
    // pointer that must stay valid until the dialog and its save are done.
    ViewFactory factory = [products, service, pickers]() -> QWidget* {
        return new FiscalMissingDataDialog(products, *service, pickers);
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, std::move(factory));
    // Tested before the conversion: toInt on an invalid QVariant gives 0, which the cast would
    // turn into an action the user never chose.
    if (!answer.isValid()) co_return std::nullopt;
    co_return static_cast<FiscalMissingDataAction>(answer.toInt());
}
