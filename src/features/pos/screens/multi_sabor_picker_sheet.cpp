/*
 * Shows a bottom sheet for choosing the flavours of a product that takes several, with a search, a
 * quantity and a running price. open() works out the candidates and shows the sheet in a detached
 * task. The handlers change the chosen ids, the quantity or the search text and then have
 * rebuild() redraw the rows, labels and buttons from that state. Adding is possible only when the
 * number of chosen flavours equals _slots; _add then makes the cart line, closes the sheet and
 * hands the line over on a later turn of the event loop.
 */
#include "features/pos/screens/multi_sabor_picker_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/helpers/table_order_catalogue.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/text_normalize_helper.h"

// The slot count is read from the members _product and _options, since the parameters have been
// moved from. Both members must therefore be declared before _slots.
MultiSaborPickerSheet::MultiSaborPickerSheet(Product product, QList<Product> candidates,
                                             const std::optional<CartModel>& existingCart,
                                             std::optional<int> editingIndex, Options options,
                                             QWidget* parent)
    : QWidget(parent),
      _product(std::move(product)),
      _candidates(std::move(candidates)),
      _editingIndex(editingIndex),
      _options(std::move(options)),
      _slots(static_cast<int>(_product.multiSaborSlot.value_or(_options.slotsWhenAbsent))) {
    setObjectName(QStringLiteral("multiSaborPicker"));
    if (existingCart) {
        _quantity = existingCart->quantity;
        // Editing a line starts with its flavours ticked. A repeated id is taken once, because
        // _chosen is compared with _slots by its size.
        for (const CartFlavor& flavor : existingCart->flavors.value_or(QList<CartFlavor>()))
            if (!_chosen.contains(flavor.food_id)) _chosen.append(flavor.food_id);
    }
    const BottomSheetPanel sheetPanel = setUpBottomSheet(this, QStringLiteral("multiSaborPanel"));
    QVBoxLayout* column = sheetPanel.column;
    _panel = sheetPanel.panel;
    column->addWidget(themedLabel(_product.name.value_or(QString()),
                                  {"bodyText", 17, QFont::Bold, TextWrap::words}, _panel));
    _subtitle =
        themedLabel(QString(), {"secondaryText", 13, QFont::Normal, TextWrap::words}, _panel);
    _subtitle->setObjectName(QStringLiteral("multiSaborCount"));
    column->addWidget(_subtitle);
    auto* search = new QLineEdit(_panel);
    search->setObjectName(QStringLiteral("multiSaborSearch"));
    search->setProperty("themeRole", QStringLiteral("compactInput"));
    search->setPlaceholderText(QStringLiteral("Buscar sabor..."));
    connect(search, &QLineEdit::textChanged, this, &MultiSaborPickerSheet::setSearch);
    column->addWidget(search);
    auto* scroll = new QScrollArea(_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    _rows = new QVBoxLayout(body);
    _rows->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto* bar = new QHBoxLayout;
    _minus =
        squareGlyphButton(MaterialIcons::remove, QStringLiteral("multiSaborMinus"), _panel, [this] {
            // The quantity stops at 1; rebuild() also disables the button there.
            if (_quantity >= 2) --_quantity;
            rebuild();
        });
    bar->addWidget(_minus);
    _quantityLabel = themedLabel(QString(), {"bodyText", 16, QFont::Bold, TextWrap::words}, _panel);
    _quantityLabel->setObjectName(QStringLiteral("multiSaborQuantity"));
    _quantityLabel->setWordWrap(false);
    bar->addWidget(_quantityLabel);
    bar->addWidget(
        squareGlyphButton(MaterialIcons::add, QStringLiteral("multiSaborPlus"), _panel, [this] {
            ++_quantity;
            rebuild();
        }));
    _addButton = new QPushButton(_panel);
    _addButton->setObjectName(QStringLiteral("multiSaborAdd"));
    _addButton->setProperty("themeRole", QStringLiteral("primaryButton"));
    _addButton->setMinimumHeight(42);
    connect(_addButton, &QPushButton::clicked, this, &MultiSaborPickerSheet::_add);
    bar->addWidget(_addButton, 1);
    column->addLayout(bar);
    // Must come after all widgets are made: it writes to the subtitle, the rows, the quantity
    // label and both buttons.
    rebuild();
}

MultiSaborPickerSheet::~MultiSaborPickerSheet() = default;

void MultiSaborPickerSheet::open(const Product& product, const FlavorGroupController* groups,
                                 const std::optional<CartModel>& existingCart,
                                 std::optional<int> editingIndex, Options options) {
    // Flavour groups that are missing or not loaded yet are passed on as a null pointer.
    const QList<Product> candidates = TableOrderCatalogue::multiSaborCandidates(
        product, ProductPricing::loadedProducts(),
        groups && groups->flavorGroupList() ? &*groups->flavorGroupList() : nullptr);
    // The lambda captures nothing and takes everything as parameters by value. Parameters are
    // copied into the coroutine frame, while captures would die with the temporary lambda as soon
    // as the task first suspends.
    runDetached(
        [](Product p, QList<Product> c, std::optional<CartModel> e, std::optional<int> i,
           Options o) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(
                ViewKind::bottomSheet,
                [p, c, e, i, o] { return new MultiSaborPickerSheet(p, c, e, i, o); });
            co_await std::move(shown);
        }(product, candidates, existingCart, editingIndex, std::move(options)),
        QStringLiteral("escolha de sabores"));
}

void MultiSaborPickerSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel takes at most 85 percent of the height, so a sheet 800 pixels high allows 680; a
    // longer list scrolls.
    _panel->setMaximumHeight(static_cast<int>(height() * 0.85));
}

void MultiSaborPickerSheet::toggle(qint64 id) {
    // Tested before the limit, so a chosen flavour can be taken off when all slots are full.
    if (_chosen.contains(id)) {
        _chosen.removeAll(id);
    } else if (_chosen.size() >= _slots) {
        showCustomSnackBar(
            QStringLiteral("Você já escolheu %1 sabores — remova um para trocar").arg(_slots));
    } else {
        _chosen.append(id);
    }
    // Deferred because rebuild() clears the rows, including the check box whose click is still
    // being handled. It also runs after a refused choice, to take back the tick Qt has already
    // drawn.
    QTimer::singleShot(0, this, &MultiSaborPickerSheet::rebuild);
}

void MultiSaborPickerSheet::setSearch(const QString& text) {
    // Normalised once here, so the rows are compared with a ready search text.
    _search = TextNormalizeHelper::normalize(text);
    rebuild();
}

void MultiSaborPickerSheet::rebuild() {
    // The first arg() fills both %1 marks: with 3 slots and 1 flavour chosen it reads "Escolha 3
    // sabores (1/3)".
    _subtitle->setText(
        QStringLiteral("Escolha %1 sabores (%2/%1)").arg(_slots).arg(_chosen.size()));
    clearLayout(_rows);
    int shown = 0;
    for (const Product& candidate : _candidates) {
        if (!TextNormalizeHelper::matches(candidate.name.value_or(QString()), _search)) continue;
        // The 0 only serves the object name and the tick; a click on a candidate without an id
        // does nothing.
        const qint64 id = candidate.id.value_or(0);
        auto* tick = new QCheckBox(
            candidate.name.value_or(QString()) + QStringLiteral("\n") +
                PriceConverter::convertPrice(ProductPricing::getDiscountedPrice(candidate)),
            _rows->parentWidget());
        tick->setObjectName(QStringLiteral("flavorPick_%1").arg(id));
        tick->setProperty("themeRole", QStringLiteral("checkBox"));
        tick->setChecked(_chosen.contains(id));
        // clicked comes from the user only, unlike toggled, which setChecked would fire as well.
        // The candidate is captured by copy, so the handler does not depend on the loop variable.
        connect(tick, &QCheckBox::clicked, this, [this, candidate] {
            if (candidate.id) toggle(*candidate.id);
        });
        _rows->addWidget(tick);
        ++shown;
    }
    if (shown == 0)
        _rows->addWidget(themedLabel(QStringLiteral("Nenhum sabor encontrado"),
                                     {"secondaryText", 12, QFont::Normal, TextWrap::words},
                                     _rows->parentWidget()));
    _rows->addStretch(1);
    _quantityLabel->setText(QString::number(_quantity));
    _minus->setEnabled(_quantity >= 2);
    // Worked out from the flavours chosen so far, so the button shows a price before the choice is
    // complete. It is for one unit: 45 with a quantity of 2 shows 90.
    const double price =
        TableOrderCatalogue::multiSaborPrice(_product, _chosen, ProductPricing::loadedProducts());
    _addButton->setText(Messages::text(QStringLiteral("add_to_cart")) + QStringLiteral(" - ") +
                        PriceConverter::convertPrice(price * _quantity));
    _addButton->setEnabled(_chosen.size() == _slots);
}

void MultiSaborPickerSheet::_add() {
    // _added stops a second click that arrives before the sheet is gone from adding the line
    // twice.
    if (_added || _chosen.size() != _slots) return;
    _added = true;
    const CartModel line = TableOrderCatalogue::multiSaborLine(_product, _quantity, _chosen,
                                                               ProductPricing::loadedProducts());
    // Copied into locals because the deferred call below may run after the sheet has been
    // destroyed.
    const std::optional<int> index = _editingIndex;
    auto onAdd = _options.onAdd;
    Navigation::closeView(this);
    // The context is qApp and not this, since a timer bound to the sheet would be cancelled along
    // with it and the line lost.
    QTimer::singleShot(0, qApp, [line, index, onAdd] {
        // A given onAdd takes the line in place of the cart. In both cases the index tells which
        // line was being edited; it is empty for a new one.
        if (onAdd)
            onAdd(line, index);
        else if (PosController* pos = Get::tryFind<PosController>())
            pos->addToCart(line, index);
    });
}
