/*
 * Builds the supplier form out of labelled fields and sends what was typed to the stock entry
 * controller. makeField() records each field in one list, and its label is the key by which
 * field(), trimmed() and typed() find it again. save() checks the required values and starts
 * saveFlow(), which swaps the button for a spinner while it waits. It then either closes the view
 * with the new supplier or shows an error and leaves the form open.
 */
#include "features/stock/screens/supplier_form_screen.h"

#include <QBoxLayout>
#include <QScrollArea>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/form_section_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/helpers/supplier_texts.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"

namespace {

// makeField() takes the kind as an int because this enum is local to the source file and the
// header cannot name it. supplierText matches neither branch there and keeps the default input
// type.
enum SupplierFieldKind { supplierText, supplierDigits, supplierPhone };

// Two fields in one row, the first `firstStretch` parts of the width to the second's
// `secondStretch`.
QWidget* supplierPair(QWidget* first, QWidget* second, int firstStretch = 1,
                      int secondStretch = 1) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // With stretches 1 and 2, as for number and complement, the first field gets about a third of
    // the width left after the spacing and the second about two thirds.
    layout->addWidget(first, firstStretch);
    layout->addWidget(second, secondStretch);
    return row;
}

// The layout makes each row a child of the column, so rows can be built without a parent.
QWidget* supplierColumn(const QList<QWidget*>& rows) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* row : rows) layout->addWidget(row);
    return column;
}

}  // namespace

SupplierFormScreen::SupplierFormScreen(StockScreenDeps deps, QWidget* parent)
    : QWidget(parent), _entries(*deps.entries) {
    setObjectName(QStringLiteral("supplierFormScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(QStringLiteral("Fornecedor"), true, {}, nullptr, this));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the width of the scroll area, so the cards widen and narrow with
    // the window.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setProperty("themeRole", QStringLiteral("scaffold"));
    content->setAttribute(Qt::WA_StyledBackground);
    // Kept as a member because resizeEvent() turns this same layout between a column and a row
    // without rebuilding the cards. The equal stretch gives both cards the same share of the width
    // when side by side, and the top alignment keeps the shorter one from being centred against
    // the taller.
    _sections = new QBoxLayout(QBoxLayout::TopToBottom, content);
    _sections->setContentsMargins(16, 16, 16, 16);
    _sections->setSpacing(16);
    _sections->addWidget(buildSupplierSection(), 1, Qt::AlignTop);
    _sections->addWidget(buildAddressSection(), 1, Qt::AlignTop);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    auto* footer = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 10, 16, 16);
    _save = new CustomButtonWidget(
        QStringLiteral("Salvar"), [this] { save(); }, footer);
    _save->setObjectName(QStringLiteral("supplierSaveButton"));
    _save->setMaximumWidth(saveMaxWidth);
    _save->setMinimumHeight(48);
    footerRow->addWidget(_save, 1);
    // Shares the footer row with the button. setSaving() shows one and hides the other, so only
    // one takes up space at a time.
    auto* spinner = new CircularProgressWidget(footer);
    spinner->setObjectName(QStringLiteral("supplierSaving"));
    spinner->hide();
    _spinner = spinner;
    footerRow->addWidget(spinner, 0, Qt::AlignCenter);
    page->addWidget(footer);
}

SupplierFormScreen::~SupplierFormScreen() = default;

// Each new field becomes the next focus of the one made before it, so the order of the calls is
// the order in which the user is led through the form. The last field made has no successor.
CustomTextFieldWidget* SupplierFormScreen::makeField(const QString& label, const QString& hint,
                                                     int kind) {
    CustomTextFieldWidget::Options options;
    options.titleText = label;
    options.showTitle = true;
    options.hintText = hint;
    if (kind == supplierDigits) {
        options.inputType = TextInputType::number;
        options.isNumber = true;
    } else if (kind == supplierPhone) {
        options.inputType = TextInputType::phone;
    }
    auto* field = new CustomTextFieldWidget(std::move(options));
    field->setObjectName(QStringLiteral("supplierField_") + label);
    if (!_fields.isEmpty()) _fields.last()->setNextFocus(field->editor());
    _fields.append(field);
    return field;
}

QWidget* SupplierFormScreen::buildSupplierSection() {
    // The fields are made in separate statements on purpose: as nested arguments of supplierPair()
    // they would be created in an unspecified order, and the focus chain could come out shuffled.
    QWidget* fantasia =
        makeField(QStringLiteral("Nome fantasia"), QStringLiteral("Nome fantasia"), supplierText);
    QWidget* razao =
        makeField(QStringLiteral("Razão social"), QStringLiteral("Razão social"), supplierText);
    QWidget* document =
        makeField(QStringLiteral("CPF/CNPJ"), QStringLiteral("Somente números"), supplierDigits);
    QWidget* ie =
        makeField(QStringLiteral("Inscrição estadual"), QStringLiteral("IE"), supplierDigits);
    QWidget* phone =
        makeField(QStringLiteral("Telefone"), QStringLiteral("(00) 00000-0000"), supplierPhone);
    return new FormSectionWidget(
        MaterialIcons::store, QStringLiteral("Dados do fornecedor"),
        supplierColumn({fantasia, razao, supplierPair(document, ie), phone}));
}

QWidget* SupplierFormScreen::buildAddressSection() {
    // Runs after the supplier section, so the chain goes on from "Telefone" to "CEP". Building the
    // sections the other way round would start it in the address.
    QWidget* cep =
        makeField(QStringLiteral("CEP"), QStringLiteral("Somente números"), supplierDigits);
    QWidget* cidade = makeField(QStringLiteral("Cidade"), QStringLiteral("Cidade"), supplierText);
    QWidget* logradouro =
        makeField(QStringLiteral("Logradouro"), QStringLiteral("Rua / Avenida"), supplierText);
    QWidget* numero = makeField(QStringLiteral("Número"), QStringLiteral("Nº"), supplierText);
    QWidget* complemento =
        makeField(QStringLiteral("Complemento"), QStringLiteral("Sala, bloco..."), supplierText);
    QWidget* bairro = makeField(QStringLiteral("Bairro"), QStringLiteral("Bairro"), supplierText);
    return new FormSectionWidget(MaterialIcons::locationOn, QStringLiteral("Endereço"),
                                 supplierColumn({supplierPair(cep, cidade), logradouro,
                                                 supplierPair(numero, complemento, 1, 2), bairro}));
}

// Compares the whole title and returns the first match, so labels must be unique across both
// sections. An unknown label gives null.
CustomTextFieldWidget* SupplierFormScreen::field(const QString& label) const {
    for (CustomTextFieldWidget* f : _fields)
        if (f->options().titleText == label) return f;
    return nullptr;
}

// A label without a field reads as an empty string. Renaming a label in a section but not in
// typed() would therefore lose that value with no error. Only the ends are trimmed: " 12 3 "
// becomes "12 3".
QString SupplierFormScreen::trimmed(const QString& label) const {
    const CustomTextFieldWidget* f = field(label);
    return f ? f->text().trimmed() : QString();
}

bool SupplierFormScreen::isSideBySide() const {
    return _sections->direction() == QBoxLayout::LeftToRight;
}

NewSupplier SupplierFormScreen::typed() const {
    NewSupplier s;
    s.name = trimmed(QStringLiteral("Nome fantasia"));
    s.corporateName = trimmed(QStringLiteral("Razão social"));
    s.document = trimmed(QStringLiteral("CPF/CNPJ"));
    s.phone = trimmed(QStringLiteral("Telefone"));
    s.ie = trimmed(QStringLiteral("Inscrição estadual"));
    s.cep = trimmed(QStringLiteral("CEP"));
    s.logradouro = trimmed(QStringLiteral("Logradouro"));
    s.numero = trimmed(QStringLiteral("Número"));
    s.complemento = trimmed(QStringLiteral("Complemento"));
    s.bairro = trimmed(QStringLiteral("Bairro"));
    s.cidade = trimmed(QStringLiteral("Cidade"));
    // The dereferenced members were all set just above, if only to an empty string, so this must
    // stay after those assignments.
    s.address = SupplierTexts::composedAddress(*s.logradouro, *s.numero, *s.complemento, *s.bairro,
                                               *s.cidade, *s.cep);
    return s;
}

// The texts are already trimmed, so a required field holding only spaces counts as empty. The
// saving flag is set before this method returns, because the coroutine runs at once up to its
// first suspension; a second call during the request then ends at the first line.
void SupplierFormScreen::save() {
    if (_saving) return;
    NewSupplier supplier = typed();
    if (supplier.name.isEmpty() || supplier.corporateName.isEmpty() ||
        supplier.document.isEmpty()) {
        showCustomSnackBar(requiredMessage);
        return;
    }
    runDetached(saveFlow(this, std::move(supplier)), QStringLiteral("salvar fornecedor"));
}

// Static, with a guarded pointer instead of `this`, because the screen may be closed while the
// request is under way. The pointer is still valid in the first lines, which run directly from
// save().
QCoro::Task<> SupplierFormScreen::saveFlow(QPointer<SupplierFormScreen> screen,
                                           NewSupplier supplier) {
    StockEntryController* entries = &screen->_entries;
    screen->setSaving(true);
    const StockResult<SupplierModel> made = co_await entries->createSupplier(std::move(supplier));
    // From here the screen must be tested before use. If it is gone, neither a message nor a close
    // follows, even though the request itself has finished.
    if (!screen) co_return;
    if (!made.value) {
        // Brings the button back for another try; the fields are not touched. The controller's own
        // message is preferred, and the fallback is used when it gives none.
        screen->setSaving(false);
        showCustomSnackBar(made.error.value_or(fallbackMessage));
        co_return;
    }
    // The saving state is left on, so the button stays hidden while the view closes and the same
    // supplier cannot be sent twice.
    Navigation::closeView(screen, QVariant::fromValue(*made.value));
}

void SupplierFormScreen::setSaving(bool saving) {
    _saving = saving;
    _save->setVisible(!saving);
    _spinner->setVisible(saving);
}

// Goes by the width of this screen, not of the whole window. The limit itself still stacks the
// cards: 900 gives a column, 901 a row.
void SupplierFormScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() > sideBySideAbove;
    _sections->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}
