/*
 * Goes through a list of product ids one at a time and asks only for the fiscal codes each product
 * lacks. showProduct() builds the fields for _ids[_index], the picker coroutines fill them, and
 * applyAndNext() checks them and waits for the controller; on success goNext() moves on or closes
 * the dialog. The product is looked up in the controller's list each time, not kept in the dialog.
 * The dialog can be closed while a coroutine waits, so those that touch it afterwards hold a
 * QPointer and test it first.
 */
#include "features/fiscal/screens/ncm_sequential_codes_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/fiscal/controllers/ncm_verification_controller.h"
#include "features/fiscal/widgets/fiscal_code_field.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/ncm_input_formatter.h"

// The ids and pickers become the dialog's own, but the controller is kept by reference and must
// outlive it.
NcmSequentialCodesDialog::NcmSequentialCodesDialog(QList<qint64> productIds,
                                                   NcmVerificationController& controller,
                                                   FiscalPickers pickers, QWidget* parent)
    : QWidget(parent),
      _ids(std::move(productIds)),
      _controller(controller),
      _pickers(std::move(pickers)) {
    setObjectName(QStringLiteral("ncmSequentialDialog"));
    setProperty("themeRole", QStringLiteral("sharedDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("edgeMargin", 30);
    setProperty("barrierDismissible", false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(4);
    _position = new QLabel(this);
    _position->setObjectName(QStringLiteral("ncmStepPosition"));
    _position->setFont(robotoRegular(12));
    _position->setProperty("themeRole", QStringLiteral("hint"));
    column->addWidget(_position);
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("ncmStepName"));
    _name->setFont(robotoBold(16));
    _name->setProperty("themeRole", QStringLiteral("bodyText"));
    _name->setWordWrap(true);
    column->addWidget(_name);
    column->addSpacing(16);
    _fields = new QVBoxLayout;
    _fields->setSpacing(12);
    column->addLayout(_fields);
    column->addSpacing(20);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancel->setObjectName(QStringLiteral("ncmStepCancel"));
    _cancel->setProperty("themeRole", QStringLiteral("textButton"));
    connect(_cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    actions->addWidget(_cancel);
    // Made without a label: showProduct() sets it, since the wording changes on the last product.
    // The same goes for the apply button.
    _skip = new QPushButton(this);
    _skip->setObjectName(QStringLiteral("ncmStepSkip"));
    _skip->setProperty("themeRole", QStringLiteral("textButton"));
    connect(_skip, &QPushButton::clicked, this, [this] { goNext(); });
    actions->addWidget(_skip);
    _apply = new QPushButton(this);
    _apply->setObjectName(QStringLiteral("ncmStepApply"));
    _apply->setProperty("themeRole", QStringLiteral("primaryButton"));
    _apply->setMinimumHeight(36);
    // Keeps the button from shrinking around the spinner when setBusy() takes its text away.
    _apply->setMinimumWidth(160);
    auto* spinnerRow = new QHBoxLayout(_apply);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    _spinner = new CircularProgressWidget(_apply);
    _spinner->setColor(Qt::white);
    _spinner->setFixedSize(16, 16);
    _spinner->hide();
    spinnerRow->addWidget(_spinner, 0, Qt::AlignCenter);
    // A slot cannot await, so the coroutine is started detached; setBusy() shows its progress in
    // the button.
    connect(_apply, &QPushButton::clicked, this,
            [this] { runDetached(applyAndNext(), QStringLiteral("aplicar dados fiscais")); });
    actions->addWidget(_apply);
    column->addLayout(actions);
    // Has to come last, as it writes to the labels, buttons and field layout made above.
    showProduct();
}

NcmSequentialCodesDialog::~NcmSequentialCodesDialog() = default;

QSize NcmSequentialCodesDialog::sizeHint() const {
    // The width is fixed; the height follows the layout, which changes with the number of fields
    // the product needs.
    return {460, layout()->totalSizeHint().height()};
}

QCoro::Task<> NcmSequentialCodesDialog::show(QList<qint64> productIds,
                                             NcmVerificationController* controller,
                                             FiscalPickers pickers) {
    // The factory holds its own copies of the ids and pickers. The controller is held as a pointer
    // and dereferenced when the dialog is made, so it must not be null.
    ViewFactory factory = [productIds, controller, pickers]() -> QWidget* {
        return new NcmSequentialCodesDialog(productIds, *controller, pickers);
    };
    co_await Navigation::showView(ViewKind::dialog, std::move(factory));
}

// Gives a copy, so a caller can go on using the product across a co_await even if the controller's
// list changes. None when the index is out of range, there is no list, or the id is not in it.
std::optional<NcmInvalidProductModel> NcmSequentialCodesDialog::current() const {
    if (_index < 0 || _index >= _ids.size() || !_controller.products()) return std::nullopt;
    for (const NcmInvalidProductModel& product : *_controller.products())
        if (product.id == _ids[_index]) return product;
    return std::nullopt;
}

void NcmSequentialCodesDialog::showProduct() {
    const std::optional<NcmInvalidProductModel> product = current();
    // With 3 ids the last index is 2; there both buttons say that they finish.
    const bool last = _index == _ids.size() - 1;
    _position->setText(QString::number(_index + 1) + QStringLiteral(" de ") +
                       QString::number(_ids.size()));
    _name->setText(product ? product->name : QString());
    _skip->setText(last ? QStringLiteral("Concluir sem aplicar") : QStringLiteral("Pular"));
    _apply->setText(last ? QStringLiteral("Aplicar e concluir")
                         : QStringLiteral("Aplicar e avançar"));
    // The layout does not own the widgets, so each widget is deleted along with its layout item;
    // deleting the item alone would leave the old field on the dialog.
    while (QLayoutItem* item = _fields->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old fields are gone, so their pointers are cleared; setBusy() and the pickers take null
    // to mean that the product has no such field.
    _ncm = nullptr;
    _lookup = nullptr;
    _cfopField = nullptr;
    _csosnField = nullptr;
    // Cleared so that a code picked for the previous product cannot be applied to this one.
    _cfop.reset();
    _csosn.reset();
    // With no product found there are no fields to build and applyAndNext() does nothing, but
    // skipping still works.
    if (!product) return;
    if (fiscalCodeMissing(product->ncm)) {
        const NcmLookupField ncm = ncmLookupField(
            QStringLiteral("NCM"), QStringLiteral("ncmStepNcm"), QStringLiteral("ncmStepLookup"),
            QString(), [this] { runDetached(lookupNcm(), QStringLiteral("consultar NCM")); },
            this);
        _ncm = ncm.edit;
        _lookup = ncm.lookup;
        _fields->addWidget(ncm.field);
        // Focus waits for the next turn of the event loop, when the new field is in place. With
        // the field as context, the call is dropped if the field is deleted first.
        QTimer::singleShot(0, _ncm, [field = _ncm] { field->setFocus(); });
    }
    if (fiscalCodeMissing(product->cfop)) {
        _cfopField = new FiscalCodeField(QStringLiteral("CFOP"), cfopOptions(), std::nullopt, this);
        _cfopField->setObjectName(QStringLiteral("ncmStepCfop"));
        connect(_cfopField, &FiscalCodeField::clicked, this,
                [this] { runDetached(pickCfop(), QStringLiteral("escolher CFOP")); });
        _fields->addWidget(_cfopField);
    }
    if (fiscalCodeMissing(product->csosnCst)) {
        _csosnField =
            new FiscalCodeField(QStringLiteral("CSOSN"), csosnOptions(), std::nullopt, this);
        _csosnField->setObjectName(QStringLiteral("ncmStepCsosn"));
        connect(_csosnField, &FiscalCodeField::clicked, this,
                [this] { runDetached(pickCsosn(), QStringLiteral("escolher CSOSN")); });
        _fields->addWidget(_csosnField);
    }
    // Puts the new fields in the same enabled state as the buttons.
    setBusy(_busy);
}

void NcmSequentialCodesDialog::setBusy(bool on) {
    _busy = on;
    // Fields the present product does not need are null and are passed over.
    for (QWidget* w : std::initializer_list<QWidget*>{_ncm, _lookup, _cfopField, _csosnField,
                                                      _cancel, _skip, _apply})
        if (w) w->setEnabled(!on);
    _spinner->setVisible(on);
    // The text makes way for the spinner in the same button, and the label for this step comes
    // back afterwards.
    if (on)
        _apply->setText(QString());
    else
        _apply->setText(_index == _ids.size() - 1 ? QStringLiteral("Aplicar e concluir")
                                                  : QStringLiteral("Aplicar e avançar"));
}

void NcmSequentialCodesDialog::goNext() {
    // With 3 ids, index 1 moves on to 2, and index 2 closes the dialog. An empty list closes at
    // once, since the limit is then -1.
    if (_index >= _ids.size() - 1) {
        Navigation::closeView(this);
        return;
    }
    ++_index;
    showProduct();
}

QCoro::Task<> NcmSequentialCodesDialog::applyAndNext() {
    const std::optional<NcmInvalidProductModel> product = current();
    // A second call while one is still waiting for the controller ends here, so the same step is
    // not sent twice.
    if (!product || _busy) co_return;
    // A code the product already has stays unset in the call to the controller; only the missing
    // ones get a value.
    std::optional<QString> ncm;
    if (fiscalCodeMissing(product->ncm))
        ncm = NcmInputFormatter::unformat(_ncm ? _ncm->text().trimmed() : QString());
    const std::optional<QString> cfop =
        fiscalCodeMissing(product->cfop) ? _cfop : std::optional<QString>();
    const std::optional<QString> csosn =
        fiscalCodeMissing(product->csosnCst) ? _csosn : std::optional<QString>();
    // Reading through ncm is valid here because it was given a value above under the same
    // condition.
    if (fiscalCodeMissing(product->ncm) && ncm->isEmpty()) {
        showCustomSnackBar(QStringLiteral("Informe um NCM válido."));
        co_return;
    }
    if (fiscalCodeMissing(product->cfop) && !cfop) {
        showCustomSnackBar(QStringLiteral("Selecione um CFOP."));
        co_return;
    }
    if (fiscalCodeMissing(product->csosnCst) && !csosn) {
        showCustomSnackBar(QStringLiteral("Selecione um CSOSN."));
        co_return;
    }
    QPointer<NcmSequentialCodesDialog> self(this);
    NcmVerificationController& controller = _controller;
    setBusy(true);
    const bool ok = co_await controller.applyCodesToOne(product->id, ncm, cfop, csosn);
    // If the dialog was destroyed during the wait, no member may be touched, not even to clear the
    // busy state.
    if (!self) co_return;
    // Comes before goNext(), because showProduct() gives the next product's fields whatever busy
    // state is set.
    setBusy(false);
    if (ok) {
        goNext();
        co_return;
    }
    // On failure the dialog stays on this product with its entries intact, so the user can try
    // again or skip.
    showCustomSnackBar(QStringLiteral("Não foi possível aplicar os dados fiscais em \"") +
                       product->name + QStringLiteral("\"."));
}

QCoro::Task<> NcmSequentialCodesDialog::lookupNcm() {
    QPointer<NcmSequentialCodesDialog> self(this);
    if (!_pickers.pickNcm) co_return;
    const std::optional<QString> code = co_await _pickers.pickNcm();
    // The order counts: self is tested first because _ncm is a member. No code or an empty one
    // leaves the typed text alone.
    if (!self || !code || code->isEmpty() || !_ncm) co_return;
    // Shown formatted; applyAndNext() takes the formatting off again before sending.
    _ncm->setText(NcmInputFormatter::format(*code));
}

// The present choice goes to the picker, and a picker closed without a choice leaves it unchanged.
QCoro::Task<> NcmSequentialCodesDialog::pickCfop() {
    QPointer<NcmSequentialCodesDialog> self(this);
    if (!_pickers.pickCode) co_return;
    const std::optional<QString> code =
        co_await _pickers.pickCode(QStringLiteral("CFOP"), cfopOptions(), _cfop);
    if (!self || !code || !_cfopField) co_return;
    // Both are set: applyAndNext() reads _cfop, while the field only shows the choice.
    _cfop = code;
    _cfopField->setCode(code);
}

// Works as pickCfop() does, with the CSOSN options and _csosn as the value that gets applied.
QCoro::Task<> NcmSequentialCodesDialog::pickCsosn() {
    QPointer<NcmSequentialCodesDialog> self(this);
    if (!_pickers.pickCode) co_return;
    const std::optional<QString> code =
        co_await _pickers.pickCode(QStringLiteral("CSOSN"), csosnOptions(), _csosn);
    if (!self || !code || !_csosnField) co_return;
    _csosn = code;
    _csosnField->setCode(code);
}

void NcmSequentialCodesDialog::keyPressEvent(QKeyEvent* event) {
    // A tap outside and Escape leave it open: the user answers with a button.
    if (event->key() == Qt::Key_Escape) {
        // Accepted so that it does not pass on to a parent widget that might act on it.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
