// The product form's sections: the fiscal tables, one builder per section in the order the form
// shows them, and what their controls do.

#include "features/product_form/screens/add_product_screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/custom_time_picker_widget.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/text_input_editor.h"
#include "features/addon/helpers/addon_selector.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_selector.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "features/product_form/screens/product_form_layout.h"
#include "features/product_form/screens/stack_section_widget.h"
#include "features/product_form/screens/variation_view_widget.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/money_input_formatter.h"
#include "util/ncm_input_formatter.h"

namespace {

// Chooses the input type and formatter in textField(). plainText has no case of its own there and
// takes the default branch, which leaves the options as they are.
enum FormFieldKind { plainText, moneyText, digitsText, amountText, ncmText };

}  // namespace

// The row number is the dropdown's value and comes back to chooseUnidade(), which stores the code
// found there. Rows may be added or moved after the first one, but row 0 must stay the empty code,
// because fiscalDropdown() falls back to it.
const QList<std::pair<QString, QString>>& AddProductScreen::unidadesFiscais() {
    static const QList<std::pair<QString, QString>> table{
        {QString(), QStringLiteral("Usar padrão")},
        {QStringLiteral("UN"), QStringLiteral("UN - Unidade")},
        {QStringLiteral("KG"), QStringLiteral("KG - Quilograma")},
        {QStringLiteral("CX"), QStringLiteral("CX - Caixa")},
        {QStringLiteral("PC"), QStringLiteral("PC - Peça")},
        {QStringLiteral("L"), QStringLiteral("L - Litro")},
        {QStringLiteral("ML"), QStringLiteral("ML - Mililitro")},
        {QStringLiteral("PCT"), QStringLiteral("PCT - Pacote")},
        {QStringLiteral("PAR"), QStringLiteral("PAR - Par")},
        {QStringLiteral("DZ"), QStringLiteral("DZ - Dúzia")},
        {QStringLiteral("M"), QStringLiteral("M - Metro")},
        {QStringLiteral("M2"), QStringLiteral("M2 - Metro quadrado")},
        {QStringLiteral("M3"), QStringLiteral("M3 - Metro cúbico")}};
    // A function-local static is built on the first call and lives until the program ends, so
    // callers may keep the reference.
    return table;
}

// Code and row number differ by one here, because the empty code takes row 0: row 1 holds code "0"
// and row 9 holds code "8". A row number must not be stored or compared as if it were the code.
const QList<std::pair<QString, QString>>& AddProductScreen::origensIcms() {
    static const QList<std::pair<QString, QString>> table{
        {QString(), QStringLiteral("Usar padrão")},
        {QStringLiteral("0"), QStringLiteral("0 - Nacional")},
        {QStringLiteral("1"), QStringLiteral("1 - Estrangeira (importação direta)")},
        {QStringLiteral("2"), QStringLiteral("2 - Estrangeira (mercado interno)")},
        {QStringLiteral("3"), QStringLiteral("3 - Nacional (>40% importado)")},
        {QStringLiteral("4"), QStringLiteral("4 - Nacional (processo produtivo básico)")},
        {QStringLiteral("5"), QStringLiteral("5 - Nacional (≤40% importado)")},
        {QStringLiteral("6"), QStringLiteral("6 - Estrangeira (imp. direta, sem similar)")},
        {QStringLiteral("7"), QStringLiteral("7 - Estrangeira (merc. interno, sem similar)")},
        {QStringLiteral("8"), QStringLiteral("8 - Nacional (>70% importado)")}};
    return table;
}

// Builds a field whose edits mark the form as changed. The options are completed first because the
// widget receives them at construction.
CustomTextFormFieldWidget* AddProductScreen::textField(const QString& label, bool required,
                                                       int type, QWidget* parent) {
    CustomTextFormFieldWidget::Options options;
    options.hintText = label;
    options.isRequired = required;
    options.onChanged = [this](const QString&) { markDirty(); };
    switch (type) {
        case moneyText:
            options.inputType = TextInputType::number;
            // A new formatter is made on each call, so two money fields would not share one.
            options.inputFormatters = {std::make_shared<MoneyInputFormatter>()};
            break;
        case digitsText:
            options.inputType = TextInputType::number;
            break;
        case amountText:
            options.inputType = TextInputType::number;
            // Amount fields set a flag and get no formatter, while money and NCM fields get a
            // formatter and leave the flag alone.
            options.isAmount = true;
            break;
        case ncmText:
            options.inputType = TextInputType::number;
            options.inputFormatters = {std::make_shared<NcmInputFormatter>()};
            break;
        default:
            break;
    }
    return new CustomTextFormFieldWidget(options, parent);
}

// Builds one tab and one page per language and lets submitting a field walk through them. With two
// languages the focus goes from name 0 to description 0, then to name 1 and description 1, where 1
// + 1 >= 2 holds and advanceFromInfoSection() takes over. The lambdas look into _names and
// _descriptions only when they run, so they may refer to fields that are appended later in the
// loop.
QWidget* AddProductScreen::buildInfo() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    _languageTabs = new QTabBar();
    _languageTabs->setExpanding(false);
    _languagePages = new QStackedWidget();
    for (int i = 0; i < _languages.size(); ++i) {
        // The label is the language's value, else its key, else an empty text. A language with
        // neither still gets its tab, so the positions stay aligned.
        _languageTabs->addTab(
            _languages.at(i).value.value_or(_languages.at(i).key.value_or(QString())));
        auto* page = new QWidget();
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        CustomTextFormFieldWidget::Options name;
        name.hintText = ProductFormLayout::text("food_name");
        name.isRequired = true;
        name.capitalization = TextCapitalization::words;
        name.onChanged = [this](const QString&) { markDirty(); };
        // i is captured by value so that each page keeps its own number; a reference would dangle
        // once the loop has ended.
        name.onSubmit = [this, i](const QString&) { _descriptions.at(i)->editor()->setFocus(); };
        CustomTextFormFieldWidget::Options description;
        description.hintText = ProductFormLayout::text("description");
        description.maxLines = 5;
        description.capitalization = TextCapitalization::sentences;
        description.onChanged = [this](const QString&) { markDirty(); };
        description.onSubmit = [this, i](const QString&) {
            if (i + 1 >= _languages.size()) {
                advanceFromInfoSection();
                return;
            }
            // The tab has to change first: its signal switches the page, so the next name field is
            // on the visible page when it gets the focus.
            _languageTabs->setCurrentIndex(i + 1);
            _names.at(i + 1)->editor()->setFocus();
        };
        auto* nameField = new CustomTextFormFieldWidget(name);
        auto* descriptionField = new CustomTextFormFieldWidget(description);
        // Both lists grow once per turn, in step with the tabs and pages, which keeps position i
        // valid in all four.
        _names.append(nameField);
        _descriptions.append(descriptionField);
        pageLayout->addWidget(nameField);
        pageLayout->addWidget(descriptionField);
        _languagePages->addWidget(page);
    }
    // Connecting after the loop loses nothing: the first tab and the first page each become
    // current by themselves, so both sides start at 0.
    connect(_languageTabs, &QTabBar::currentChanged, _languagePages,
            &QStackedWidget::setCurrentIndex);
    layout->addWidget(_languageTabs);
    layout->addWidget(ProductFormLayout::note(
        ProductFormLayout::text("insert_language_wise_product_name_and_description")));
    layout->addWidget(_languagePages);
    return body;
}

QWidget* AddProductScreen::buildCategory() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // The halal box sits in a row widget kept in a member, so the whole row can be shown or hidden
    // in one step.
    _halalRow = new QWidget();
    auto* halalLayout = new QHBoxLayout(_halalRow);
    halalLayout->setContentsMargins(0, 0, 0, 0);
    _halal = new QCheckBox(ProductFormLayout::text("is_it_halal"));
    // clicked is sent for a user's click but not for setChecked(), so code can set the box from
    // the controller's state without toggling that state back.
    connect(_halal, &QCheckBox::clicked, this, [this] { _form.toggleHalal(); });
    halalLayout->addWidget(_halal);
    layout->addWidget(_halalRow);

    layout->addWidget(ProductFormLayout::fieldLabel(ProductFormLayout::text("category"), true));
    _categorySelector = new SelectorField(QStringLiteral("Escolher categoria..."), std::nullopt,
                                          MaterialIcons::category, [this] { chooseCategory(); });
    layout->addWidget(_categorySelector);

    layout->addWidget(ProductFormLayout::fieldLabel(ProductFormLayout::text("food_type")));
    auto* types = new QHBoxLayout();
    _veg = new QRadioButton(ProductFormLayout::text("veg"));
    _nonVeg = new QRadioButton(ProductFormLayout::text("non_veg"));
    connect(_veg, &QRadioButton::clicked, this, [this] { chooseVeg(true); });
    connect(_nonVeg, &QRadioButton::clicked, this, [this] { chooseVeg(false); });
    // Both radio buttons become children of body when their layout is added, and Qt makes radio
    // buttons with the same parent exclusive. Moved into separate containers, they would need a
    // QButtonGroup.
    types->addWidget(_veg);
    types->addWidget(_nonVeg);
    types->addStretch(1);
    layout->addLayout(types);
    return body;
}

QWidget* AddProductScreen::buildPrice() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    _price = textField(ProductFormLayout::text("price"), true, moneyText, nullptr);
    layout->addWidget(_price);

    layout->addWidget(ProductFormLayout::fieldLabel(QStringLiteral("Código de barras (EAN)")));
    // Set up by hand because the label stands above the field and showTitle has to be off, an
    // option that textField() doesn't offer.
    CustomTextFormFieldWidget::Options barcode;
    barcode.hintText = QStringLiteral("Escaneie ou digite o código");
    barcode.showTitle = false;
    barcode.inputType = TextInputType::number;
    barcode.onChanged = [this](const QString&) { markDirty(); };
    _barcode = new CustomTextFormFieldWidget(barcode);
    // The limit of 64 characters applies only when the editor has a line edit; a null result is
    // passed over.
    if (QLineEdit* line = _barcode->editor()->lineEdit()) line->setMaxLength(64);
    layout->addWidget(_barcode);
    layout->addWidget(ProductFormLayout::note(
        QStringLiteral("Opcional. Com um leitor de código de barras, é só clicar no "
                       "campo e bipar. Serve pra achar o produto no Caixa (PDV).")));

    _stock = new StackSectionWidget(_form);
    // The stock widget creates its own quantity field, so its edits are hooked up here. textEdited
    // is sent for typing but not for setText(), so filling the field from code doesn't mark the
    // form as changed through this connection.
    if (QLineEdit* line = _stock->quantityField()->editor()->lineEdit())
        connect(line, &QLineEdit::textEdited, this, [this] { markDirty(); });
    layout->addWidget(_stock);

    // The item values 0 and 1 are the indexes that chooseDiscountType() hands to the controller,
    // so changing the numbers here means changing them there too.
    QList<DropdownItem> discountTypes{DropdownItem::text(0, ProductFormLayout::text("percent")),
                                      DropdownItem::text(1, ProductFormLayout::text("amount"))};
    _discountTypeDropdown =
        new CustomDropdownWidget(discountTypes, new QLabel(ProductFormLayout::text("percent")),
                                 [this](int value, int) { chooseDiscountType(value); });
    _discount = textField(ProductFormLayout::text("discount"), false, amountText, nullptr);
    layout->addWidget(ProductFormLayout::pairRow(
        ProductFormLayout::labelled(ProductFormLayout::text("discount_type"),
                                    _discountTypeDropdown),
        _discount));
    layout->addWidget(
        ProductFormLayout::note(QStringLiteral("Deixe em branco para não aplicar desconto (0).")));

    _maxQuantity =
        textField(ProductFormLayout::text("maximum_order_quantity"), false, amountText, nullptr);
    layout->addWidget(_maxQuantity);
    layout->addWidget(ProductFormLayout::note(
        QStringLiteral("Deixe em branco para permitir até 100 por pedido.")));

    // The chain is set last because both ends of a link must exist. It runs from price to discount
    // to maximum quantity, passing over the barcode and the stock, and Enter in the last field
    // calls advanceFromPriceSection().
    _price->setNextFocus(_discount->editor());
    _discount->setNextFocus(_maxQuantity->editor());
    if (QLineEdit* line = _maxQuantity->editor()->lineEdit())
        connect(line, &QLineEdit::returnPressed, this, [this] { advanceFromPriceSection(); });
    return body;
}

// Shows a fiscal table as a dropdown that starts with the label of the selected code. For "KG" in
// the unit table, shown becomes 2; a code that isn't in the table leaves it at 0, the default row.
// options must not be empty, since at(shown) needs a row to read.
CustomDropdownWidget* AddProductScreen::fiscalDropdown(
    const QList<std::pair<QString, QString>>& options, const QString& selected, bool unidade) {
    QList<DropdownItem> items;
    int shown = 0;
    for (int i = 0; i < options.size(); ++i) {
        items.append(DropdownItem::text(i, options.at(i).second));
        if (options.at(i).first == selected) shown = i;
    }
    auto* label = new QLabel(options.at(shown).second);
    // An explicit minimum replaces the one a layout would take from the text, so a long label such
    // as that of code 6 can be narrowed instead of widening the whole row.
    label->setMinimumWidth(40);
    // The lambda takes only this and the flag, so it doesn't depend on how long the arguments
    // behind options and selected live.
    return new CustomDropdownWidget(items, label, [this, unidade](int value, int) {
        if (unidade)
            chooseUnidade(value);
        else
            chooseOrigem(value);
    });
}

QWidget* AddProductScreen::buildFiscal() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    _ncm = textField(QStringLiteral("NCM"), true, ncmText, nullptr);
    auto* ncmRow = new QWidget();
    auto* ncmLayout = new QHBoxLayout(ncmRow);
    ncmLayout->setContentsMargins(0, 0, 0, 0);
    // Only the field has a stretch factor, so it takes the spare width and the button keeps its
    // own size.
    ncmLayout->addWidget(_ncm, 1);
    auto* book = new QToolButton();
    book->setText(MaterialIcons::book);
    // The button's text is an icon glyph, which needs the icon font to be drawn as the intended
    // symbol.
    book->setFont(AppFonts::iconFont(22));
    book->setToolTip(QStringLiteral("Consultar tabela de códigos NCM"));
    book->setProperty("themeRole", QStringLiteral("iconButton"));
    connect(book, &QToolButton::clicked, this, [this] { openNcmLookup(); });
    // Bottom alignment puts the button level with the lower edge of the field instead of centring
    // it on the full height.
    ncmLayout->addWidget(book, 0, Qt::AlignBottom);
    _cfop = textField(QStringLiteral("CFOP"), false, digitsText, nullptr);
    layout->addWidget(ProductFormLayout::pairRow(ncmRow, _cfop));

    _cest = textField(QStringLiteral("CEST (opcional)"), false, digitsText, nullptr);
    _unidadeDropdown = fiscalDropdown(unidadesFiscais(), _unidadeFiscal, true);
    layout->addWidget(ProductFormLayout::pairRow(
        _cest, ProductFormLayout::labelled(QStringLiteral("Unidade Fiscal"), _unidadeDropdown)));

    _origemDropdown = fiscalDropdown(origensIcms(), _origemIcms, false);
    _csosnCst = textField(QStringLiteral("CSOSN/CST"), false, digitsText, nullptr);
    layout->addWidget(ProductFormLayout::pairRow(
        ProductFormLayout::labelled(QStringLiteral("Origem ICMS"), _origemDropdown), _csosnCst));

    _pis = textField(QStringLiteral("PIS (CST)"), false, digitsText, nullptr);
    _cofins = textField(QStringLiteral("COFINS (CST)"), false, digitsText, nullptr);
    layout->addWidget(ProductFormLayout::pairRow(_pis, _cofins));
    layout->addWidget(ProductFormLayout::note(
        QStringLiteral("Deixe em branco para usar os valores padrão configurados no sistema.")));
    return body;
}

QWidget* AddProductScreen::buildAddons() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // Label, note and selector share one widget, so the group part can be shown or hidden as a
    // whole while the divider and the add-on selector stay outside it.
    _groupBlock = new QWidget();
    auto* groups = new QVBoxLayout(_groupBlock);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->addWidget(ProductFormLayout::fieldLabel(ProductFormLayout::text("addon_groups")));
    groups->addWidget(ProductFormLayout::note(
        QStringLiteral("Aplique de uma vez todos os complementos de um grupo (ex: Bordas)")));
    _groupSelector = new SelectorField(QStringLiteral("Escolher grupos..."), std::nullopt,
                                       MaterialIcons::layers, [this] { chooseGroups(); });
    groups->addWidget(_groupSelector);
    layout->addWidget(_groupBlock);
    auto* divider = new QFrame();
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    layout->addWidget(divider);
    layout->addWidget(ProductFormLayout::fieldLabel(ProductFormLayout::text("addons")));
    layout->addWidget(
        ProductFormLayout::note(QStringLiteral("Extras que o cliente pode adicionar ao pedido")));
    _addonSelector = new SelectorField(QStringLiteral("Escolher complementos..."), std::nullopt,
                                       MaterialIcons::addCircle, [this] { chooseAddons(); });
    layout->addWidget(_addonSelector);
    return body;
}

QWidget* AddProductScreen::buildVariations() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    _sizePreset = new QCheckBox(QStringLiteral("Variar Tamanho? (Pequeno / Médio / Grande)"));
    // checked is the state after the click, so it says directly whether the preset is to be
    // switched on or off.
    connect(_sizePreset, &QCheckBox::clicked, this,
            [this](bool checked) { toggleSizePreset(checked); });
    layout->addWidget(_sizePreset);
    // The editor works on _form and reports deletions by id through two callbacks. Variation ids
    // go through registerDeletedVariationId(), while option ids are appended directly to their
    // list.
    _variations = new VariationViewWidget(
        _form, [this](int id) { registerDeletedVariationId(id); },
        [this](int id) { _removedOptionIds.append(id); });
    layout->addWidget(_variations);
    return body;
}

QWidget* AddProductScreen::buildPrintPoint() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProductFormLayout::fieldLabel(QStringLiteral("Impressora")));
    _printPointSelector = new SelectorField(QStringLiteral("Escolher ponto..."), std::nullopt,
                                            MaterialIcons::print, [this] { choosePrintPoint(); });
    layout->addWidget(_printPointSelector);
    return body;
}

// The pickers need no member pointers, because their values are kept in _product: each takes its
// starting time from there when it is built and writes a new time back through its callback.
// _product therefore has to hold the opened product before this runs.
QWidget* AddProductScreen::buildAvailability() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProductFormLayout::note(QStringLiteral(
        "Deixe em branco para o produto ficar sempre disponível (00:00 às 23:59).")));
    auto* starts = new CustomTimePickerWidget(
        ProductFormLayout::text("start_time"), _product.availableTimeStarts,
        [this](const QString& time) { _product.availableTimeStarts = time; }, _deps.timePicker);
    auto* ends = new CustomTimePickerWidget(
        ProductFormLayout::text("ends_time"), _product.availableTimeEnds,
        [this](const QString& time) { _product.availableTimeEnds = time; }, _deps.timePicker);
    layout->addWidget(ProductFormLayout::pairRow(starts, ends));
    return body;
}

QWidget* AddProductScreen::buildTags() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* entryRow = new QHBoxLayout();
    CustomTextFormFieldWidget::Options entry;
    entry.hintText = ProductFormLayout::text("tag");
    entry.showTitle = false;
    entry.inputAction = TextInputAction::done;
    entry.onChanged = [this](const QString&) { markDirty(); };
    // Typed text becomes a tag only through this handler or the button; until then it exists in
    // the entry field alone.
    entry.onSubmit = [this](const QString& text) { addTagFromEnter(text); };
    _tagEntry = new CustomTextFormFieldWidget(entry);
    // The stretch factors 4 and 1 share out the width: leaving spacing and size limits aside, a
    // row of 500 pixels gives 400 to the field and 100 to the button.
    entryRow->addWidget(_tagEntry, 4);
    auto* add =
        new CustomButtonWidget(ProductFormLayout::text("add"), [this] { addTagFromButton(); });
    entryRow->addWidget(add, 1);
    layout->addLayout(entryRow);
    auto* chips = new QWidget();
    _chipRow = new QHBoxLayout(chips);
    _chipRow->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the room to the right of the chips. A chip has to be inserted before it to
    // stay packed to the left; one added after it would be pushed to the far edge.
    _chipRow->addStretch(1);
    layout->addWidget(chips);
    return body;
}

QWidget* AddProductScreen::buildImage() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // A QFrame has no clicked signal, so no connection to tapImage() is made here. _imageArea
    // keeps the frame so that code outside this builder can find it.
    auto* area = new QFrame();
    area->setObjectName(QStringLiteral("productImageArea"));
    area->setFixedSize(150, 150);
    area->setFrameShape(QFrame::StyledPanel);
    area->setProperty("themeRole", QStringLiteral("card"));
    area->setCursor(Qt::PointingHandCursor);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    _imagePicture = new QLabel();
    _imagePicture->setAlignment(Qt::AlignCenter);
    // Wrapping matters only when the label shows text: a long one then breaks into lines within
    // the 150 pixel frame.
    _imagePicture->setWordWrap(true);
    _imagePicture->setProperty("themeRole", QStringLiteral("hint"));
    areaLayout->addWidget(_imagePicture);
    _imageArea = area;
    layout->addWidget(area);
    layout->addWidget(
        ProductFormLayout::note(ProductFormLayout::text("upload_jpg_png_gif_maximum_2_mb")));
    return body;
}

// --- What the sections' controls do ---

void AddProductScreen::chooseCategory() {
    // The lambda captures nothing and gets the screen as a parameter, because parameters are
    // copied into the coroutine's frame, while captures would die with the temporary lambda when
    // this statement ends. The QPointer turns null when the screen is deleted, so self is tested
    // after each co_await before it is used. The other selectors below follow the same pattern.
    runDetached(
        [](QPointer<AddProductScreen> self) -> QCoro::Task<> {
            const std::optional<SelecaoCategoria> choice = co_await escolherCategoria();
            if (!self || !choice) co_return;
            CategoryController& categories = self->_categories;
            const std::optional<qint64> categoryId = choice->categoria.id;
            const std::optional<qint64> subId = choice->subcategoria.id;
            // This has to finish before the lookup below, which searches the loaded subcategories
            // for subId. A category without an id is requested as 0.
            co_await categories.getSubCategoryList(categoryId.value_or(0));
            if (!self) co_return;
            // indexOf() gives -1 for an id that isn't in the list, and max() turns that into 0.
            // With the ids none, 4 and 7, id 7 gives position 2, while id 9 gives -1 and so 0.
            const int categoryPosition =
                std::max<int>(0, static_cast<int>(categories.categoryIds().indexOf(categoryId)));
            const int subPosition =
                std::max<int>(0, static_cast<int>(categories.subCategoryIds().indexOf(subId)));
            self->markDirty();
            categories.setCategoryIndex(categoryPosition, true);
            categories.setSubCategoryIndex(subPosition, true);
            // Position 0 counts as no subcategory, including when the id wasn't found, so groups
            // are applied only from position 1 on.
            if (subPosition > 0) self->_form.applyAddonGroupsForSubcategory(subId);
        }(QPointer<AddProductScreen>(this)),
        QStringLiteral("escolher a categoria"));
}

// The selector opens with the current add-ons, and its answer is handed over as the complete new
// selection, not as a difference. An empty list is an answer too and reaches the controller,
// whereas std::nullopt changes nothing.
void AddProductScreen::chooseAddons() {
    runDetached(
        [](QPointer<AddProductScreen> self, QList<qint64> chosen) -> QCoro::Task<> {
            const std::optional<QList<qint64>> ids =
                co_await abrirSeletorDeAddons(AddonSelecao::complementos, chosen);
            if (!self || !ids) co_return;
            self->markDirty();
            self->_form.setSelectedAddonsByIds(*ids);
        }(QPointer<AddProductScreen>(this), chosenAddonIds()),
        QStringLiteral("escolher os complementos"));
}

// Compares the groups applied on opening with those picked and acts only on the difference. With 1
// and 2 applied and 2 and 3 picked, group 3 is applied, group 1 is removed and group 2 is left
// alone.
void AddProductScreen::chooseGroups() {
    runDetached(
        [](QPointer<AddProductScreen> self, QList<qint64> applied) -> QCoro::Task<> {
            const std::optional<QList<qint64>> ids =
                co_await abrirSeletorDeAddons(AddonSelecao::grupos, applied);
            if (!self || !ids) co_return;
            const AddonGroupController* groups = self->_deps.addonGroups;
            if (groups && groups->addonGroupList()) {
                // The list is held by value, so the loop stays valid even if the controller
                // replaces its own list while groups are applied or removed.
                const QList<AddonGroup> list = *groups->addonGroupList();
                for (const AddonGroup& group : list) {
                    // A group without an id can't be matched against either list, so it is neither
                    // applied nor removed.
                    if (!group.id) continue;
                    const bool wanted = ids->contains(*group.id);
                    const bool was = applied.contains(*group.id);
                    if (wanted && !was) self->_form.applyAddonGroup(group);
                    if (!wanted && was) self->_form.removeAddonGroup(group);
                }
            }
            self->markDirty();
        }(QPointer<AddProductScreen>(this), appliedGroupIds()),
        QStringLiteral("escolher os grupos"));
}

// Sends the current print point along in the route, so that the list knows which one is selected.
// The id is encoded because a character such as & would otherwise split the query.
void AddProductScreen::choosePrintPoint() {
    QString route = RouteHelper::printPoints + QStringLiteral("?selection=true");
    if (_printPointId)
        route += QStringLiteral("&selected=") + RouteHelper::encodeText(*_printPointId);
    runDetached(
        [](QPointer<AddProductScreen> self, QString target) -> QCoro::Task<> {
            const QVariant answer = co_await Navigation::toNamedForResult(target);
            // Leaving the list without a pick changes nothing.
            if (!self || !answer.isValid()) co_return;
            self->markDirty();
            const QString id = answer.toString();
            // An empty string is a valid answer that clears the print point, unlike the invalid
            // QVariant that ends the coroutine above.
            self->_printPointId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
            // _printPointId is a plain member that sends no signal, so the controls have to be
            // brought up to date by this call.
            self->refresh();
        }(QPointer<AddProductScreen>(this), route),
        QStringLiteral("escolher o ponto de impressão"));
}

void AddProductScreen::openNcmLookup() {
    runDetached(
        [](QPointer<AddProductScreen> self) -> QCoro::Task<> {
            const QVariant answer = co_await Navigation::toNamedForResult(
                RouteHelper::ncmVerification + QStringLiteral("?selection=true"));
            if (!self || !answer.isValid()) co_return;
            const QString code = answer.toString();
            // Here an empty answer doesn't clear the value, as it does for the print point: the
            // NCM already in the field stays.
            if (code.isEmpty()) co_return;
            // Removing the format and applying it again gives the field the same form whether the
            // code arrives with separators or without.
            self->_ncm->setText(NcmInputFormatter::format(NcmInputFormatter::unformat(code)));
            self->markDirty();
        }(QPointer<AddProductScreen>(this)),
        QStringLiteral("consultar o NCM"));
}

// Takes the text from the field and trims it, so " vegano " is handed over as "vegano". The field
// is cleared afterwards, ready for the next tag.
void AddProductScreen::addTagFromButton() {
    const QString text = _tagEntry->text();
    if (text.isEmpty()) return;
    _form.setTag(text.trimmed());
    _tagEntry->setText(QString());
}

// Receives the text from the field's submit handler and passes it on as it comes, without the
// trimming done for the button.
void AddProductScreen::addTagFromEnter(const QString& text) {
    if (text.isEmpty()) return;
    _form.setTag(text);
    _tagEntry->setText(QString());
}

// The form counts as changed from the tap on, before a picture has been picked. The task belongs
// to the controller and this method uses nothing of the screen afterwards, so it needs no
// QPointer.
void AddProductScreen::tapImage() {
    markDirty();
    runDetached(_form.pickImage(), QStringLiteral("escolher a imagem"));
}

// index is a row of the unit table, so 2 stores "KG". value() gives an empty pair for a number
// outside the table, which amounts to the default code of row 0.
void AddProductScreen::chooseUnidade(int index) {
    markDirty();
    _unidadeFiscal = unidadesFiscais().value(index).first;
    refresh();
}

// Stores the code found in the row and not the row number: index 3 gives "2".
void AddProductScreen::chooseOrigem(int index) {
    markDirty();
    _origemIcms = origensIcms().value(index).first;
    refresh();
}

// Only 0 and 1 reach the controller: 0 stays 0 for percent, and another value, say 5, becomes 1
// for amount.
void AddProductScreen::chooseDiscountType(int index) {
    markDirty();
    _form.setDiscountTypeIndex(index == 0 ? 0 : 1, true);
}

// Both radio buttons end here, one with true and the other with false, so the controller needs
// just one value for the pair.
void AddProductScreen::chooseVeg(bool veg) {
    markDirty();
    _form.setVeg(veg, true);
}

// The controller gets the same deletion callback as the variation editor, so variations dropped by
// the preset are registered in the same way as those deleted by hand. The price is passed as the
// text in the field at the moment of the click, not as a parsed number.
void AddProductScreen::toggleSizePreset(bool enable) {
    _form.toggleTamanhoSizePreset(
        enable, _price->text(), [this](int id) { registerDeletedVariationId(id); },
        currentProductNameForDetection());
}
