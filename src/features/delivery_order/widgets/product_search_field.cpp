/*
 * Turns typing into a delayed product search and lists the results as clickable rows. Each edit
 * goes through asked(), which restarts the timer; the timer starts runSearch(), and its result
 * goes to showSuggestions(). All of them share _generation: an edit or a clear() raises it, and a
 * result that comes back with an older number is dropped. Choosing a row calls the callback and
 * leaves the text and the list as they are until clear() is called.
 */
#include "features/delivery_order/widgets/product_search_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/glyph_label.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/debounce_timer.h"

// A null timer is replaced by a QtDebounceTimer. Both callbacks may be empty, as each is checked
// before it is called.
ProductSearchField::ProductSearchField(Search search, std::function<void(const Product&)> onChosen,
                                       std::unique_ptr<DebounceTimer> timer, QWidget* parent)
    : QWidget(parent),
      _search(std::move(search)),
      _onChosen(std::move(onChosen)),
      _timer(timer ? std::move(timer) : std::make_unique<QtDebounceTimer>()) {
    setObjectName(QStringLiteral("productSearchField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(
        glyphLabel(MaterialIcons::add, "accentIcon", 20, this, Qt::AlignCenter | Qt::AlignVCenter));
    _input = new QLineEdit(this);
    _input->setObjectName(QStringLiteral("productSearchInput"));
    _input->setProperty("themeRole", QStringLiteral("searchField"));
    _input->setPlaceholderText(QStringLiteral("Adicionar item (buscar produto)"));
    // textEdited fires only for the user's own edits, so the _input->clear() in clear() does not
    // come back through asked().
    connect(_input, &QLineEdit::textEdited, this, &ProductSearchField::asked);
    row->addWidget(_input, 1);
    column->addLayout(row);
    _list = new QWidget(this);
    _list->setObjectName(QStringLiteral("productSuggestions"));
    _list->setProperty("themeRole", QStringLiteral("card"));
    _list->setAttribute(Qt::WA_StyledBackground);
    _rows = new QVBoxLayout(_list);
    _rows->setContentsMargins(4, 4, 4, 4);
    _rows->setSpacing(0);
    _list->hide();
    column->addWidget(_list);
}

// Defined here because the header only forward-declares DebounceTimer, and the unique_ptr needs
// the full type to delete it.
ProductSearchField::~ProductSearchField() = default;

void ProductSearchField::clear() {
    // Cancelling the timer stops only a search that has not started; the new number also discards
    // the answer of one already running.
    ++_generation;
    _timer->cancel();
    _input->clear();
    clearLayout(_rows);
    _list->hide();
}

void ProductSearchField::asked(const QString& text) {
    // Raised for blank text too, so a late answer cannot reopen the list. If "piz" was number 4
    // and "pizz" is 5, the answer to 4 is ignored whenever it arrives.
    const quint64 generation = ++_generation;
    if (text.trimmed().isEmpty()) {
        _timer->cancel();
        clearLayout(_rows);
        _list->hide();
        return;
    }
    // Trimming only decides whether the text is blank; the search gets it as typed.
    _timer->restart(waitMs, [this, text, generation] {
        runDetached(runSearch(text, generation), QStringLiteral("busca de produto"));
    });
}

// The text is taken by value so that it lives in the coroutine's frame across the wait.
QCoro::Task<> ProductSearchField::runSearch(QString text, quint64 generation) {
    QPointer<ProductSearchField> self(this);
    if (!_search) co_return;
    const QList<Product> found = co_await _search(text);
    // The field may be destroyed during the search, so self is tested before its _generation is
    // read.
    if (!self || generation != self->_generation) co_return;
    self->showSuggestions(found);
}

void ProductSearchField::showSuggestions(const QList<Product>& products) {
    clearLayout(_rows);
    _list->show();
    if (products.isEmpty()) {
        _rows->addWidget(themedLabel(QStringLiteral("Nenhum produto encontrado"),
                                     {"secondaryText", 13, QFont::Normal, TextWrap::words}, _list,
                                     QStringLiteral("productSuggestionsEmpty")));
        return;
    }
    for (int i = 0; i < products.size(); ++i) {
        const Product product = products[i];
        auto* entry = new QPushButton(_list);
        entry->setObjectName(QStringLiteral("productSuggestion_%1").arg(i));
        entry->setProperty("themeRole", QStringLiteral("sheetEntry"));
        entry->setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(entry);
        layout->setContentsMargins(8, 6, 8, 6);
        QLabel* name = themedLabel(product.name.value_or(QStringLiteral("?")),
                                   {"bodyText", 14, QFont::Normal, TextWrap::none}, entry);
        // The labels lie on top of the button; without this they could take the mouse events meant
        // for it.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(name, 1);
        QLabel* price = themedLabel(PriceConverter::convertPrice(product.price.value_or(0)),
                                    {"primaryText", 14, QFont::Bold, TextWrap::none}, entry);
        price->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(price);
        // A QPushButton takes its size hint from its own text and icon, both empty here, and not
        // from the layout inside it.
        entry->setMinimumHeight(36);
        connect(entry, &QPushButton::clicked, this, [this, product] {
            // The list goes away with the click: the choice runs once the click has ended.
            QMetaObject::invokeMethod(
                this,
                [this, product] {
                    // The queued call is bound to this field and is dropped if the field is
                    // destroyed first. The product is a copy, so it doesn't depend on the rows
                    // still existing.
                    if (_onChosen) _onChosen(product);
                },
                Qt::QueuedConnection);
        });
        _rows->addWidget(entry);
    }
}
