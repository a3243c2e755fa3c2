/*
 * Shows a five-field form and creates a supplier from it through the entry controller. The
 * constructor builds one input per caption, and save reads them back by position, refusing the
 * form if one is blank. The values then move into a static coroutine that waits for the controller
 * and closes the dialog with the created supplier as its answer. That coroutine holds the dialog
 * through a QPointer, since the dialog may be closed before the reply arrives.
 */
#include "features/stock/widgets/quick_supplier_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "common/widgets/themed_button.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/stock_busy_button.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"

namespace {

// The order is a contract: the constructor appends the inputs in this order and save maps them by
// index, so a caption moved or inserted here needs the same change there.
const QStringList quickSupplierLabels = {QStringLiteral("Nome fantasia"),
                                         QStringLiteral("Razão social"), QStringLiteral("CPF/CNPJ"),
                                         QStringLiteral("Telefone"), QStringLiteral("Endereço")};

}  // namespace

QuickSupplierDialog::QuickSupplierDialog(StockEntryController& entries, QWidget* parent)
    : QWidget(parent), _entries(entries) {
    QVBoxLayout* frame = DialogFrame::setUp(this, "quickSupplierDialog");
    frame->setContentsMargins(20, 18, 20, 16);
    frame->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Novo fornecedor"), this);
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoBold(18));
    frame->addWidget(title);
    for (const QString& label : quickSupplierLabels) {
        frame->addWidget(ManualEntryCardParts::caption(label, this));
        auto* edit = new QLineEdit(this);
        // The caption is part of the object name, for example "quickSupplierField_Telefone", so
        // rewording a caption also renames its input.
        edit->setObjectName(QStringLiteral("quickSupplierField_") + label);
        edit->setProperty("themeRole", QStringLiteral("fiscalField"));
        edit->setFont(robotoRegular(14));
        edit->setMinimumHeight(40);
        frame->addWidget(edit);
        _fields.append(edit);
    }
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 8, 0, 0);
    actions->setSpacing(10);
    actions->addStretch(1);
    _cancel = themedButton(QStringLiteral("Cancelar"), "textButton", this,
                           QStringLiteral("quickSupplierCancel"));
    // Stays enabled during a save, unlike the save button's own path; saveFlow copes with a dialog
    // that has gone.
    connect(_cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    actions->addWidget(_cancel);
    _save = StockBusyButton::make(QStringLiteral("Salvar"), "primaryButton", this,
                                  QStringLiteral("quickSupplierSave"));
    _save->setMinimumWidth(110);
    connect(_save, &QPushButton::clicked, this, &QuickSupplierDialog::save);
    actions->addWidget(_save);
    frame->addLayout(actions);
}

QuickSupplierDialog::~QuickSupplierDialog() = default;

QLineEdit* QuickSupplierDialog::field(const QString& label) const {
    // Needs the exact caption. "Telefone" is at index 3 and gives the fourth input, while an
    // unknown caption gives -1 and so a null pointer.
    const qsizetype at = quickSupplierLabels.indexOf(label);
    return at < 0 ? nullptr : _fields.at(at);
}

QSize QuickSupplierDialog::sizeHint() const {
    return {dialogWidth, QWidget::sizeHint().height()};
}

void QuickSupplierDialog::save() {
    if (_saving) return;
    QStringList texts;
    // Trimming first makes a field of spaces count as empty and keeps stray blanks out of the
    // supplier.
    for (const QLineEdit* edit : std::as_const(_fields)) texts.append(edit->text().trimmed());
    for (const QString& text : std::as_const(texts))
        if (text.isEmpty()) {
            showAppSnackbar(QStringLiteral("Preencha tudo"),
                            QStringLiteral("Todos os campos são obrigatórios."));
            return;
        }
    // The indexes follow quickSupplierLabels, so index 2 is the input under "CPF/CNPJ".
    NewSupplier supplier;
    supplier.name = texts.at(0);
    supplier.corporateName = texts.at(1);
    supplier.document = texts.at(2);
    supplier.phone = texts.at(3);
    supplier.address = texts.at(4);
    // The supplier is moved in by value, so it lives in the coroutine and not in this function,
    // which returns while the request is pending.
    runDetached(saveFlow(this, std::move(supplier)), QStringLiteral("novo fornecedor"));
}

QCoro::Task<> QuickSupplierDialog::saveFlow(QPointer<QuickSupplierDialog> dialog,
                                            NewSupplier supplier) {
    StockEntryController* entries = &dialog->_entries;
    // Blocks a second save until the reply, because save returns early while the flag is set.
    dialog->setSaving(true);
    const StockResult<SupplierModel> made = co_await entries->createSupplier(std::move(supplier));
    // Failure is handled before the check for a closed dialog, so the message appears either way
    // and only the busy state depends on the dialog.
    if (!made.value) {
        // Said even when the dialog was closed meanwhile: the supplier was not made.
        showAppSnackbar(QStringLiteral("Erro"), made.error.value_or(fallbackMessage));
        if (dialog) dialog->setSaving(false);
        co_return;
    }
    if (!dialog) co_return;
    // The answer holds a SupplierModel, which the code that opened the dialog has to unpack as
    // that type.
    Navigation::closeView(dialog, QVariant::fromValue(*made.value));
}

void QuickSupplierDialog::setSaving(bool saving) {
    _saving = saving;
    StockBusyButton::setBusy(_save, saving);
    // A supplier being made is not given up by a tap beside the dialog.
    setProperty("barrierDismissible", !saving);
}
