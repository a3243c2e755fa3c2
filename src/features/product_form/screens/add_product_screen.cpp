#include "features/product_form/screens/add_product_screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/models/config_model.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirm_discard_changes.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/custom_time_picker_widget.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/text_input_editor.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon/helpers/addon_selector.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_selector.h"
#include "features/product_form/screens/product_form_section_widget.h"
#include "features/product_form/screens/stack_section_widget.h"
#include "features/product_form/screens/variation_view_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/print_point_assignment.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/character_filter_formatter.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"
#include "util/ncm_input_formatter.h"

namespace {

QString formKey(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

enum FormFieldKind { plainText, moneyText, digitsText, amountText, ncmText };

QLabel* formNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    note->setProperty("themeRole", QStringLiteral("hint"));
    return note;
}

// A label line above a control; a required one ends with the accent "*".
QWidget* sectionFieldLabel(const QString& text, bool isRequired = false) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(text);
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    layout->addWidget(label);
    if (isRequired) {
        auto* mark = new QLabel(QStringLiteral("*"));
        mark->setProperty("themeRole", QStringLiteral("accentIcon"));
        layout->addWidget(mark);
    }
    layout->addStretch(1);
    return row;
}

QString decimalFormText(double value) {
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text += u'0';
    return text;
}

QWidget* pairRow(QWidget* left, QWidget* right) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

QWidget* labelled(const QString& label, QWidget* control, bool required = false) {
    auto* box = new QWidget();
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(sectionFieldLabel(label, required));
    layout->addWidget(control);
    return box;
}

}  // namespace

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
    return table;
}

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

AddProductScreen::AddProductScreen(std::optional<Product> product, RestaurantController& restaurant,
                                   CategoryController& categories, QWidget* parent)
    : QWidget(parent), _restaurant(restaurant), _categories(categories) {
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground, true);
    if (const ConfigModel* config = ServerConfig::current(); config && config->language)
        _languages = *config->language;
    _update = product.has_value();
    _product = product.value_or(Product());
    if (const AuthController* auth = Get::tryFind<AuthController>()) {
        if (auth->isEmployee()) _canEdit = auth->canAccess(QStringLiteral("food"));
    }
    if (const ProfileController* profile = Get::tryFind<ProfileController>()) {
        if (const std::optional<Restaurant> store = profile->currentRestaurant())
            _storeHalal = store->halalTagStatus;
    }

    _restaurant.initializeTags();
    runDetached(_restaurant.getAttributeList(product), QStringLiteral("carregar o formulário"));
    if (_update) {
        if (_product.tags) {
            for (const Tag& tag : *_product.tags) _restaurant.setTag(tag.tag, false);
        }
        _unidadeFiscal = _product.unidadeFiscal.value_or(QString());
        _origemIcms = _product.origemIcms.value_or(QString());
        _restaurant.setDiscountTypeIndex(_product.discountType == QLatin1String("percent") ? 0 : 1,
                                         false);
        const QString stockType = _product.stockType.value_or(QString());
        _restaurant.setStockTypeIndex(stockType == QLatin1String("limited") ? 1
                                      : stockType == QLatin1String("daily") ? 2
                                                                            : 0,
                                      false);
        _restaurant.setVeg(_product.veg == 1, false);
        _restaurant.setExistingVariation(_product.variations);
        _restaurant.initSetup();
        if (_product.isHalal == 1) _restaurant.toggleHalal(false);
        if (_product.id) {
            if (const PrintPointAssignment* printing = Get::tryFind<PrintPointAssignment>())
                _printPointId = printing->getPrintPointIdForProduct(*_product.id);
        }
    } else {
        _restaurant.setEmptyVariationList();
        runDetached(_restaurant.pickImage(false, true), QStringLiteral("limpar a imagem"));
        _restaurant.setVeg(false, false);
        _restaurant.setStockTypeIndex(0, false);
        _restaurant.initSetup();
        _categories.setSubCategoryIndex(0, false);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (!_canEdit) {
        auto* pill = new QFrame();
        pill->setProperty("themeRole", QStringLiteral("accentBadge"));
        auto* pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(10, 4, 10, 4);
        auto* lock = new QLabel(MaterialIcons::lock);
        lock->setFont(AppFonts::iconFont(16));
        pillRow->addWidget(lock);
        pillRow->addWidget(new QLabel(readOnlyText));
        _readOnlyPill = pill;
    }
    _appBar = new CustomAppBarWidget(
        formKey(_update ? "update_food" : "add_food"), true, [this] { leave(); }, _readOnlyPill);
    outer->addWidget(_appBar);

    _pages = new QStackedWidget();
    auto* loading = new QWidget();
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new CircularProgressWidget(), 0, Qt::AlignCenter);
    _pages->addWidget(loading);

    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget();
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(16, 16, 16, 16);
    contentLayout->setSpacing(12);
    _column = new QWidget();
    auto* column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    struct SectionText {
        QString title;
        const char* subtitle;
        QString icon;
        bool open;
    };
    const QList<SectionText> texts{
        {formKey("food_info"), "Nome e descrição do produto em cada idioma", MaterialIcons::info,
         true},
        {formKey("restaurants_and_category_info"),
         "Categoria, subcategoria, halal e tipo do produto", MaterialIcons::category, true},
        {formKey("price_info"), "Valor, desconto, quantidade máxima e estoque",
         MaterialIcons::attachMoney, true},
        {QStringLiteral("Dados Fiscais"),
         "NCM, CFOP, CSOSN/CST e outros dados usados na emissão de NFC-e/NF-e",
         MaterialIcons::receipt, false},
        {QStringLiteral("Complementos"),
         "Extras que o cliente pode adicionar ao pedido, individualmente ou em grupo",
         MaterialIcons::addCircle, false},
        {QStringLiteral("Variações"), "Tamanhos, sabores ou outras opções do produto",
         MaterialIcons::image, false},
        {QStringLiteral("Ponto de impressão"), "Para qual impressora este item deve ser enviado",
         MaterialIcons::print, false},
        {formKey("availability"),
         "Horário em que o produto pode ser pedido — se não preencher, fica sempre disponível",
         MaterialIcons::accessTime, false},
        {formKey("tag"), "Palavras-chave para facilitar a busca do produto", MaterialIcons::label,
         false},
        {formKey("image"), "Foto do produto", MaterialIcons::image, true},
    };
    QList<QWidget*> bodies{buildInfo(),   buildCategory(),   buildPrice(),      buildFiscal(),
                           buildAddons(), buildVariations(), buildPrintPoint(), buildAvailability(),
                           buildTags(),   buildImage()};
    for (int i = 0; i < sectionCount; ++i) {
        const SectionText& t = texts.at(i);
        auto* section = new ProductFormSectionWidget(t.title, QString::fromUtf8(t.subtitle), t.icon,
                                                     t.open, bodies.at(i));
        _sections.append(section);
        column->addWidget(section);
    }
    contentLayout->addWidget(_column);

    _saveArea = new QWidget();
    auto* saveLayout = new QVBoxLayout(_saveArea);
    saveLayout->setContentsMargins(0, 0, 0, 0);
    _save = new CustomButtonWidget(
        formKey(_update ? "update" : "submit"),
        _canEdit ? std::function<void()>([this] { submit(); }) : std::function<void()>());
    _saving = new CircularProgressWidget();
    saveLayout->addWidget(_save);
    saveLayout->addWidget(_saving, 0, Qt::AlignCenter);
    contentLayout->addWidget(_saveArea);
    contentLayout->addStretch(1);
    scroll->setWidget(content);
    _pages->addWidget(scroll);
    outer->addWidget(_pages, 1);

    if (!_canEdit) {
        auto* dim = new QGraphicsOpacityEffect(_column);
        dim->setOpacity(0.6);
        _column->setGraphicsEffect(dim);
        _column->setEnabled(false);
    }

    fillFromProduct();

    connect(&_restaurant, &Controller::changed, this, &AddProductScreen::refresh);
    connect(&_categories, &Controller::changed, this, &AddProductScreen::refresh);
    if (auto* addons = Get::tryFind<AddonController>())
        connect(addons, &Controller::changed, this, &AddProductScreen::refresh);
    if (auto* groups = Get::tryFind<AddonGroupController>())
        connect(groups, &Controller::changed, this, &AddProductScreen::refresh);
    refresh();
}

AddProductScreen::~AddProductScreen() = default;

CustomTextFormFieldWidget* AddProductScreen::textField(const QString& label, bool required,
                                                       int type, QWidget* parent) {
    CustomTextFormFieldWidget::Options options;
    options.hintText = label;
    options.isRequired = required;
    options.onChanged = [this](const QString&) { markDirty(); };
    switch (type) {
        case moneyText:
            options.inputType = TextInputType::number;
            options.inputFormatters = {std::make_shared<MoneyInputFormatter>()};
            break;
        case digitsText:
            options.inputType = TextInputType::number;
            break;
        case amountText:
            options.inputType = TextInputType::number;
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

QWidget* AddProductScreen::buildInfo() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    _languageTabs = new QTabBar();
    _languageTabs->setExpanding(false);
    _languagePages = new QStackedWidget();
    for (int i = 0; i < _languages.size(); ++i) {
        _languageTabs->addTab(
            _languages.at(i).value.value_or(_languages.at(i).key.value_or(QString())));
        auto* page = new QWidget();
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        CustomTextFormFieldWidget::Options name;
        name.hintText = formKey("food_name");
        name.isRequired = true;
        name.capitalization = TextCapitalization::words;
        name.onChanged = [this](const QString&) { markDirty(); };
        name.onSubmit = [this, i](const QString&) { _descriptions.at(i)->editor()->setFocus(); };
        CustomTextFormFieldWidget::Options description;
        description.hintText = formKey("description");
        description.maxLines = 5;
        description.capitalization = TextCapitalization::sentences;
        description.onChanged = [this](const QString&) { markDirty(); };
        description.onSubmit = [this, i](const QString&) {
            if (i + 1 >= _languages.size()) {
                advanceFromInfoSection();
                return;
            }
            _languageTabs->setCurrentIndex(i + 1);
            _names.at(i + 1)->editor()->setFocus();
        };
        auto* nameField = new CustomTextFormFieldWidget(name);
        auto* descriptionField = new CustomTextFormFieldWidget(description);
        _names.append(nameField);
        _descriptions.append(descriptionField);
        pageLayout->addWidget(nameField);
        pageLayout->addWidget(descriptionField);
        _languagePages->addWidget(page);
    }
    connect(_languageTabs, &QTabBar::currentChanged, _languagePages,
            &QStackedWidget::setCurrentIndex);
    layout->addWidget(_languageTabs);
    layout->addWidget(formNote(formKey("insert_language_wise_product_name_and_description")));
    layout->addWidget(_languagePages);
    return body;
}

QWidget* AddProductScreen::buildCategory() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    _halalRow = new QWidget();
    auto* halalLayout = new QHBoxLayout(_halalRow);
    halalLayout->setContentsMargins(0, 0, 0, 0);
    _halal = new QCheckBox(formKey("is_it_halal"));
    connect(_halal, &QCheckBox::clicked, this, [this] { _restaurant.toggleHalal(); });
    halalLayout->addWidget(_halal);
    layout->addWidget(_halalRow);

    layout->addWidget(sectionFieldLabel(formKey("category"), true));
    _categorySelector = new SelectorField(QStringLiteral("Escolher categoria..."), std::nullopt,
                                          MaterialIcons::category, [this] { chooseCategory(); });
    layout->addWidget(_categorySelector);

    layout->addWidget(sectionFieldLabel(formKey("food_type")));
    auto* types = new QHBoxLayout();
    _veg = new QRadioButton(formKey("veg"));
    _nonVeg = new QRadioButton(formKey("non_veg"));
    connect(_veg, &QRadioButton::clicked, this, [this] { chooseVeg(true); });
    connect(_nonVeg, &QRadioButton::clicked, this, [this] { chooseVeg(false); });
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
    _price = textField(formKey("price"), true, moneyText, nullptr);
    layout->addWidget(_price);

    layout->addWidget(sectionFieldLabel(QStringLiteral("Código de barras (EAN)")));
    CustomTextFormFieldWidget::Options barcode;
    barcode.hintText = QStringLiteral("Escaneie ou digite o código");
    barcode.showTitle = false;
    barcode.inputType = TextInputType::number;
    barcode.onChanged = [this](const QString&) { markDirty(); };
    _barcode = new CustomTextFormFieldWidget(barcode);
    if (QLineEdit* line = _barcode->editor()->lineEdit()) line->setMaxLength(64);
    layout->addWidget(_barcode);
    layout->addWidget(
        formNote(QStringLiteral("Opcional. Com um leitor de código de barras, é só clicar no "
                                "campo e bipar. Serve pra achar o produto no Caixa (PDV).")));

    _stock = new StackSectionWidget(_restaurant);
    if (QLineEdit* line = _stock->quantityField()->editor()->lineEdit())
        connect(line, &QLineEdit::textEdited, this, [this] { markDirty(); });
    layout->addWidget(_stock);

    QList<DropdownItem> discountTypes{DropdownItem::text(0, formKey("percent")),
                                      DropdownItem::text(1, formKey("amount"))};
    _discountTypeDropdown =
        new CustomDropdownWidget(discountTypes, new QLabel(formKey("percent")),
                                 [this](int value, int) { chooseDiscountType(value); });
    _discount = textField(formKey("discount"), false, amountText, nullptr);
    layout->addWidget(
        pairRow(labelled(formKey("discount_type"), _discountTypeDropdown), _discount));
    layout->addWidget(formNote(QStringLiteral("Deixe em branco para não aplicar desconto (0).")));

    _maxQuantity = textField(formKey("maximum_order_quantity"), false, amountText, nullptr);
    layout->addWidget(_maxQuantity);
    layout->addWidget(
        formNote(QStringLiteral("Deixe em branco para permitir até 100 por pedido.")));

    _price->setNextFocus(_discount->editor());
    _discount->setNextFocus(_maxQuantity->editor());
    if (QLineEdit* line = _maxQuantity->editor()->lineEdit())
        connect(line, &QLineEdit::returnPressed, this, [this] { advanceFromPriceSection(); });
    return body;
}

CustomDropdownWidget* AddProductScreen::fiscalDropdown(
    const QList<std::pair<QString, QString>>& options, const QString& selected, bool unidade) {
    QList<DropdownItem> items;
    int shown = 0;
    for (int i = 0; i < options.size(); ++i) {
        items.append(DropdownItem::text(i, options.at(i).second));
        if (options.at(i).first == selected) shown = i;
    }
    auto* label = new QLabel(options.at(shown).second);
    label->setMinimumWidth(40);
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
    ncmLayout->addWidget(_ncm, 1);
    auto* book = new QToolButton();
    book->setText(MaterialIcons::book);
    book->setFont(AppFonts::iconFont(22));
    book->setToolTip(QStringLiteral("Consultar tabela de códigos NCM"));
    book->setProperty("themeRole", QStringLiteral("iconButton"));
    connect(book, &QToolButton::clicked, this, [this] { openNcmLookup(); });
    ncmLayout->addWidget(book, 0, Qt::AlignBottom);
    _cfop = textField(QStringLiteral("CFOP"), false, digitsText, nullptr);
    layout->addWidget(pairRow(ncmRow, _cfop));

    _cest = textField(QStringLiteral("CEST (opcional)"), false, digitsText, nullptr);
    _unidadeDropdown = fiscalDropdown(unidadesFiscais(), _unidadeFiscal, true);
    layout->addWidget(pairRow(_cest, labelled(QStringLiteral("Unidade Fiscal"), _unidadeDropdown)));

    _origemDropdown = fiscalDropdown(origensIcms(), _origemIcms, false);
    _csosnCst = textField(QStringLiteral("CSOSN/CST"), false, digitsText, nullptr);
    layout->addWidget(pairRow(labelled(QStringLiteral("Origem ICMS"), _origemDropdown), _csosnCst));

    _pis = textField(QStringLiteral("PIS (CST)"), false, digitsText, nullptr);
    _cofins = textField(QStringLiteral("COFINS (CST)"), false, digitsText, nullptr);
    layout->addWidget(pairRow(_pis, _cofins));
    layout->addWidget(formNote(
        QStringLiteral("Deixe em branco para usar os valores padrão configurados no sistema.")));
    return body;
}

QWidget* AddProductScreen::buildAddons() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    _groupBlock = new QWidget();
    auto* groups = new QVBoxLayout(_groupBlock);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->addWidget(sectionFieldLabel(formKey("addon_groups")));
    groups->addWidget(formNote(
        QStringLiteral("Aplique de uma vez todos os complementos de um grupo (ex: Bordas)")));
    _groupSelector = new SelectorField(QStringLiteral("Escolher grupos..."), std::nullopt,
                                       MaterialIcons::layers, [this] { chooseGroups(); });
    groups->addWidget(_groupSelector);
    layout->addWidget(_groupBlock);
    auto* divider = new QFrame();
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    layout->addWidget(divider);
    layout->addWidget(sectionFieldLabel(formKey("addons")));
    layout->addWidget(formNote(QStringLiteral("Extras que o cliente pode adicionar ao pedido")));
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
    connect(_sizePreset, &QCheckBox::clicked, this,
            [this](bool checked) { toggleSizePreset(checked); });
    layout->addWidget(_sizePreset);
    _variations = new VariationViewWidget(
        _restaurant, [this](int id) { registerDeletedVariationId(id); },
        [this](int id) { _removedOptionIds.append(id); });
    layout->addWidget(_variations);
    return body;
}

QWidget* AddProductScreen::buildPrintPoint() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sectionFieldLabel(QStringLiteral("Impressora")));
    _printPointSelector = new SelectorField(QStringLiteral("Escolher ponto..."), std::nullopt,
                                            MaterialIcons::print, [this] { choosePrintPoint(); });
    layout->addWidget(_printPointSelector);
    return body;
}

QWidget* AddProductScreen::buildAvailability() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(formNote(QStringLiteral(
        "Deixe em branco para o produto ficar sempre disponível (00:00 às 23:59).")));
    auto* starts = new CustomTimePickerWidget(
        formKey("start_time"), _product.availableTimeStarts,
        [this](const QString& time) { _product.availableTimeStarts = time; });
    auto* ends = new CustomTimePickerWidget(
        formKey("ends_time"), _product.availableTimeEnds,
        [this](const QString& time) { _product.availableTimeEnds = time; });
    layout->addWidget(pairRow(starts, ends));
    return body;
}

QWidget* AddProductScreen::buildTags() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* entryRow = new QHBoxLayout();
    CustomTextFormFieldWidget::Options entry;
    entry.hintText = formKey("tag");
    entry.showTitle = false;
    entry.inputAction = TextInputAction::done;
    entry.onChanged = [this](const QString&) { markDirty(); };
    entry.onSubmit = [this](const QString& text) { addTagFromEnter(text); };
    _tagEntry = new CustomTextFormFieldWidget(entry);
    entryRow->addWidget(_tagEntry, 4);
    auto* add = new CustomButtonWidget(formKey("add"), [this] { addTagFromButton(); });
    entryRow->addWidget(add, 1);
    layout->addLayout(entryRow);
    auto* chips = new QWidget();
    _chipRow = new QHBoxLayout(chips);
    _chipRow->setContentsMargins(0, 0, 0, 0);
    _chipRow->addStretch(1);
    layout->addWidget(chips);
    return body;
}

QWidget* AddProductScreen::buildImage() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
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
    _imagePicture->setWordWrap(true);
    _imagePicture->setProperty("themeRole", QStringLiteral("hint"));
    areaLayout->addWidget(_imagePicture);
    _imageArea = area;
    layout->addWidget(area);
    layout->addWidget(formNote(formKey("upload_jpg_png_gif_maximum_2_mb")));
    return body;
}

void AddProductScreen::fillFromProduct() {
    if (!_update) return;
    const QList<Translation> translations = _product.translations.value_or(QList<Translation>());
    for (int i = 0; i < _languages.size(); ++i) {
        for (const Translation& t : translations) {
            if (t.locale != _languages.at(i).key) continue;
            if (t.key == QLatin1String("name")) _names.at(i)->setText(t.value.value_or(QString()));
            if (t.key == QLatin1String("description"))
                _descriptions.at(i)->setText(t.value.value_or(QString()));
        }
    }
    _price->setText(MoneyInputFormatter::format(_product.price.value_or(0.0)));
    _discount->setText(_product.discount ? decimalFormText(*_product.discount) : QString());
    _maxQuantity->setText(QString::number(_product.maximumCartQuantity));
    const qint64 stock = _product.itemStock.value_or(0);
    _stock->quantityField()->setText(stock != 0 ? QString::number(stock) : QString());
    _barcode->setText(_product.barcode.value_or(QString()));
    _cest->setText(_product.cest.value_or(QString()));
    _cfop->setText(_product.cfop.value_or(QString()));
    _csosnCst->setText(_product.csosnCst.value_or(QString()));
    _pis->setText(_product.pis.value_or(QString()));
    _cofins->setText(_product.cofins.value_or(QString()));
    const QString ncm = _product.ncm.value_or(QString());
    _ncm->setText(ncm.isEmpty() ? QString() : NcmInputFormatter::format(ncm));
}

CustomTextFormFieldWidget* AddProductScreen::stockField() const {
    return _stock->quantityField();
}

bool AddProductScreen::showsForm() const {
    return _pages->currentIndex() == 1;
}

void AddProductScreen::markDirty() {
    _dirty = true;
}

void AddProductScreen::applyInitialSectionExpansionOnce() {
    if (_initialExpansionApplied) return;
    _initialExpansionApplied = true;
    const auto setOpen = [this](Section s, bool open) { _sections.at(s)->setOpen(open); };
    setOpen(adicionais, _restaurant.selectedAddons() && !_restaurant.selectedAddons()->isEmpty());
    setOpen(variacoes, _restaurant.variationList() && !_restaurant.variationList()->isEmpty());
    setOpen(impressao, _printPointId.has_value());
    setOpen(disponibilidade,
            _product.availableTimeStarts.has_value() || _product.availableTimeEnds.has_value());
    setOpen(tags, !_restaurant.tagList().isEmpty());
}

void AddProductScreen::advanceFromInfoSection() {
    _sections.at(info)->collapse();
    _sections.at(categoria)->expand();
}

void AddProductScreen::advanceFromPriceSection() {
    _sections.at(preco)->collapse();
    _sections.at(adicionais)->expand();
}

void AddProductScreen::registerDeletedVariationId(int id) {
    _removedVariationIds.append(id);
}

std::optional<QString> AddProductScreen::categoryLabel() const {
    const int index = _categories.categoryIndex();
    const auto& list = _categories.categoryList();
    if (index == 0 || !list || index > list->size()) return std::nullopt;
    QString label = list->at(index - 1).name.value_or(QString());
    const int sub = _categories.subCategoryIndex();
    const auto& subs = _categories.subCategoryList();
    if (sub > 0 && subs && sub <= subs->size())
        label += QStringLiteral(" > ") + subs->at(sub - 1).name.value_or(QString());
    return label;
}

std::optional<QString> AddProductScreen::printPointLabel() const {
    if (!_printPointId) return noPrintPoint;
    if (const PrintPointAssignment* printing = Get::tryFind<PrintPointAssignment>())
        return printing->printPointName(*_printPointId);
    return std::nullopt;
}

QString AddProductScreen::currentProductNameForDetection() const {
    QStringList names;
    for (const CustomTextFormFieldWidget* field : _names) names.append(field->text());
    return names.join(u' ');
}

QList<qint64> AddProductScreen::chosenAddonIds() const {
    QList<qint64> ids;
    const AddonController* addons = Get::tryFind<AddonController>();
    if (!addons || !addons->addonList() || !_restaurant.selectedAddons()) return ids;
    for (int position : *_restaurant.selectedAddons()) {
        if (position < 0 || position >= addons->addonList()->size()) continue;
        if (const std::optional<qint64> id = addons->addonList()->at(position).id) ids.append(*id);
    }
    return ids;
}

QList<qint64> AddProductScreen::appliedGroupIds() const {
    QList<qint64> ids;
    const AddonGroupController* groups = Get::tryFind<AddonGroupController>();
    if (!groups || !groups->addonGroupList()) return ids;
    const QList<qint64> chosen = chosenAddonIds();
    for (const AddonGroup& group : *groups->addonGroupList()) {
        if (!group.id || group.addon_ids.isEmpty()) continue;
        bool all = true;
        for (qint64 id : group.addon_ids) all = all && chosen.contains(id);
        if (all) ids.append(*group.id);
    }
    return ids;
}

void AddProductScreen::refresh() {
    const bool loaded = _categories.categoryList().has_value();
    _pages->setCurrentIndex(loaded ? 1 : 0);
    if (loaded) applyInitialSectionExpansionOnce();

    _halalRow->setVisible(_storeHalal);
    _halal->setChecked(_restaurant.isHalal());
    _categorySelector->setValue(categoryLabel());
    _veg->setChecked(_restaurant.isVeg());
    _nonVeg->setChecked(!_restaurant.isVeg());
    _discountTypeDropdown->setChild(
        new QLabel(formKey(_restaurant.discountTypeIndex() == 1 ? "amount" : "percent")));

    const AddonController* addons = Get::tryFind<AddonController>();
    const bool hasAddons = addons && addons->addonList().has_value();
    QStringList addonNames;
    if (hasAddons && _restaurant.selectedAddons()) {
        for (int position : *_restaurant.selectedAddons()) {
            if (position >= 0 && position < addons->addonList()->size())
                addonNames.append(addons->addonList()->at(position).name.value_or(QString()));
        }
    }
    _addonSelector->setValue(addonNames.isEmpty()
                                 ? std::nullopt
                                 : std::optional<QString>(addonNames.join(QStringLiteral(" • "))));
    _groupBlock->setVisible(hasAddons);
    QStringList groupNames;
    if (const AddonGroupController* groups = Get::tryFind<AddonGroupController>();
        groups && groups->addonGroupList()) {
        const QList<qint64> applied = appliedGroupIds();
        for (const AddonGroup& group : *groups->addonGroupList()) {
            if (group.id && applied.contains(*group.id))
                groupNames.append(group.name.value_or(QString()));
        }
    }
    _groupSelector->setValue(groupNames.isEmpty()
                                 ? std::nullopt
                                 : std::optional<QString>(groupNames.join(QStringLiteral(" • "))));

    _sizePreset->setChecked(_restaurant.isTamanhoSizePresetActive());
    _printPointSelector->setValue(printPointLabel());
    refreshTags();
    refreshImage();
    _save->setVisible(!_restaurant.isLoading());
    _saving->setVisible(_restaurant.isLoading());
}

void AddProductScreen::refreshTags() {
    for (QWidget* chip : std::as_const(_tagChips)) chip->deleteLater();
    _tagChips.clear();
    const QList<std::optional<QString>>& list = _restaurant.tagList();
    for (int i = 0; i < list.size(); ++i) {
        auto* chip = new QFrame();
        chip->setProperty("themeRole", QStringLiteral("textPanel"));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 2, 4, 2);
        row->addWidget(new QLabel(list.at(i).value_or(QString())));
        auto* clear = new QToolButton();
        clear->setText(MaterialIcons::close);
        clear->setFont(AppFonts::iconFont(16));
        clear->setAutoRaise(true);
        connect(clear, &QToolButton::clicked, this, [this, i] { _restaurant.removeTag(i); });
        row->addWidget(clear);
        _chipRow->insertWidget(_chipRow->count() - 1, chip);
        _tagChips.append(chip);
    }
}

void AddProductScreen::refreshImage() {
    const std::optional<QString>& picked = _restaurant.pickedLogo();
    if (picked) {
        _imagePicture->setPixmap(QPixmap(*picked).scaled(150, 150, Qt::KeepAspectRatioByExpanding,
                                                         Qt::SmoothTransformation));
        return;
    }
    const ConfigModel* config = ServerConfig::current();
    if (_product.image && !_product.image->isEmpty() && config && config->baseUrls &&
        config->baseUrls->productImageUrl) {
        if (!_imageArea->findChild<CustomImageWidget*>()) {
            auto* image = new CustomImageWidget(
                *config->baseUrls->productImageUrl + u'/' + *_product.image, 150, 150);
            image->setParent(_imageArea);
            image->lower();
            image->show();
        }
        _imagePicture->setFont(AppFonts::iconFont(32));
        _imagePicture->setText(MaterialIcons::photoCamera);
        return;
    }
    _imagePicture->setFont(font());
    _imagePicture->setText(MaterialIcons::photoCamera + u'\n' + formKey("upload_item_image"));
}

ProductFormInput AddProductScreen::formInput() const {
    ProductFormInput in;
    for (int i = 0; i < _languages.size(); ++i)
        in.languages.append({_languages.at(i).key.value_or(QString()), _names.at(i)->text(),
                             _descriptions.at(i)->text()});
    in.priceText = _price->text().trimmed();
    in.discountText = _discount->text().trimmed();
    in.stockText = _stock->quantityField()->text();
    in.maxQuantityText = _maxQuantity->text();
    in.barcode = _barcode->text();
    in.ncm = _ncm->text();
    in.cest = _cest->text();
    in.cfop = _cfop->text();
    in.csosnCst = _csosnCst->text();
    in.pis = _pis->text();
    in.cofins = _cofins->text();
    in.unidadeFiscal = _unidadeFiscal;
    in.origemIcms = _origemIcms;
    in.variations = _restaurant.variationList().value_or(QList<VariationModel>());
    in.isVeg = _restaurant.isVeg();
    in.isHalal = _restaurant.isHalal();
    in.discountTypeIndex = _restaurant.discountTypeIndex();
    in.stockTypeIndex = _restaurant.stockTypeIndex();
    const int category = _categories.categoryIndex();
    if (category > 0 && category < _categories.categoryIds().size())
        in.categoryId = _categories.categoryIds().at(category);
    const int sub = _categories.subCategoryIndex();
    if (sub > 0 && sub < _categories.subCategoryIds().size())
        in.subCategoryId = _categories.subCategoryIds().at(sub);
    if (const AddonController* addons = Get::tryFind<AddonController>();
        addons && addons->addonList())
        in.storeAddons = *addons->addonList();
    in.selectedAddons = _restaurant.selectedAddons().value_or(QList<int>());
    return in;
}

void AddProductScreen::submit() {
    if (!_canEdit || _restaurant.isLoading()) return;
    const ProductFormInput in = formInput();
    if (const std::optional<QString> failed = ProductFormSubmission::firstFailingCheck(in)) {
        showCustomSnackBar(Messages::text(*failed), true);
        return;
    }
    ProductFormSubmission::fillProduct(in, _product);
    runDetached(_restaurant.addProduct(_product, !_update, _removedVariationIds, _removedOptionIds,
                                       _printPointId),
                QStringLiteral("salvar o produto"));
}

void AddProductScreen::leave() {
    if (!_dirty) {
        Navigation::back();
        return;
    }
    runDetached(
        [](QPointer<AddProductScreen> self) -> QCoro::Task<> {
            const bool discard = co_await confirmDiscardChanges();
            if (self && discard) Navigation::back();
        }(QPointer<AddProductScreen>(this)),
        QStringLiteral("sair do formulário"));
}

void AddProductScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AddProductScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) {
        event->accept();
        leave();
        return;
    }
    if (_canEdit && _imageArea && _imageArea->isVisible() &&
        _imageArea->rect().contains(_imageArea->mapFrom(this, event->position().toPoint()))) {
        tapImage();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AddProductScreen::chooseCategory() {
    runDetached(
        [](QPointer<AddProductScreen> self) -> QCoro::Task<> {
            const std::optional<SelecaoCategoria> choice = co_await escolherCategoria();
            if (!self || !choice) co_return;
            CategoryController& categories = self->_categories;
            const std::optional<qint64> categoryId = choice->categoria.id;
            const std::optional<qint64> subId = choice->subcategoria.id;
            co_await categories.getSubCategoryList(categoryId.value_or(0));
            if (!self) co_return;
            const int categoryPosition =
                std::max<int>(0, static_cast<int>(categories.categoryIds().indexOf(categoryId)));
            const int subPosition =
                std::max<int>(0, static_cast<int>(categories.subCategoryIds().indexOf(subId)));
            self->markDirty();
            categories.setCategoryIndex(categoryPosition, true);
            categories.setSubCategoryIndex(subPosition, true);
            if (subPosition > 0) self->_restaurant.applyAddonGroupsForSubcategory(subId);
        }(QPointer<AddProductScreen>(this)),
        QStringLiteral("escolher a categoria"));
}

void AddProductScreen::chooseAddons() {
    runDetached(
        [](QPointer<AddProductScreen> self, QList<qint64> chosen) -> QCoro::Task<> {
            const std::optional<QList<qint64>> ids =
                co_await abrirSeletorDeAddons(AddonSelecao::complementos, chosen);
            if (!self || !ids) co_return;
            self->markDirty();
            self->_restaurant.setSelectedAddonsByIds(*ids);
        }(QPointer<AddProductScreen>(this), chosenAddonIds()),
        QStringLiteral("escolher os complementos"));
}

void AddProductScreen::chooseGroups() {
    runDetached(
        [](QPointer<AddProductScreen> self, QList<qint64> applied) -> QCoro::Task<> {
            const std::optional<QList<qint64>> ids =
                co_await abrirSeletorDeAddons(AddonSelecao::grupos, applied);
            if (!self || !ids) co_return;
            const AddonGroupController* groups = Get::tryFind<AddonGroupController>();
            if (groups && groups->addonGroupList()) {
                const QList<AddonGroup> list = *groups->addonGroupList();
                for (const AddonGroup& group : list) {
                    if (!group.id) continue;
                    const bool wanted = ids->contains(*group.id);
                    const bool was = applied.contains(*group.id);
                    if (wanted && !was) self->_restaurant.applyAddonGroup(group);
                    if (!wanted && was) self->_restaurant.removeAddonGroup(group);
                }
            }
            self->markDirty();
        }(QPointer<AddProductScreen>(this), appliedGroupIds()),
        QStringLiteral("escolher os grupos"));
}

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
            self->_printPointId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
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
            if (code.isEmpty()) co_return;
            self->_ncm->setText(NcmInputFormatter::format(NcmInputFormatter::unformat(code)));
            self->markDirty();
        }(QPointer<AddProductScreen>(this)),
        QStringLiteral("consultar o NCM"));
}

void AddProductScreen::addTagFromButton() {
    const QString text = _tagEntry->text();
    if (text.isEmpty()) return;
    _restaurant.setTag(text.trimmed());
    _tagEntry->setText(QString());
}

void AddProductScreen::addTagFromEnter(const QString& text) {
    if (text.isEmpty()) return;
    _restaurant.setTag(text);
    _tagEntry->setText(QString());
}

void AddProductScreen::tapImage() {
    markDirty();
    runDetached(_restaurant.pickImage(true, false), QStringLiteral("escolher a imagem"));
}

void AddProductScreen::chooseUnidade(int index) {
    markDirty();
    _unidadeFiscal = unidadesFiscais().value(index).first;
    refresh();
}

void AddProductScreen::chooseOrigem(int index) {
    markDirty();
    _origemIcms = origensIcms().value(index).first;
    refresh();
}

void AddProductScreen::chooseDiscountType(int index) {
    markDirty();
    _restaurant.setDiscountTypeIndex(index == 0 ? 0 : 1, true);
}

void AddProductScreen::chooseVeg(bool veg) {
    markDirty();
    _restaurant.setVeg(veg, true);
}

void AddProductScreen::toggleSizePreset(bool enable) {
    _restaurant.toggleTamanhoSizePreset(
        enable, _price->text(), [this](int id) { registerDeletedVariationId(id); },
        currentProductNameForDetection());
}
