// What the category screen's buttons, menus and taps do.

#include "features/category/screens/category_screen.h"

#include "common/widgets/confirmation_dialog_widget.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/domain/models/selecao_categoria.h"
#include "features/category/helpers/category_name_dialog_model.h"
#include "features/category/screens/category_name_dialog_widget.h"
#include "features/category/screens/category_products_screen.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "util/debounce_timer.h"

namespace {

// Turns the category screen's taps into coroutines that call the category controller or open
// another view. The plain methods check their conditions and start a flow, which receives the
// screen through a QPointer because the screen can be destroyed while a dialog, a page or a
// request is pending. A flow takes what it needs from the screen before its first co_await and
// tests the pointer before it touches the screen again. Creating and renaming share one helper for
// the name dialog, and picker pages hand their choice back level by level through
// Navigation::back.
QCoro::Task<> categoryScreenDone(QCoro::Task<bool> task) {
    co_await std::move(task);
}

// The options come in by value so that the coroutine frame takes them over; what happens on a yes
// travels inside options.onYes, so nothing is read from the awaited call.
QCoro::Task<> categoryScreenAskToDelete(ConfirmationDialogWidget::Options options) {
    co_await ConfirmationDialogWidget::show(std::move(options));
}

}  // namespace

// One command both enters and leaves the reorder mode: the first call turns the mode on, the
// second sends the order. While a save is running it does nothing, so the same order cannot be
// sent twice.
void CategoryScreen::alternarReordenacao() {
    if (_saving) return;
    if (!_reordering) {
        _reordering = true;
        // Dropped so that the mode starts without an order left over from an earlier round.
        _workingOrder.reset();
        refresh();
        return;
    }
    const QList<qint64> ids = workingOrder();
    // With no ids there is nothing to send, so the mode closes at once without a request.
    if (ids.isEmpty()) {
        _reordering = false;
        _workingOrder.reset();
        refresh();
        return;
    }
    // _reordering stays true here; the flow clears it once the request has ended.
    runDetached(reordenarFlow(this, ids), QStringLiteral("reordenar categorias"));
}

QCoro::Task<> CategoryScreen::reordenarFlow(QPointer<CategoryScreen> screen, QList<qint64> ids) {
    // The controller and the parent are read while the screen is surely alive. The flow then leans
    // on the controller, not on the screen, during the request.
    CategoryController* categories = &screen->_categories;
    const std::optional<qint64> parent = screen->parentId();
    // A QCoro task runs at once up to its first suspension, so this flag is already set when
    // alternarReordenacao() returns and a second tap is refused.
    screen->_saving = true;
    screen->updateBar();
    co_await categories->reordenarCategorias(std::move(ids), parent);
    // The screen may have been closed during the request; its flags have then gone with it.
    if (!screen) co_return;
    screen->_saving = false;
    screen->_reordering = false;
    screen->_workingOrder.reset();
    screen->refresh();
}

// With multi-select the dialog also lets the user pick the parent; otherwise the new category goes
// under the level the screen shows.
void CategoryScreen::criar() {
    if (_args.multiSelect)
        runDetached(criarNoModoMultiploFlow(this), QStringLiteral("criar categoria"));
    else
        runDetached(criarFlow(this), QStringLiteral("criar categoria"));
}

namespace {

// Opens the name dialog and answers what it closed with.
QCoro::Task<std::optional<ResultadoNomeCategoria>> categoryScreenAskName(
    CategoryController* categories, std::function<std::unique_ptr<DebounceTimer>()> makeTimer,
    QString titulo, std::optional<qint64> parentId, std::optional<QString> nomeInicial,
    std::optional<QList<CategoryModel>> categoriasPai) {
    // The factory captures copies, so it does not refer to this function's parameters. The
    // controller is copied as a pointer and dereferenced when the dialog is built.
    ViewFactory factory = [=]() -> QWidget* {
        // A fresh timer is made for each dialog, since the widget takes ownership of it. Without a
        // factory in the deps the Qt timer is used.
        std::unique_ptr<DebounceTimer> timer =
            makeTimer ? makeTimer() : std::make_unique<QtDebounceTimer>();
        return new CategoryNameDialogWidget(*categories, titulo, parentId, nomeInicial,
                                            categoriasPai, std::move(timer));
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    // A dialog closed with anything but a result, such as an empty QVariant, must count as
    // cancelled. value() on a different type could yield a default result, which would look like
    // an answer with an empty name.
    if (answer.metaType() != QMetaType::fromType<ResultadoNomeCategoria>()) co_return std::nullopt;
    co_return answer.value<ResultadoNomeCategoria>();
}

}  // namespace

// After the dialog this flow uses only the controller and the copied parent, so it needs no
// further test of the screen pointer.
QCoro::Task<> CategoryScreen::criarFlow(QPointer<CategoryScreen> screen) {
    CategoryController* categories = &screen->_categories;
    const std::optional<qint64> parent = screen->parentId();
    const std::optional<ResultadoNomeCategoria> result = co_await categoryScreenAskName(
        categories, screen->_deps.makeTimer, screen->nameDialogTitle(), parent, std::nullopt,
        std::nullopt);
    // A name made only of blanks is treated like a cancelled dialog.
    if (!result || result->nome.trimmed().isEmpty()) co_return;
    co_await categories->criarCategoria(result->nome, parent);
}

// Creates a category from the flat, multi-select list: it offers the possible parents, creates,
// reloads the flat list and then ticks the new entry.
QCoro::Task<> CategoryScreen::criarNoModoMultiploFlow(QPointer<CategoryScreen> screen) {
    CategoryController* categories = &screen->_categories;
    QList<CategoryModel> possibleParents;
    const QList<CategoryModel> flat = categories->flatCategories().value_or(QList<CategoryModel>());
    const QStringList parents = categories->flatParentNames().value_or(QStringList());
    // The two lists run in parallel: parents[i] names the parent of flat[i], and an empty name
    // marks a top-level category. With flat A, B, C and parents "", "A", entry A is offered, B is
    // not, and C is offered because it has no name at its place.
    for (qsizetype i = 0; i < flat.size(); ++i)
        if (i >= parents.size() || parents.at(i).isEmpty()) possibleParents.append(flat.at(i));
    // No fixed parent is passed; the one chosen from possibleParents comes back in
    // result->parentId.
    const std::optional<ResultadoNomeCategoria> result = co_await categoryScreenAskName(
        categories, screen->_deps.makeTimer, QStringLiteral("Nova categoria"), std::nullopt,
        std::nullopt, possibleParents);
    if (!result || result->nome.trimmed().isEmpty()) co_return;
    const std::optional<qint64> created =
        co_await categories->criarCategoria(result->nome, result->parentId);
    // Without an id there is nothing to tick, so the reload is skipped too.
    if (!created) co_return;
    // The reload comes before the tick so that the refresh below can find the new category in the
    // flat list.
    co_await categories->getAllSubCategoriesFlat();
    if (!screen) co_return;
    // The new category comes back ticked.
    if (!screen->_marcados.contains(*created)) screen->_marcados.append(*created);
    // _marcados may just have grown, so the finish button is brought up to date, as marcar() does
    // after each change.
    screen->updateConcluir();
    screen->refresh();
}

// The test for an id here is what allows the flow to dereference category.id without asking again.
void CategoryScreen::renomear(const CategoryModel& category) {
    if (!category.id) return;
    runDetached(renomearFlow(this, category), QStringLiteral("renomear categoria"));
}

// The category is taken by value, because the caller's object may be replaced while the dialog is
// open.
QCoro::Task<> CategoryScreen::renomearFlow(QPointer<CategoryScreen> screen,
                                           CategoryModel category) {
    CategoryController* categories = &screen->_categories;
    const std::optional<qint64> parent = screen->parentId();
    const std::optional<ResultadoNomeCategoria> result = co_await categoryScreenAskName(
        categories, screen->_deps.makeTimer, QStringLiteral("Renomear"), parent,
        category.name.value_or(QString()), std::nullopt);
    if (!result) co_return;
    const QString name = result->nome.trimmed();
    // Saves a request that would change nothing: " Pizza " trims to "Pizza", and if that is
    // already the name the flow ends here.
    if (name.isEmpty() || name == category.name.value_or(QString())) co_return;
    co_await categories->renomearCategoria(*category.id, name, parent);
}

// Asks first and deletes only from onYes. A category without an id is ignored, since there is
// nothing to address the deletion to.
void CategoryScreen::excluir(const CategoryModel& category) {
    if (!category.id) return;
    ConfirmationDialogWidget::Options options;
    options.icon = QStringLiteral("assets/image/warning.png");
    options.title =
        QStringLiteral("Excluir \"") + category.name.value_or(QString()) + QStringLiteral("\"?");
    // The text names what blocks the deletion at each level: only a top-level category can hold
    // subcategories.
    options.description = atTopLevel()
                              ? QStringLiteral(
                                    "A categoria só será excluída se não tiver produtos nem "
                                    "subcategorias dentro.")
                              : QStringLiteral(
                                    "A subcategoria só será excluída se não tiver produtos "
                                    "dentro.");
    // The callback captures these copies instead of this, so a yes does not depend on the screen
    // still being there.
    CategoryController* categories = &_categories;
    const qint64 id = *category.id;
    const std::optional<qint64> parent = parentId();
    options.onYes = [categories, id, parent] {
        // The dialog is closed before the request starts, so the user does not wait behind it.
        Navigation::back();
        runDetached(categoryScreenDone(categories->excluirCategoria(id, parent)),
                    QStringLiteral("excluir categoria"));
    };
    runDetached(categoryScreenAskToDelete(std::move(options)),
                QStringLiteral("confirmar exclusão de categoria"));
}

// The value sent is the opposite of the flag on the category passed in: shown now, it asks for
// hidden. The parent goes along, so the same call serves both levels.
void CategoryScreen::alternarVitrine(const CategoryModel& category) {
    if (!category.id) return;
    runDetached(categoryScreenDone(_categories.definirVitrine(*category.id, parentId(),
                                                              !category.visivelNoAppCliente)),
                QStringLiteral("vitrine da categoria"));
}

// Without a product controller in the deps there is nothing to list, so the tap has no effect.
void CategoryScreen::aplicarEmProdutos(const CategoryModel& category) {
    if (!_deps.products) return;
    runDetached(aplicarEmProdutosFlow(this, category), QStringLiteral("produtos da categoria"));
}

QCoro::Task<> CategoryScreen::aplicarEmProdutosFlow(QPointer<CategoryScreen> screen,
                                                    CategoryModel category) {
    // The factory gets its own copy of the deps and so needs nothing from this screen when it
    // builds the page.
    const CategoryScreenDeps deps = screen->_deps;
    // Stays empty for a top-level category, which has no parent to name.
    std::optional<QString> parentName;
    if (screen->_args.parentCategory) parentName = screen->_args.parentCategory->name;
    ViewFactory factory = [=]() -> QWidget* {
        return new CategoryProductsScreen(category, parentName, deps);
    };
    co_await Navigation::showView(ViewKind::page, factory);
}

// At the top level a tap opens the subcategories, also in picker mode. One level down it answers
// the picker, and outside picker mode it does nothing. Dereferencing parentCategory relies on
// atTopLevel() being false only when a parent is set.
void CategoryScreen::tocar(const CategoryModel& category) {
    if (atTopLevel()) return abrirSubcategorias(category);
    // The sub-category travels with its parent; the top-level picker answers with both.
    if (_args.pickerMode)
        Navigation::back(QVariant::fromValue(SelecaoCategoria{*_args.parentCategory, category}));
}

void CategoryScreen::abrirSubcategorias(const CategoryModel& category) {
    runDetached(abrirSubcategoriasFlow(this, category), QStringLiteral("abrir subcategorias"));
}

// In picker mode the next level is opened directly as a page, because its answer has to be read
// here; otherwise the named route is used. Either way the list is loaded again when the user
// returns without a choice.
QCoro::Task<> CategoryScreen::abrirSubcategoriasFlow(QPointer<CategoryScreen> screen,
                                                     CategoryModel category) {
    if (screen->_args.pickerMode) {
        CategoryScreenArgs args;
        args.parentCategory = category;
        args.pickerMode = true;
        CategoryScreenDeps deps = screen->_deps;
        ViewFactory factory = [args, deps]() -> QWidget* { return new CategoryScreen(args, deps); };
        const QVariant answer = co_await Navigation::showView(ViewKind::page, factory);
        if (!screen) co_return;
        // A pair means a subcategory was chosen below. This level closes as well and passes the
        // choice on, so whoever opened the picker gets one answer after both pages are gone. Any
        // other type means the user went back.
        if (answer.metaType() == QMetaType::fromType<SelecaoCategoria>()) {
            Navigation::back(QVariant::fromValue(SelecaoCategoria{
                std::move(category), answer.value<SelecaoCategoria>().subcategoria}));
            co_return;
        }
        screen->carregar();
        co_return;
    }
    co_await Navigation::toNamedForResult(RouteHelper::getSubCategoriesRoute(category));
    if (screen) screen->carregar();
}

// Keeps _marcados free of duplicates: ticking an id twice adds it once, and unticking removes each
// occurrence. New ids go to the end, so the order of ticking is kept.
void CategoryScreen::marcar(qint64 id, bool checked) {
    if (checked) {
        if (!_marcados.contains(id)) _marcados.append(id);
    } else {
        _marcados.removeAll(id);
    }
    updateConcluir();
}

// Closes the screen with the ticked ids as its answer; an empty list is a valid answer and differs
// from leaving without one.
void CategoryScreen::concluir() {
    Navigation::back(QVariant::fromValue(_marcados));
}

// Chooses the request by mode. Multi-select is tested first because it needs the flat tree
// whatever the level; after that the level decides. A parent without an id is asked for as 0.
void CategoryScreen::carregar() {
    CategoryController* categories = &_categories;
    if (_args.multiSelect)
        runDetached(categories->getAllSubCategoriesFlat(), QStringLiteral("árvore de categorias"));
    else if (atTopLevel())
        runDetached(categories->getCategoryList(), QStringLiteral("categorias"));
    else
        runDetached(categories->getSubCategoryList(_args.parentCategory->id.value_or(0)),
                    QStringLiteral("subcategorias"));
}
