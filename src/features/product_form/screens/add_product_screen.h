/*
 * Holds one product's edit form together: the controls, the choices kept outside the controllers
 * and the record of what was deleted. The build methods create the widgets and leave raw pointers
 * in the members, so the page has to be built before a control is read or an action is run. User
 * input then reaches the choose, add and toggle methods, which write to the controllers or to the
 * screen's own members. Choices the screen owns, such as the print point and the fiscal codes, are
 * followed by refresh(). The removed ids collect in two lists while the user edits.
 */
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include "common/models/language.h"
#include "features/product_form/helpers/product_form_submission.h"
#include "features/product_form/screens/product_form_screen_deps.h"
#include "features/restaurant/domain/models/product.h"

class CircularProgressWidget;
class CustomAppBarWidget;
class CustomButtonWidget;
class CustomDropdownWidget;
class CustomTextFormFieldWidget;
class ProductFormSectionWidget;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class SelectorField;
class StackSectionWidget;
class VariationViewWidget;

// "/add-product": the one screen on which a product is created (no product) or changed. Most of
// the product's editable state is kept in ProductFormController and the category choice in
// CategoryController; the texts, fiscal codes, print point, removed records and the changed flag
// are the screen's own. It is built from one builder per section
// (add_product_screen_sections.cpp).
class AddProductScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddProductScreen)

public:
    // The values double as positions in _sections, because section() looks a section up by its
    // number, so that list has to be filled in this order. sectionCount stands last and therefore
    // equals the number of real sections, here 10.
    enum Section {
        info,
        categoria,
        preco,
        fiscal,
        adicionais,
        variacoes,
        impressao,
        disponibilidade,
        tags,
        imagem,
        sectionCount
    };
    static inline const QString readOnlyText = QStringLiteral("Somente visualização");
    static inline const QString noPrintPoint = QStringLiteral("Nenhum");

    // The fiscal tables: code and label in their order, the empty code first.
    static const QList<std::pair<QString, QString>>& unidadesFiscais();
    static const QList<std::pair<QString, QString>>& origensIcms();

    AddProductScreen(std::optional<Product> product, ProductFormScreenDeps deps,
                     QWidget* parent = nullptr);
    ~AddProductScreen() override;

    bool isUpdate() const { return _update; }
    bool isDirty() const { return _dirty; }
    bool canEdit() const { return _canEdit; }
    const Product& product() const { return _product; }
    // std::nullopt means that no print point is chosen. choosePrintPoint() turns an empty answer
    // into it and so stores no empty string.
    const std::optional<QString>& printPointId() const { return _printPointId; }
    const QList<qint64>& removedVariationIds() const { return _removedVariationIds; }
    const QList<qint64>& removedOptionIds() const { return _removedOptionIds; }
    // An empty code stands for the table's first row, "Usar padrão".
    const QString& unidadeFiscal() const { return _unidadeFiscal; }
    const QString& origemIcms() const { return _origemIcms; }

    // QList::value() gives a null pointer for a number outside the list, so a call before the
    // sections exist returns null instead of failing.
    ProductFormSectionWidget* section(Section s) const { return _sections.value(s); }
    CustomAppBarWidget* appBar() const { return _appBar; }
    QWidget* readOnlyPill() const { return _readOnlyPill; }
    QWidget* sectionColumn() const { return _column; }
    CustomButtonWidget* saveButton() const { return _save; }
    bool showsForm() const;
    // language is a position in _languages, not a key or an id. A position past the end gives
    // null.
    CustomTextFormFieldWidget* nameField(int language) const { return _names.value(language); }
    CustomTextFormFieldWidget* descriptionField(int language) const {
        return _descriptions.value(language);
    }
    QTabBar* languageTabs() const { return _languageTabs; }
    CustomTextFormFieldWidget* priceField() const { return _price; }
    CustomTextFormFieldWidget* discountField() const { return _discount; }
    CustomTextFormFieldWidget* tagField() const { return _tagEntry; }
    CustomTextFormFieldWidget* maxQuantityField() const { return _maxQuantity; }
    CustomTextFormFieldWidget* stockField() const;
    CustomTextFormFieldWidget* barcodeField() const { return _barcode; }
    CustomTextFormFieldWidget* ncmField() const { return _ncm; }
    CustomTextFormFieldWidget* cfopField() const { return _cfop; }
    QCheckBox* halalBox() const { return _halal; }
    QCheckBox* sizePresetBox() const { return _sizePreset; }
    QRadioButton* vegChoice() const { return _veg; }
    SelectorField* categorySelector() const { return _categorySelector; }
    SelectorField* addonSelector() const { return _addonSelector; }
    SelectorField* groupSelector() const { return _groupSelector; }
    SelectorField* printPointSelector() const { return _printPointSelector; }
    CustomDropdownWidget* unidadeDropdown() const { return _unidadeDropdown; }
    CustomDropdownWidget* discountTypeDropdown() const { return _discountTypeDropdown; }
    VariationViewWidget* variationEditor() const { return _variations; }
    StackSectionWidget* stockSection() const { return _stock; }
    QList<QWidget*> tagChips() const { return _tagChips; }
    QWidget* imageArea() const { return _imageArea; }

    // What the controls do, for the screen's own events and the tests.
    void markDirty();
    void submit();
    // The app bar's back arrow and the system's back: asks first when something changed.
    void leave();
    void chooseCategory();
    void chooseAddons();
    void chooseGroups();
    void choosePrintPoint();
    void openNcmLookup();
    void addTagFromButton();
    void addTagFromEnter(const QString& text);
    void tapImage();
    void chooseUnidade(int index);
    void chooseOrigem(int index);
    void chooseDiscountType(int index);
    void chooseVeg(bool veg);
    void toggleSizePreset(bool enable);

    // The values read by the save button.
    ProductFormInput formInput() const;
    std::optional<QString> categoryLabel() const;
    std::optional<QString> printPointLabel() const;
    QString currentProductNameForDetection() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The opening: who may edit, then the form's state for the product or a new one.
    void readEditRights();
    void openFormState(const std::optional<Product>& product);
    void buildPage();
    QWidget* buildReadOnlyPill();
    QWidget* buildContent();
    void buildSections(QVBoxLayout* column);
    QWidget* buildSaveArea();
    QWidget* buildInfo();
    QWidget* buildCategory();
    QWidget* buildPrice();
    QWidget* buildFiscal();
    QWidget* buildAddons();
    QWidget* buildVariations();
    QWidget* buildPrintPoint();
    QWidget* buildAvailability();
    QWidget* buildTags();
    QWidget* buildImage();
    // type takes a FormFieldKind as an int, because that enum is local to the .cpp file and can't
    // be named here.
    CustomTextFormFieldWidget* textField(const QString& label, bool required, int type,
                                         QWidget* parent);
    // unidade picks the handler: true sends the picked row to chooseUnidade(), false to
    // chooseOrigem(). selected is a code, not a row number.
    CustomDropdownWidget* fiscalDropdown(const QList<std::pair<QString, QString>>& options,
                                         const QString& selected, bool unidade);
    void fillFromProduct();
    void applyInitialSectionExpansionOnce();
    void advanceFromInfoSection();
    void advanceFromPriceSection();
    // Reached from two sides: the variation editor reports its deletions here, and
    // toggleSizePreset() hands it to the controller as a callback.
    void registerDeletedVariationId(int id);
    void refresh();
    void refreshTags();
    void refreshImage();
    QList<qint64> chosenAddonIds() const;
    // Read before the group selector opens, so chooseGroups() can compare the answer with what was
    // applied at that moment.
    QList<qint64> appliedGroupIds() const;

    // Members are initialised in the order they are declared, so _deps is complete before the two
    // references below are bound. A reference can't be bound again, so both controllers have to
    // outlive the screen.
    ProductFormScreenDeps _deps;
    ProductFormController& _form;
    CategoryController& _categories;
    // The screen's own copy. The availability pickers write their times straight into it, so it
    // isn't an untouched record of the product as it was opened.
    Product _product;
    bool _update = false;
    bool _canEdit = true;
    bool _storeHalal = false;
    bool _dirty = false;
    bool _initialExpansionApplied = false;
    // One position links a language to its tab, its page and its entries in _names and
    // _descriptions, so this list mustn't change once buildInfo() has run.
    QList<Language> _languages;
    // This and _origemIcms hold codes, not row numbers. Both have to be set before buildFiscal(),
    // which picks the first label shown from them.
    QString _unidadeFiscal;
    QString _origemIcms;
    std::optional<QString> _printPointId;
    // Ids rather than positions, so the entries keep their meaning after the variations have left
    // the form.
    QList<qint64> _removedVariationIds;
    QList<qint64> _removedOptionIds;

    // The widget pointers from here on are null until the build methods run. The widgets become
    // children of the page when a layout takes them, so Qt deletes them and the screen must not.
    CustomAppBarWidget* _appBar = nullptr;
    QWidget* _readOnlyPill = nullptr;
    QStackedWidget* _pages = nullptr;
    QWidget* _column = nullptr;
    QList<ProductFormSectionWidget*> _sections;
    QTabBar* _languageTabs = nullptr;
    QStackedWidget* _languagePages = nullptr;
    QList<CustomTextFormFieldWidget*> _names;
    QList<CustomTextFormFieldWidget*> _descriptions;
    CustomTextFormFieldWidget* _price = nullptr;
    CustomTextFormFieldWidget* _discount = nullptr;
    CustomTextFormFieldWidget* _tagEntry = nullptr;
    CustomTextFormFieldWidget* _maxQuantity = nullptr;
    CustomTextFormFieldWidget* _barcode = nullptr;
    CustomTextFormFieldWidget* _ncm = nullptr;
    CustomTextFormFieldWidget* _cest = nullptr;
    CustomTextFormFieldWidget* _cfop = nullptr;
    CustomTextFormFieldWidget* _csosnCst = nullptr;
    CustomTextFormFieldWidget* _pis = nullptr;
    CustomTextFormFieldWidget* _cofins = nullptr;
    StackSectionWidget* _stock = nullptr;
    QWidget* _halalRow = nullptr;
    QCheckBox* _halal = nullptr;
    QRadioButton* _veg = nullptr;
    QRadioButton* _nonVeg = nullptr;
    SelectorField* _categorySelector = nullptr;
    CustomDropdownWidget* _discountTypeDropdown = nullptr;
    CustomDropdownWidget* _unidadeDropdown = nullptr;
    CustomDropdownWidget* _origemDropdown = nullptr;
    QWidget* _groupBlock = nullptr;
    SelectorField* _groupSelector = nullptr;
    SelectorField* _addonSelector = nullptr;
    QCheckBox* _sizePreset = nullptr;
    VariationViewWidget* _variations = nullptr;
    SelectorField* _printPointSelector = nullptr;
    QHBoxLayout* _chipRow = nullptr;
    QList<QWidget*> _tagChips;
    QWidget* _imageArea = nullptr;
    QLabel* _imagePicture = nullptr;
    QWidget* _saveArea = nullptr;
    CustomButtonWidget* _save = nullptr;
    CircularProgressWidget* _saving = nullptr;
};
