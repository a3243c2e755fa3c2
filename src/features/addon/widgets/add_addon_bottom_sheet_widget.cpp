/*
 * Builds the scrolling sheet that edits one add-on and sends it through the controller. The
 * constructor sets the shared stock type, builds the blocks top to bottom into one content column,
 * and then follows the controller's loading state. Language tabs, stacked name fields and the
 * form's languages share one index, with _language as the current one. Changes of language, stock
 * type or loading state end in refresh, which brings the widgets in line. A submit gathers the
 * fields, lets the form check them and starts the save without waiting for it.
 */
#include "features/addon/widgets/add_addon_bottom_sheet_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/restaurant/controllers/stock_type_choice.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"

namespace {

QLabel* addonFieldLabel(const QString& key, QWidget* parent) {
    auto* label = new QLabel(Messages::text(key), parent);
    label->setFont(robotoMedium(14));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    return label;
}

// An index outside the list gives an empty label instead of a read past its end. The label has no
// parent yet; addStockRow hands it to the dropdown.
QLabel* addonStockTypeLabel(const StockTypeChoice& stockTypes, int index) {
    const QStringList& keys = stockTypes.stockTypes();
    auto* label =
        new QLabel(index >= 0 && index < keys.size() ? Messages::text(keys.at(index)) : QString());
    label->setObjectName(QStringLiteral("addonStockTypeValue"));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoRegular(14));
    return label;
}

}  // namespace

AddAddonBottomSheetWidget::AddAddonBottomSheetWidget(std::optional<AddOns> addon,
                                                     AddonController& controller,
                                                     StockTypeChoice& stockTypes, QWidget* parent)
    : QWidget(parent),
      _form(std::move(addon), AddonForm::configuredLanguages()),
      _controller(controller),
      _stockTypes(stockTypes) {
    setObjectName(QStringLiteral("addAddonSheet"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground);
    // Must come before the blocks are built: addStockRow reads the shared index for the dropdown's
    // label and the quantity's hint, which could otherwise be left from the product form.
    _form.open(_stockTypes);

    // The order of these calls matters beyond the layout: buildScroll creates _content, on which
    // the later blocks are built, and addPriceField links the name fields that addNameFields has
    // made.
    QVBoxLayout* column = buildScroll();
    addLanguageTabs(column);
    addNameFields(column);
    addPriceField(column);
    addStockRow(column);
    addSubmit(column);
    column->addStretch(1);

    // Set up once the widgets exist, because refresh uses the name stack, quantity, button and
    // progress without checking for null.
    auto* follower = new ControllerFollower(this, {&_controller}, [this] { refresh(); });
    follower->follow(&_controller, &AddonController::isLoadingChanged);
    refresh();
}

AddAddonBottomSheetWidget::~AddAddonBottomSheetWidget() = default;

QVBoxLayout* AddAddonBottomSheetWidget::buildScroll() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _content = new QWidget(scroll);
    _content->setProperty("themeRole", QStringLiteral("dialog"));
    _content->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(20, 10, 20, 20);
    column->setSpacing(10);
    scroll->setWidget(_content);
    outer->addWidget(scroll);
    return column;
}

void AddAddonBottomSheetWidget::addLanguageTabs(QVBoxLayout* column) {
    auto* handle = new QWidget(_content);
    handle->setObjectName(QStringLiteral("addonSheetHandle"));
    handle->setProperty("themeRole", QStringLiteral("divider"));
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto* tabs = new QWidget(_content);
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    // The labels come from the form's languages, as do the names in addNameFields, so tab i
    // belongs to name field i.
    const QStringList labels = _form.tabLabels();
    for (int i = 0; i < labels.size(); ++i) {
        auto* tab = new QPushButton(labels.at(i), tabs);
        tab->setObjectName(QStringLiteral("addonLanguageTab%1").arg(i));
        tab->setProperty("themeRole", QStringLiteral("segment"));
        tab->setFont(robotoMedium(14));
        tab->setCursor(Qt::PointingHandCursor);
        connect(tab, &QPushButton::clicked, this, [this, i] { setCurrentLanguage(i); });
        tabRow->addWidget(tab);
        _languageTabs.append(tab);
    }
    tabRow->addStretch(1);
    column->addWidget(tabs);
    auto* divider = new QWidget(_content);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setFixedHeight(1);
    column->addWidget(divider);
}

void AddAddonBottomSheetWidget::addNameFields(QVBoxLayout* column) {
    column->addWidget(addonFieldLabel(QStringLiteral("name"), _content));
    _nameStack = new QStackedWidget(_content);
    _nameStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    const QStringList names = _form.initialNames();
    for (int i = 0; i < names.size(); ++i) {
        CustomTextFieldWidget::Options o;
        o.hintText = Messages::text(QStringLiteral("name"));
        o.capitalization = TextCapitalization::words;
        o.inputAction = TextInputAction::next;
        auto* field = new CustomTextFieldWidget(std::move(o), _nameStack);
        field->setObjectName(QStringLiteral("addonNameInput%1").arg(i));
        field->setText(names.at(i));
        _nameStack->addWidget(field);
        _names.append(field);
    }
    column->addWidget(_nameStack);
}

void AddAddonBottomSheetWidget::addPriceField(QVBoxLayout* column) {
    column->addWidget(addonFieldLabel(QStringLiteral("price"), _content));
    CustomTextFieldWidget::Options priceOptions;
    priceOptions.hintText = Messages::text(QStringLiteral("price"));
    priceOptions.inputType = TextInputType::number;
    priceOptions.inputAction = TextInputAction::done;
    // The formatter is the class whose parse reads the price in prepare, so the typed text and its
    // reading follow one money form.
    priceOptions.inputFormatters = {std::make_shared<MoneyInputFormatter>()};
    _price = new CustomTextFieldWidget(std::move(priceOptions), _content);
    _price->setObjectName(QStringLiteral("addonPriceInput"));
    _price->setText(_form.initialPrice());
    column->addWidget(_price);
    // Each name field leads straight to the price, so moving on does not land in a name field
    // hidden by the stack.
    for (CustomTextFieldWidget* name : _names) name->setNextFocus(_price->editor());
}

void AddAddonBottomSheetWidget::addStockRow(QVBoxLayout* column) {
    auto* stockRow = new QHBoxLayout;
    stockRow->setSpacing(10);
    auto* typeColumn = new QVBoxLayout;
    typeColumn->addWidget(addonFieldLabel(QStringLiteral("stock_type"), _content));
    QList<DropdownItem> items;
    // Each item's value is its position in the list, so the dropdown's callback gets an index that
    // chooseStockType can use as it is.
    for (int i = 0; i < _stockTypes.stockTypes().size(); ++i)
        items.append(DropdownItem::text(i, Messages::text(_stockTypes.stockTypes().at(i))));
    _stockType = new CustomDropdownWidget(
        std::move(items), addonStockTypeLabel(_stockTypes, _stockTypes.stockTypeIndex()),
        [this](int value, int) { chooseStockType(value); }, {}, {}, std::nullopt, _content);
    _stockType->setObjectName(QStringLiteral("addonStockTypeDropdown"));
    typeColumn->addWidget(_stockType);
    stockRow->addLayout(typeColumn, 1);
    auto* quantityColumn = new QVBoxLayout;
    quantityColumn->addWidget(addonFieldLabel(QStringLiteral("quantity"), _content));
    CustomTextFieldWidget::Options quantityOptions;
    quantityOptions.hintText = AddonForm::quantityHint(_stockTypes.stockTypeIndex());
    quantityOptions.inputType = TextInputType::phone;
    quantityOptions.isNumber = true;
    quantityOptions.inputAction = TextInputAction::done;
    _quantity = new CustomTextFieldWidget(std::move(quantityOptions), _content);
    _quantity->setObjectName(QStringLiteral("addonQuantityInput"));
    _quantity->setText(_form.initialQuantity());
    quantityColumn->addWidget(_quantity);
    stockRow->addLayout(quantityColumn, 1);
    column->addLayout(stockRow);
}

void AddAddonBottomSheetWidget::addSubmit(QVBoxLayout* column) {
    _button = new CustomButtonWidget(
        _form.buttonLabel(), [this] { submit(); }, _content);
    _button->setObjectName(QStringLiteral("addonSubmitButton"));
    column->addWidget(_button);
    _progress = new CircularProgressWidget(_content);
    _progress->setObjectName(QStringLiteral("addonSubmitProgress"));
    column->addWidget(_progress, 0, Qt::AlignHCenter);
}

QSize AddAddonBottomSheetWidget::sizeHint() const {
    QSize hint = _content->sizeHint();
    // Capped at three quarters of the window: in a window 800 high, a content of 900 asks for 600
    // and scrolls. There is no cap when the sheet is itself the window, as its hint would then
    // depend on its own height.
    if (const QWidget* w = window(); w && w != this)
        hint.setHeight(qMin(hint.height(), int(w->height() * 0.75)));
    return hint;
}

void AddAddonBottomSheetWidget::setCurrentLanguage(int index) {
    // An index without a name field is ignored, so _language stays a valid page of the stack.
    if (index < 0 || index >= _names.size()) return;
    _language = index;
    refresh();
}

void AddAddonBottomSheetWidget::chooseStockType(int index) {
    _stockTypes.setStockTypeIndex(index, true);
    // prepare keeps a nonzero quantity even for an unlimited stock, so a 5 left from "limited"
    // would be sent along with "unlimited".
    _quantity->setText(QString());
    refresh();
}

void AddAddonBottomSheetWidget::refresh() {
    for (int i = 0; i < _languageTabs.size(); ++i) {
        QPushButton* tab = _languageTabs.at(i);
        tab->setProperty("selected", i == _language);
        // Qt does not apply a style sheet anew when a dynamic property changes; unpolish and
        // polish make the tab take the look of its new "selected" value.
        tab->style()->unpolish(tab);
        tab->style()->polish(tab);
    }
    _nameStack->setCurrentIndex(_language);
    const int type = _stockTypes.stockTypeIndex();
    // The read-only state follows the same rule by which prepare requires a quantity, so the field
    // accepts typing whenever it must be filled.
    if (QLineEdit* line = _quantity->editor()->lineEdit()) {
        line->setReadOnly(AddonForm::isQuantityReadOnly(type));
        line->setPlaceholderText(AddonForm::quantityHint(type));
    }
    // Button and progress take turns, so the button cannot start a second save while one is
    // running.
    const bool loading = _controller.isLoading();
    _button->setVisible(!loading);
    _progress->setVisible(loading);
}

AddonFormInput AddAddonBottomSheetWidget::input() const {
    AddonFormInput in;
    // Kept in language order, as prepare pairs name i with language i and takes the first as the
    // main name.
    for (const CustomTextFieldWidget* name : _names) in.names.append(name->text());
    in.price = _price->text();
    in.quantity = _quantity->text();
    in.stockTypeIndex = _stockTypes.stockTypeIndex();
    return in;
}

void AddAddonBottomSheetWidget::submit() {
    // submit is public and can be called without the button, so hiding the button is not enough to
    // prevent a second save.
    if (_controller.isLoading()) return;
    // The values go in as parameters, which a coroutine keeps in its own frame; captures would be
    // lost with the temporary lambda. The fields are read and checked before the task starts, and
    // its body uses no member of the sheet, so the sheet may close meanwhile. The controller is
    // passed by address and must outlive the task.
    runDetached(
        [](AddonController* controller, AddonForm::Prepared prepared) -> QCoro::Task<> {
            co_await AddonForm::save(controller, std::move(prepared));
        }(&_controller, _form.prepare(input())),
        QStringLiteral("salvar complemento"));
}
