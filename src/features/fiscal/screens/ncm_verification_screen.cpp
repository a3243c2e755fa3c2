/*
 * Shows the products the controller holds, marks which ones still lack fiscal codes, and passes
 * the selected ones to the step-by-step dialog. Nearly everything visible comes out of rebuild(),
 * which throws the rows away and makes them again when a followed controller reports a change or
 * the search text changes. The rows therefore hold no state: the selection lives in the controller
 * and the search text in _query. A click on a row or box goes to the controller and only shows
 * through a later rebuild. rebuild() needs the stack, the labels and the row layout, so the
 * constructor makes these before its first call.
 */
#include "features/fiscal/screens/ncm_verification_screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "features/category/controllers/category_controller.h"
#include "features/fiscal/controllers/ncm_verification_controller.h"
#include "features/fiscal/screens/fiscal_closing_gate.h"
#include "features/fiscal/screens/ncm_lookup_screen.h"
#include "features/fiscal/screens/ncm_sequential_codes_dialog.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/text_normalize_helper.h"

namespace NcmVerificationParts {

// A row that answers a click anywhere on it.
class ClickableRow final : public QWidget {
public:
    // An empty function makes the row inert: it keeps the normal cursor and ignores clicks. Rows
    // of complete products are made that way.
    explicit ClickableRow(std::function<void()> onClick, QWidget* parent = nullptr)
        : QWidget(parent), _onClick(std::move(onClick)) {
        if (_onClick) setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on release, and only if the left button comes up inside the row, so dragging off the
    // row cancels the click. Plain labels let the mouse event through to the row, while a checkbox
    // consumes its own; a click on the box therefore toggles once, through the box's own
    // connection.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (_onClick && isEnabled() && event->button() == Qt::LeftButton &&
            rect().contains(event->position().toPoint()))
            _onClick();
    }

private:
    std::function<void()> _onClick;
};

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setProperty("themeRole", QStringLiteral("divider"));
    return line;
}

QLabel* small(const QString& text, const QString& role, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(robotoRegular(12));
    label->setProperty("themeRole", role);
    return label;
}

}  // namespace NcmVerificationParts

// The category controller may be null here; the constructor and categoryName() both check for that
// before using it.
NcmVerificationScreenDeps fiscalNcmScreenDeps() {
    NcmVerificationScreenDeps deps;
    deps.categories = Get::tryFind<CategoryController>();
    deps.pickers = fiscalScreenPickers();
    deps.browseNcm = [] {
        // The coroutine lambda must capture nothing. Its closure is a temporary that dies with
        // this statement, while the coroutine may still be waiting for the lookup screen, so a
        // captured variable would dangle.
        runDetached(
            []() -> QCoro::Task<> {
                QCoro::Task<std::optional<QString>> shown = NcmLookupScreen::open(false);
                // The code that the lookup may return is dropped, as browsing has no field to
                // fill.
                co_await std::move(shown);
            }(),
            QStringLiteral("tabela NCM"));
    };
    return deps;
}

NcmVerificationScreen::NcmVerificationScreen(NcmVerificationController& controller,
                                             NcmVerificationScreenDeps deps, QWidget* parent)
    : QWidget(parent), _controller(controller), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("ncmVerificationScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar is built before the list widgets exist. That works because nothing changes the
    // search text while it is being built, so the connection to rebuild() does not fire yet.
    column->addWidget(buildBar());

    // The order of the pages matters: rebuild() picks them by number, 0 for the spinner and 1 for
    // the list page.
    _stack = new QStackedWidget(this);
    auto* loading = new QWidget(_stack);
    auto* loadingBox = new QVBoxLayout(loading);
    auto* spinner = new CircularProgressWidget(loading);
    spinner->setObjectName(QStringLiteral("ncmVerificationSpinner"));
    loadingBox->addWidget(spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);

    auto* page = new QWidget(_stack);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(15, 15, 15, 15);
    pageColumn->setSpacing(12);
    _summary = NcmVerificationParts::small(QString(), QStringLiteral("hint"), page);
    _summary->setObjectName(QStringLiteral("ncmSummary"));
    pageColumn->addWidget(_summary);
    _empty = new QLabel(QStringLiteral("Nenhum produto cadastrado."), page);
    _empty->setObjectName(QStringLiteral("ncmEmpty"));
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setProperty("themeRole", QStringLiteral("hint"));
    // The empty notice and the scroll area both take the free height, but rebuild() shows only one
    // of them at a time.
    pageColumn->addWidget(_empty, 1);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget(scroll);
    canvas->setAttribute(Qt::WA_StyledBackground);
    canvas->setProperty("themeRole", QStringLiteral("scaffold"));
    auto* canvasColumn = new QVBoxLayout(canvas);
    canvasColumn->setContentsMargins(0, 0, 0, 0);
    auto* card = new FiscalSectionCard(QString(), canvas);
    card->setObjectName(QStringLiteral("ncmCard"));
    // rebuild() owns the content of this layout and empties it on each run, so anything added to
    // it elsewhere would be lost at the next change.
    _rows = card->content();
    _rows->setSpacing(0);
    canvasColumn->addWidget(card);
    // Takes up the spare height, so that a short list stays at the top and the card is not
    // stretched.
    canvasColumn->addStretch(1);
    scroll->setWidget(canvas);
    _listArea = scroll;
    pageColumn->addWidget(scroll, 1);
    _stack->addWidget(page);
    column->addWidget(_stack, 1);

    // The categories are followed too because their names can arrive after the products; the rows
    // then need another pass to gain their category lines.
    new ControllerFollower(this, {&_controller, _deps.categories}, [this] { rebuild(); });
    rebuild();
    // The products are requested each time the screen is made, even if the controller already
    // holds a list, whereas the category lists below are requested only when they are absent.
    runDetached(_controller.getInvalidProducts(), QStringLiteral("produtos sem dados fiscais"));
    if (CategoryController* categories = _deps.categories) {
        if (!categories->categoryList())
            runDetached(categories->getCategoryList(), QStringLiteral("categorias"));
        if (!categories->flatCategories())
            runDetached(categories->getAllSubCategoriesFlat(), QStringLiteral("subcategorias"));
    }
}

NcmVerificationScreen::~NcmVerificationScreen() = default;

// Creates the bar and sets the pointers that setSearching() works on. The call to
// setSearching(false) has to stay at the end, since it uses the leading button, title, search
// field and both icon buttons.
QWidget* NcmVerificationScreen::buildBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ncmVerificationBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("themeRole", QStringLiteral("card"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(6);
    _leading = new QToolButton(bar);
    _leading->setObjectName(QStringLiteral("backButton"));
    _leading->setProperty("themeRole", QStringLiteral("iconButton"));
    _leading->setFont(AppFonts::iconFont(24));
    // The same button leaves the search first and closes the screen only when no search is open;
    // keyPressEvent() follows the same order.
    connect(_leading, &QToolButton::clicked, this, [this] {
        if (_searching)
            setSearching(false);
        else
            Navigation::closeView(this);
    });
    row->addWidget(_leading);
    _title = new QLabel(QStringLiteral("Dados Fiscais dos Produtos"), bar);
    _title->setObjectName(QStringLiteral("appBarTitle"));
    _title->setFont(robotoBold(16));
    _title->setProperty("themeRole", QStringLiteral("bodyText"));
    row->addWidget(_title, 1);
    _search = new QLineEdit(bar);
    _search->setObjectName(QStringLiteral("ncmSearch"));
    _search->setPlaceholderText(QStringLiteral("Digite para buscar"));
    _search->setProperty("themeRole", QStringLiteral("fiscalSearch"));
    // textChanged also fires when code changes the text, which setSearching() relies on: clearing
    // the field there resets _query and rebuilds the list. With textEdited the old filter would
    // stay on.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        _query = text;
        rebuild();
    });
    row->addWidget(_search, 1);
    _searchButton = new QToolButton(bar);
    _searchButton->setObjectName(QStringLiteral("ncmSearchButton"));
    _searchButton->setProperty("themeRole", QStringLiteral("iconButton"));
    _searchButton->setText(MaterialIcons::search);
    _searchButton->setFont(AppFonts::iconFont(24));
    connect(_searchButton, &QToolButton::clicked, this, [this] { setSearching(true); });
    row->addWidget(_searchButton);
    _bookButton = new QToolButton(bar);
    _bookButton->setObjectName(QStringLiteral("ncmBrowseButton"));
    _bookButton->setProperty("themeRole", QStringLiteral("iconButton"));
    _bookButton->setText(MaterialIcons::book);
    _bookButton->setFont(AppFonts::iconFont(24));
    _bookButton->setToolTip(QStringLiteral("Consultar tabela de códigos NCM"));
    connect(_bookButton, &QToolButton::clicked, this, [this] {
        if (_deps.browseNcm) _deps.browseNcm();
    });
    row->addWidget(_bookButton);
    auto* save = new QPushButton(bar);
    save->setObjectName(QStringLiteral("ncmRegister"));
    save->setProperty("themeRole", QStringLiteral("primaryButton"));
    save->setMinimumHeight(36);
    // Icon and caption are child labels, which QPushButton does not count in its size hint, so the
    // minimum width and height are given by hand.
    save->setMinimumWidth(124);
    save->setCursor(Qt::PointingHandCursor);
    auto* saveRow = new QHBoxLayout(save);
    saveRow->setContentsMargins(12, 0, 14, 0);
    saveRow->setSpacing(6);
    auto* saveIcon = new QLabel(MaterialIcons::save, save);
    saveIcon->setFont(AppFonts::iconFont(18));
    // Mouse events have to pass through both labels, so that hovering and pressing over them act
    // on the button itself.
    saveIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* caption = new QLabel(QStringLiteral("Cadastrar"), save);
    caption->setFont(robotoBold(14));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    saveRow->addWidget(saveIcon);
    saveRow->addWidget(caption);
    connect(save, &QPushButton::clicked, this,
            [this] { runDetached(startSequential(), QStringLiteral("cadastrar dados fiscais")); });
    row->addWidget(save);
    setSearching(false);
    return bar;
}

// Switches the bar between title and search field. Leaving the search also drops the filter:
// clear() runs the textChanged handler, which empties _query and shows the full list again.
void NcmVerificationScreen::setSearching(bool on) {
    _searching = on;
    _leading->setText(on ? MaterialIcons::close : MaterialIcons::arrowBack);
    _title->setVisible(!on);
    _search->setVisible(on);
    _searchButton->setVisible(!on);
    _bookButton->setVisible(!on);
    if (on) {
        // Focus is requested on the next pass of the event loop, after the current click has been
        // handled. With _search as the context object, the call is dropped if the field is
        // destroyed first.
        QTimer::singleShot(0, _search, [s = _search] { s->setFocus(); });
    } else if (!_search->text().isEmpty()) {
        _search->clear();
    }
}

// The pointers lead into the controller's own list, so they hold only until that list changes. Use
// them at once and keep ids for anything later, as the click handlers do. With no list loaded the
// result is empty.
QList<const NcmInvalidProductModel*> NcmVerificationScreen::shownProducts() const {
    QList<const NcmInvalidProductModel*> out;
    if (!_controller.products()) return out;
    const SearchTerms terms = SearchTerms::parse(_query);
    // A query without search terms keeps every product; otherwise only the product name is
    // compared, not the category or the codes.
    for (const NcmInvalidProductModel& product : *_controller.products())
        if (!terms.isNotEmpty() || terms.matches(product.name)) out.append(&product);
    return out;
}

QList<qint64> NcmVerificationScreen::shownIds() const {
    QList<qint64> out;
    for (const NcmInvalidProductModel* product : shownProducts()) out.append(product->id);
    return out;
}

QString NcmVerificationScreen::summaryText() const {
    return _summary->text();
}

// Returns an empty string when the product has no id, the controller or its list is absent, the id
// is not found or the category has no name. productRow() then leaves the line out, and a later
// rebuild can fill it in.
QString NcmVerificationScreen::categoryName(std::optional<qint64> id, bool sub) const {
    if (!id || !_deps.categories) return {};
    const auto& list = sub ? _deps.categories->flatCategories() : _deps.categories->categoryList();
    if (!list) return {};
    for (const CategoryModel& category : *list)
        if (category.id == id) return category.name.value_or(QString());
    return {};
}

void NcmVerificationScreen::rebuild() {
    _stack->setCurrentIndex(_controller.isLoading() ? 0 : 1);
    const QList<const NcmInvalidProductModel*> shown = shownProducts();
    // Only products that pass the search are counted, so the summary and the select-all row both
    // refer to what is on screen. With five products, two of them pending, a search that leaves
    // one of those two gives a count of 1.
    QList<qint64> pending;
    for (const NcmInvalidProductModel* product : shown)
        if (product->isPending()) pending.append(product->id);
    _summary->setText(pending.isEmpty()
                          ? QStringLiteral("Todos os produtos estão com os dados fiscais completos")
                          : QString::number(pending.size()) +
                                QStringLiteral(" produto(s) com NCM, CFOP ou CSOSN faltando"));
    // This looks at the whole list, not the search result. A search without hits still shows the
    // list area, holding just the select-all row, while a list not yet loaded counts as empty.
    const bool none = !_controller.products() || _controller.products()->isEmpty();
    _empty->setVisible(none);
    _listArea->setVisible(!none);
    while (QLayoutItem* item = _rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (none) return;

    // Starts as false when nothing is pending, since the loop would then not run and the box would
    // appear ticked. With 7 and 9 pending and only 7 selected, the check for 9 turns it false.
    bool allSelected = !pending.isEmpty();
    for (const qint64 id : pending) allSelected = allSelected && _controller.isSelected(id);
    // Holds its own copy of the ids, because it runs long after this function has returned. It
    // covers the pending products shown at this build and leaves out those hidden by the search.
    const auto toggleAll = [this, pending] { _controller.toggleSelectAll(pending); };
    auto* allRow = new NcmVerificationParts::ClickableRow(
        pending.isEmpty() ? std::function<void()>() : toggleAll);
    allRow->setObjectName(QStringLiteral("ncmSelectAllRow"));
    auto* allLine = new QHBoxLayout(allRow);
    allLine->setContentsMargins(0, 4, 0, 8);
    auto* allBox = new QCheckBox(allRow);
    allBox->setObjectName(QStringLiteral("ncmSelectAll"));
    allBox->setProperty("themeRole", QStringLiteral("checkBox"));
    allBox->setChecked(allSelected);
    allBox->setEnabled(!pending.isEmpty());
    // clicked fires on user action only, so the setChecked() above cannot feed the stored
    // selection back into the controller.
    connect(allBox, &QCheckBox::clicked, this, [toggleAll] { toggleAll(); });
    allLine->addWidget(allBox);
    auto* allText = new QLabel(QStringLiteral("Selecionar todos com pendência"), allRow);
    allText->setProperty("themeRole",
                         pending.isEmpty() ? QStringLiteral("hint") : QStringLiteral("bodyText"));
    allLine->addWidget(allText, 1);
    allRow->setEnabled(!pending.isEmpty());
    _rows->addWidget(allRow);
    _rows->addWidget(NcmVerificationParts::divider(this));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i > 0) _rows->addWidget(NcmVerificationParts::divider(this));
        _rows->addWidget(productRow(*shown[i]));
    }
    // Made while the list may be hidden (loading): shown here, they appear with it.
    for (int i = 0; i < _rows->count(); ++i)
        if (QWidget* w = _rows->itemAt(i)->widget()) w->show();
}

// Builds one row in one of two forms: a pending product gets a checkbox and a clickable row, a
// complete one gets an icon and cannot be selected. The handlers capture the id by value, not the
// product, whose reference may not outlive the controller's current list.
QWidget* NcmVerificationScreen::productRow(const NcmInvalidProductModel& product) {
    const bool pending = product.isPending();
    const qint64 id = product.id;
    auto* row = new NcmVerificationParts::ClickableRow(
        pending ? std::function<void()>([this, id] { _controller.toggleSelect(id); })
                : std::function<void()>());
    row->setObjectName(QStringLiteral("ncmProduct_") + QString::number(id));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setProperty("themeRole", pending ? QStringLiteral("fiscalPendingRow") : QString());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(6, 8, 8, 8);
    line->setSpacing(10);
    if (pending) {
        auto* box = new QCheckBox(row);
        box->setObjectName(QStringLiteral("ncmCheck_") + QString::number(id));
        box->setProperty("themeRole", QStringLiteral("checkBox"));
        box->setChecked(_controller.isSelected(id));
        connect(box, &QCheckBox::clicked, this, [this, id] { _controller.toggleSelect(id); });
        line->addWidget(box);
    } else {
        auto* ok = new QLabel(MaterialIcons::checkCircle, row);
        ok->setObjectName(QStringLiteral("ncmOkIcon_") + QString::number(id));
        ok->setFont(AppFonts::iconFont(22));
        ok->setProperty("themeRole", QStringLiteral("successText"));
        line->addWidget(ok);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(product.name, row);
    name->setFont(robotoMedium(14));
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    texts->addWidget(name);
    // The category comes first and the sub-category second, each from its own list; with neither
    // name known the row shows just the product name.
    for (const QString& extra :
         {categoryName(product.categoryId, false), categoryName(product.subCategoryId, true)})
        if (!extra.isEmpty())
            texts->addWidget(NcmVerificationParts::small(extra, QStringLiteral("hint"), row));
    line->addLayout(texts, 1);
    // If the missing fields are NCM and CFOP, the text reads "Falta: NCM, CFOP".
    auto* state = new QLabel(
        pending ? QStringLiteral("Falta: ") + product.camposFaltando().join(QStringLiteral(", "))
                : QStringLiteral("OK"),
        row);
    state->setObjectName(QStringLiteral("ncmState_") + QString::number(id));
    state->setFont(robotoMedium(12));
    state->setProperty("themeRole",
                       pending ? QStringLiteral("error") : QStringLiteral("successText"));
    line->addWidget(state);
    return row;
}

// Collects the selected ids in the order of the product list, not in the order of selection. It
// goes through the whole list and not the search result, so a selected product that the search
// hides is included.
QCoro::Task<> NcmVerificationScreen::startSequential() {
    if (_controller.selected().isEmpty()) {
        showCustomSnackBar(QStringLiteral("Selecione ao menos um produto."));
        co_return;
    }
    QList<qint64> ids;
    if (_controller.products())
        for (const NcmInvalidProductModel& product : *_controller.products())
            if (_controller.isSelected(product.id)) ids.append(product.id);
    // Selected ids that are no longer in the list are left out; if none remain, no dialog opens.
    if (ids.isEmpty()) co_return;
    // Nothing after this wait touches the screen. A step added here must first check that the
    // screen still exists.
    co_await NcmSequentialCodesDialog::show(ids, &_controller, _deps.pickers);
}

// Escape and the Back key do what the leading button does: the first press ends a search, the next
// closes the screen. Other keys go on to the base class.
void NcmVerificationScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        if (_searching)
            setSearching(false);
        else
            Navigation::closeView(this);
        return;
    }
    QWidget::keyPressEvent(event);
}
