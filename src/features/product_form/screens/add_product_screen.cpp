/*
 * Shows one product, new or existing, as a column of collapsible sections and sends it when saved.
 * The constructor's order matters: the edit rights shape the page, the controllers are set up from
 * the product, and the widgets are built and filled before refresh first touches them. Typed texts
 * live in the fields, while tags, flags and selections live in the controllers, and refresh copies
 * those to the screen whenever a followed controller reports a change. submit gathers both kinds
 * into one input, has it checked, writes it into _product and starts the save.
 */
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

#include "common/controller_follower.h"
#include "common/models/config_model.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirm_discard_changes.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/text_input_editor.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "features/product_form/screens/product_form_section_widget.h"
#include "features/product_form/screens/stack_section_widget.h"
#include "features/product_form/screens/variation_view_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/print_point_assignment.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"
#include "util/ncm_input_formatter.h"

namespace {

QString formKey(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

QString decimalFormText(double value) {
    // Writes ten decimals and then cuts the trailing zeros: 12.5 gives "12.5". The point stops the
    // cutting, so 10 shrinks to "10." and not to "1".
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(u'0')) text.chop(1);
    // Keeps one decimal after a bare point, turning "10." into "10.0".
    if (text.endsWith(u'.')) text += u'0';
    return text;
}

}  // namespace

// The form and the categories are dereferenced at once and refresh uses the catalogue unchecked,
// so these three must not be null. The add-on, group, auth, profile and print point dependencies
// are tested before use.
AddProductScreen::AddProductScreen(std::optional<Product> product, ProductFormScreenDeps deps,
                                   QWidget* parent)
    : QWidget(parent), _deps(deps), _form(*deps.form), _categories(*deps.categories) {
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground, true);
    // The name and description fields are matched to _languages by index, so the list must be
    // settled before the page is built and stay unchanged after.
    if (const ConfigModel* config = ServerConfig::current(); config && config->language)
        _languages = *config->language;
    _update = product.has_value();
    _product = product.value_or(Product());
    readEditRights();
    openFormState(product);
    buildPage();
    fillFromProduct();
    new ControllerFollower(
        this, {_deps.form, _deps.catalogue, _deps.categories, _deps.addons, _deps.addonGroups},
        [this] { refresh(); });
    // Shows the first state right away instead of waiting for a controller to change.
    refresh();
}

AddProductScreen::~AddProductScreen() = default;

// Only an employee is held to the "food" right. For anyone else, or without an auth controller,
// _canEdit keeps its initial value, and _storeHalal does the same when there is no current store.
void AddProductScreen::readEditRights() {
    if (const AuthController* auth = _deps.auth; auth && auth->isEmployee())
        _canEdit = auth->canAccess(QStringLiteral("food"));
    if (const ProfileController* profile = _deps.profile) {
        if (const std::optional<Restaurant> store = profile->currentRestaurant())
            _storeHalal = store->halalTagStatus;
    }
}

void AddProductScreen::openFormState(const std::optional<Product>& product) {
    // Must come before the loop below, which adds the product's stored tags.
    _form.initializeTags();
    // Not waited for: the constructor goes on, and refresh keeps the loading page up as long as
    // there is no category list.
    runDetached(_form.getAttributeList(product), QStringLiteral("carregar o formulário"));
    if (!_update) {
        _form.setEmptyVariationList();
        _form.clearPickedImage();
        // The false arguments here and below ask the controllers not to notify, since this page
        // has no widgets yet to redraw.
        _form.setVeg(false, false);
        _form.setStockTypeIndex(0, false);
        _form.initSetup();
        _categories.setSubCategoryIndex(0, false);
        // A new product has nothing further to copy, so the rest of the method serves an existing
        // one only.
        return;
    }
    if (_product.tags) {
        for (const Tag& tag : *_product.tags) _form.setTag(tag.tag, false);
    }
    _unidadeFiscal = _product.unidadeFiscal.value_or(QString());
    _origemIcms = _product.origemIcms.value_or(QString());
    // Only the exact text "percent" gives index 0; any other value is taken as an amount.
    _form.setDiscountTypeIndex(_product.discountType == QLatin1String("percent") ? 0 : 1, false);
    const QString stockType = _product.stockType.value_or(QString());
    // The indices follow the controller's stock type list. An absent or unknown type is shown as
    // unlimited, index 0.
    _form.setStockTypeIndex(stockType == QLatin1String("limited") ? 1
                            : stockType == QLatin1String("daily") ? 2
                                                                  : 0,
                            false);
    _form.setVeg(_product.veg == 1, false);
    _form.setExistingVariation(_product.variations);
    _form.initSetup();
    // toggleHalal takes no value for the flag, so it is called only for a halal product and after
    // initSetup.
    if (_product.isHalal == 1) _form.toggleHalal(false);
    // The print point is not a field of the product; it is looked up by the product's id, which is
    // why it is also handed to addProduct separately.
    if (_product.id && _deps.printPoints)
        _printPointId = _deps.printPoints->getPrintPointIdForProduct(*_product.id);
}

void AddProductScreen::buildPage() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (!_canEdit) _readOnlyPill = buildReadOnlyPill();
    _appBar = new CustomAppBarWidget(
        formKey(_update ? "update_food" : "add_food"), true, [this] { leave(); }, _readOnlyPill);
    outer->addWidget(_appBar);

    // Page 0 is the loading sign and page 1 the form. refresh and showsForm depend on these
    // indices, so the order of the addWidget calls matters.
    _pages = new QStackedWidget();
    auto* loading = new QWidget();
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new CircularProgressWidget(), 0, Qt::AlignCenter);
    _pages->addWidget(loading);
    _pages->addWidget(buildContent());
    outer->addWidget(_pages, 1);

    // Only the column of sections is dimmed and disabled. The scroll area and app bar stay live,
    // so someone without the right can still read the whole form and leave.
    if (!_canEdit) {
        auto* dim = new QGraphicsOpacityEffect(_column);
        dim->setOpacity(0.6);
        _column->setGraphicsEffect(dim);
        _column->setEnabled(false);
    }
}

QWidget* AddProductScreen::buildReadOnlyPill() {
    auto* pill = new QFrame();
    pill->setProperty("themeRole", QStringLiteral("accentBadge"));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 4, 10, 4);
    auto* lock = new QLabel(MaterialIcons::lock);
    lock->setFont(AppFonts::iconFont(16));
    pillRow->addWidget(lock);
    pillRow->addWidget(new QLabel(readOnlyText));
    return pill;
}

QWidget* AddProductScreen::buildContent() {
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
    buildSections(column);
    contentLayout->addWidget(_column);
    // The save area sits beside _column and not inside it, so disabling the column does not reach
    // it.
    contentLayout->addWidget(buildSaveArea());
    // Takes up the spare height, so the sections stay at the top when the content is shorter than
    // the window.
    contentLayout->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

void AddProductScreen::buildSections(QVBoxLayout* column) {
    struct SectionText {
        QString title;
        const char* subtitle;
        QString icon;
        bool open;
    };
    // The order here must match bodies below and the Section values used to index _sections. A new
    // section needs an entry in both lists, a larger sectionCount and a Section value at the same
    // position.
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
    // Every body is built at once, even for a section that starts closed, because fillFromProduct
    // and formInput use the fields whether or not they were ever opened.
    QList<QWidget*> bodies{buildInfo(),   buildCategory(),   buildPrice(),      buildFiscal(),
                           buildAddons(), buildVariations(), buildPrintPoint(), buildAvailability(),
                           buildTags(),   buildImage()};
    for (int i = 0; i < sectionCount; ++i) {
        const SectionText& t = texts.at(i);
        // The subtitles hold accented letters as UTF-8 bytes, so they are decoded as UTF-8.
        auto* section = new ProductFormSectionWidget(t.title, QString::fromUtf8(t.subtitle), t.icon,
                                                     t.open, bodies.at(i));
        _sections.append(section);
        column->addWidget(section);
    }
}

QWidget* AddProductScreen::buildSaveArea() {
    _saveArea = new QWidget();
    auto* saveLayout = new QVBoxLayout(_saveArea);
    saveLayout->setContentsMargins(0, 0, 0, 0);
    // The button lies outside the disabled column, so without the edit right it gets an empty
    // callback. submit tests the right again.
    _save = new CustomButtonWidget(
        formKey(_update ? "update" : "submit"),
        _canEdit ? std::function<void()>([this] { submit(); }) : std::function<void()>());
    // Shares the place of the save button; refresh shows exactly one of the two.
    _saving = new CircularProgressWidget();
    saveLayout->addWidget(_save);
    saveLayout->addWidget(_saving, 0, Qt::AlignCenter);
    return _saveArea;
}

void AddProductScreen::fillFromProduct() {
    if (!_update) return;
    const QList<Translation> translations = _product.translations.value_or(QList<Translation>());
    for (int i = 0; i < _languages.size(); ++i) {
        // Translations are matched by locale and then by key. A language without a match keeps its
        // fields as built, and for a repeated key the last one wins.
        for (const Translation& t : translations) {
            if (t.locale != _languages.at(i).key) continue;
            if (t.key == QLatin1String("name")) _names.at(i)->setText(t.value.value_or(QString()));
            if (t.key == QLatin1String("description"))
                _descriptions.at(i)->setText(t.value.value_or(QString()));
        }
    }
    _price->setText(MoneyInputFormatter::format(_product.price.value_or(0.0)));
    // No discount leaves the field blank, while a stored 0 shows as "0.0".
    _discount->setText(_product.discount ? decimalFormText(*_product.discount) : QString());
    _maxQuantity->setText(QString::number(_product.maximumCartQuantity));
    // None and 0 both show as a blank field, in step with fillProduct, which stores a blank as
    // none.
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

// leave tests this flag to decide whether to ask before closing.
void AddProductScreen::markDirty() {
    _dirty = true;
}

// Opens the optional sections that already hold something and closes the others. refresh calls
// this whenever the form is shown, and the guard keeps later calls from undoing what the user has
// opened or closed since.
void AddProductScreen::applyInitialSectionExpansionOnce() {
    if (_initialExpansionApplied) return;
    _initialExpansionApplied = true;
    const auto setOpen = [this](Section s, bool open) { _sections.at(s)->setOpen(open); };
    setOpen(adicionais, _form.selectedAddons() && !_form.selectedAddons()->isEmpty());
    setOpen(variacoes, _form.variationList() && !_form.variationList()->isEmpty());
    setOpen(impressao, _printPointId.has_value());
    // One of the two hours is enough to open the section.
    setOpen(disponibilidade,
            _product.availableTimeStarts.has_value() || _product.availableTimeEnds.has_value());
    setOpen(tags, !_form.tagList().isEmpty());
}

void AddProductScreen::advanceFromInfoSection() {
    _sections.at(info)->collapse();
    _sections.at(categoria)->expand();
}

// Passes over the fiscal section, which stands between these two in the column.
void AddProductScreen::advanceFromPriceSection() {
    _sections.at(preco)->collapse();
    _sections.at(adicionais)->expand();
}

// The ids are only gathered here; submit hands them to addProduct with the rest of the product.
void AddProductScreen::registerDeletedVariationId(int id) {
    _removedVariationIds.append(id);
}

std::optional<QString> AddProductScreen::categoryLabel() const {
    const int index = _categories.categoryIndex();
    const auto& list = _categories.categoryList();
    // Index 0 means no choice, so index n names list entry n - 1. With two categories, index 2 is
    // the second one, which is why an index equal to the size is still valid.
    if (index == 0 || !list || index > list->size()) return std::nullopt;
    QString label = list->at(index - 1).name.value_or(QString());
    const int sub = _categories.subCategoryIndex();
    const auto& subs = _categories.subCategoryList();
    // Follows the same shift. A subcategory that is not chosen, or whose list is not there, leaves
    // the category's name alone.
    if (sub > 0 && subs && sub <= subs->size())
        label += QStringLiteral(" > ") + subs->at(sub - 1).name.value_or(QString());
    return label;
}

std::optional<QString> AddProductScreen::printPointLabel() const {
    // No chosen point has a text of its own; none is returned when a point is chosen but there is
    // no assignment to ask for its name.
    if (!_printPointId) return noPrintPoint;
    if (const PrintPointAssignment* printing = _deps.printPoints)
        return printing->printPointName(*_printPointId);
    return std::nullopt;
}

QString AddProductScreen::currentProductNameForDetection() const {
    QStringList names;
    for (const CustomTextFormFieldWidget* field : _names) names.append(field->text());
    // Joins the names of all languages with spaces, so a word can be found whichever language it
    // was typed in.
    return names.join(u' ');
}

// Turns the chosen positions into ids. With add-ons 5, 8 and 11 loaded, positions 0 and 2 give 5
// and 11; a position out of range or an add-on without an id is left out.
QList<qint64> AddProductScreen::chosenAddonIds() const {
    QList<qint64> ids;
    const AddonController* addons = _deps.addons;
    if (!addons || !addons->addonList() || !_form.selectedAddons()) return ids;
    for (int position : *_form.selectedAddons()) {
        if (position < 0 || position >= addons->addonList()->size()) continue;
        if (const std::optional<qint64> id = addons->addonList()->at(position).id) ids.append(*id);
    }
    return ids;
}

// Whether a group is applied is not stored but worked out from the chosen add-ons. With 5, 8 and
// 11 chosen, a group of 5 and 11 counts as applied and one of 5 and 9 does not, so add-ons picked
// one by one can complete a group too.
QList<qint64> AddProductScreen::appliedGroupIds() const {
    QList<qint64> ids;
    const AddonGroupController* groups = _deps.addonGroups;
    if (!groups || !groups->addonGroupList()) return ids;
    const QList<qint64> chosen = chosenAddonIds();
    for (const AddonGroup& group : *groups->addonGroupList()) {
        // An empty group would pass the test below with nothing chosen, so it is left out first.
        if (!group.id || group.addon_ids.isEmpty()) continue;
        bool all = true;
        for (qint64 id : group.addon_ids) all = all && chosen.contains(id);
        if (all) ids.append(*group.id);
    }
    return ids;
}

void AddProductScreen::refresh() {
    // The category list alone decides whether the form is shown. Add-ons and groups may still be
    // absent then, and their parts below allow for it.
    const bool loaded = _categories.categoryList().has_value();
    _pages->setCurrentIndex(loaded ? 1 : 0);
    if (loaded) applyInitialSectionExpansionOnce();

    _halalRow->setVisible(_storeHalal);
    _halal->setChecked(_form.isHalal());
    _categorySelector->setValue(categoryLabel());
    _veg->setChecked(_form.isVeg());
    _nonVeg->setChecked(!_form.isVeg());
    _discountTypeDropdown->setChild(
        new QLabel(formKey(_form.discountTypeIndex() == 1 ? "amount" : "percent")));

    const AddonController* addons = _deps.addons;
    const bool hasAddons = addons && addons->addonList().has_value();
    QStringList addonNames;
    if (hasAddons && _form.selectedAddons()) {
        // Names follow the order of selection, and positions beyond the loaded list are skipped.
        for (int position : *_form.selectedAddons()) {
            if (position >= 0 && position < addons->addonList()->size())
                addonNames.append(addons->addonList()->at(position).name.value_or(QString()));
        }
    }
    _addonSelector->setValue(addonNames.isEmpty()
                                 ? std::nullopt
                                 : std::optional<QString>(addonNames.join(QStringLiteral(" • "))));
    // Tied to the add-on list and not to the group list, since groups are applied through add-ons.
    _groupBlock->setVisible(hasAddons);
    QStringList groupNames;
    if (const AddonGroupController* groups = _deps.addonGroups;
        groups && groups->addonGroupList()) {
        // Worked out once before the loop, because each call walks all the groups.
        const QList<qint64> applied = appliedGroupIds();
        for (const AddonGroup& group : *groups->addonGroupList()) {
            if (group.id && applied.contains(*group.id))
                groupNames.append(group.name.value_or(QString()));
        }
    }
    _groupSelector->setValue(groupNames.isEmpty()
                                 ? std::nullopt
                                 : std::optional<QString>(groupNames.join(QStringLiteral(" • "))));

    // The tick is derived from the variations' names, so naming a variation "Tamanho" by hand sets
    // it as well.
    _sizePreset->setChecked(_form.isTamanhoSizePresetActive());
    _printPointSelector->setValue(printPointLabel());
    refreshTags();
    refreshImage();
    // The flag belongs to the catalogue, so whatever raises it hides the save button, not just a
    // save from this page.
    const bool saving = _deps.catalogue->isLoading();
    _save->setVisible(!saving);
    _saving->setVisible(saving);
}

void AddProductScreen::refreshTags() {
    // A refresh may be set off by the clear button inside one of these chips, so the chips are
    // deleted later and not while that button's click is still being handled.
    for (QWidget* chip : std::as_const(_tagChips)) chip->deleteLater();
    _tagChips.clear();
    const QList<std::optional<QString>>& list = _form.tagList();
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
        // The position is fixed when the chip is made. It stays right because a refresh rebuilds
        // the whole row from the current list.
        connect(clear, &QToolButton::clicked, this, [this, i] { _form.removeTag(i); });
        row->addWidget(clear);
        // Inserts ahead of the row's last item, which keeps that item at the end and the tags in
        // list order.
        _chipRow->insertWidget(_chipRow->count() - 1, chip);
        _tagChips.append(chip);
    }
}

void AddProductScreen::refreshImage() {
    const std::optional<QString>& picked = _form.pickedLogo();
    if (picked) {
        // Scales the picture to cover the square without distortion, so one side may exceed it:
        // 300 by 200 becomes 225 by 150.
        _imagePicture->setPixmap(QPixmap(*picked).scaled(150, 150, Qt::KeepAspectRatioByExpanding,
                                                         Qt::SmoothTransformation));
        return;
    }
    const ConfigModel* config = ServerConfig::current();
    if (_product.image && !_product.image->isEmpty() && config && config->baseUrls &&
        config->baseUrls->productImageUrl) {
        // refresh runs many times, so the stored image is created on the first pass only and found
        // again afterwards.
        if (!_imageArea->findChild<CustomImageWidget*>()) {
            auto* image = new CustomImageWidget(
                *config->baseUrls->productImageUrl + u'/' + *_product.image, 150, 150);
            image->setParent(_imageArea);
            // Puts the image behind its siblings so the camera icon stays on top. The show call is
            // needed because a child added to an already visible parent starts hidden.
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

// Takes a snapshot of fields and controllers without changing either, so the checks and the
// filling work on the same values.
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
    in.variations = _form.variationList().value_or(QList<VariationModel>());
    in.isVeg = _form.isVeg();
    in.isHalal = _form.isHalal();
    in.discountTypeIndex = _form.discountTypeIndex();
    in.stockTypeIndex = _form.stockTypeIndex();
    const int category = _categories.categoryIndex();
    // The id list is indexed without the shift categoryLabel uses: index 2 reads id 2 here but
    // entry 1 of the category list. Position 0 means no choice and leaves the id as none.
    if (category > 0 && category < _categories.categoryIds().size())
        in.categoryId = _categories.categoryIds().at(category);
    const int sub = _categories.subCategoryIndex();
    if (sub > 0 && sub < _categories.subCategoryIds().size())
        in.subCategoryId = _categories.subCategoryIds().at(sub);
    if (const AddonController* addons = _deps.addons; addons && addons->addonList())
        in.storeAddons = *addons->addonList();
    in.selectedAddons = _form.selectedAddons().value_or(QList<int>());
    return in;
}

void AddProductScreen::submit() {
    // The loading flag also stops a second submit while a save is running.
    if (!_canEdit || _deps.catalogue->isLoading()) return;
    const ProductFormInput in = formInput();
    if (const std::optional<QString> failed = ProductFormSubmission::firstFailingCheck(in)) {
        showCustomSnackBar(Messages::text(*failed), true);
        return;
    }
    // _product is touched only once the checks have passed, so a refused save leaves it as it was.
    // Fields the form does not write, such as the id, go along unchanged.
    ProductFormSubmission::fillProduct(in, _product);
    // addProduct takes its arguments by value, so the running save holds its own copies and does
    // not depend on this screen's members.
    runDetached(_form.addProduct(_product, !_update, _removedVariationIds, _removedOptionIds,
                                 _printPointId),
                QStringLiteral("salvar o produto"));
}

void AddProductScreen::leave() {
    if (!_dirty) {
        Navigation::back();
        return;
    }
    // The screen is passed as a parameter and not captured, because the coroutine keeps its
    // parameters while suspended, whereas captures would go with the temporary lambda.
    runDetached(
        [](QPointer<AddProductScreen> self) -> QCoro::Task<> {
            const bool discard = co_await confirmDiscardChanges();
            // The screen may be gone by the time the question is answered; the pointer is then
            // null and nothing is closed.
            if (self && discard) Navigation::back();
        }(QPointer<AddProductScreen>(this)),
        QStringLiteral("sair do formulário"));
}

void AddProductScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepting the key keeps it from travelling on to a parent widget. Escape and the back
        // key both go through leave, so unsaved changes are asked about there too.
        event->accept();
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AddProductScreen::mouseReleaseEvent(QMouseEvent* event) {
    // The mouse's back button follows the same route out as the back key.
    if (event->button() == Qt::BackButton) {
        event->accept();
        leave();
        return;
    }
    // The release arrives in this page's coordinates, so the point is mapped into the image area
    // before the test. The edit right is checked here because the tap is handled by the page
    // itself, which is not disabled along with the column.
    if (_canEdit && _imageArea && _imageArea->isVisible() &&
        _imageArea->rect().contains(_imageArea->mapFrom(this, event->position().toPoint()))) {
        tapImage();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
