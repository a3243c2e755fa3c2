/*
 * Loads category lists and name suggestions through the service, and runs the commands that change
 * categories. A load clears its ids or lists, waits for the answer, stores it and calls notify().
 * A command holds a CommandScope for its whole run, sends its request, reloads the affected list
 * where its outcome calls for it, and returns the result. Since other calls can run during each
 * co_await, sub-category loads and suggestion requests take a number first and drop their answer
 * when a newer number has been given out.
 */
#include "features/category/controllers/category_controller.h"

#include <algorithm>

#include "api/response.h"
#include "common/models/error_response.h"
#include "features/category/domain/services/category_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Categories without an id still get an entry, so positions stay in step with the list. Categories
// 7 and 9 give {0, 7, 9}, and position 2 is the list's entry 1.
QList<std::optional<qint64>> idsAfterZero(const QList<CategoryModel>& categories) {
    QList<std::optional<qint64>> ids{std::optional<qint64>(0)};
    ids.reserve(categories.size() + 1);
    for (const CategoryModel& c : categories) ids.append(c.id);
    return ids;
}

// The id text of a product's category entry at `position`, read as a decimal integer.
std::optional<qint64> productCategoryAt(const Product& product, qsizetype position) {
    if (!product.categoryIds || product.categoryIds->size() <= position) return std::nullopt;
    const QString text = product.categoryIds->at(position).id.value_or(QString());
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

// The position of the value in the ids; -1 when it is not there.
int positionIn(const QList<std::optional<qint64>>& ids, std::optional<qint64> value) {
    if (!value) return -1;
    return static_cast<int>(ids.indexOf(value));
}

// The created category's id as the answer names it in "category"; none when it does not.
std::optional<qint64> createdCategoryId(const Json& body) {
    const Json* category = JsonReader(body).value("category");
    if (!category || !category->is_object()) return std::nullopt;
    const Json* id = JsonReader(*category).value("id");
    if (!id || id->is_null()) return std::nullopt;
    bool ok = false;
    // Going through text lets one parse serve a number and a digit text alike.
    const qint64 value = json::scalarText(*id).toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

// The answer's own "message", when it sends one.
std::optional<QString> answerMessage(const Json& body) {
    std::optional<QString> text = JsonReader(body).asText("message");
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    return text;
}

// Id 0 counts as no parent, like an absent one, so both mean the top level.
bool namesAParent(std::optional<qint64> parentId) {
    return parentId && *parentId != 0;
}

}  // namespace

// Counts a command as running for as long as it lives, whatever way the command ends.
class CategoryController::CommandScope final {
public:
    // Keeps a reference, so the controller must outlive each command. As a coroutine's local it is
    // destroyed before the awaiting caller resumes, which therefore no longer sees this command
    // counted.
    explicit CommandScope(CategoryController& controller) : _controller(controller) {
        _controller.commandStarted();
    }
    ~CommandScope() { _controller.commandEnded(); }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    CategoryController& _controller;
};

CategoryController::CategoryController(CategoryServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

CategoryController::~CategoryController() = default;

// Commands may overlap, so only the edges are signalled: counts 0, 1, 2, 1, 0 emit busyChanged
// twice, at the first start and the last end. The count has already changed when the signal goes
// out, so a slot reading isBusy() gets the new state.
void CategoryController::commandStarted() {
    if (_commandsRunning++ == 0) Q_EMIT busyChanged();
}

void CategoryController::commandEnded() {
    if (--_commandsRunning == 0) Q_EMIT busyChanged();
}

// Falls back at each missing step: a body that is no object, no errors, or a first error without
// text.
QString CategoryController::mensagemDeErro(const Response& response, const QString& fallback) {
    if (!response.body.is_object()) return fallback;
    const ErrorResponse errors = ErrorResponse::fromJson(response.body);
    if (!errors.errors || errors.errors->isEmpty()) return fallback;
    const std::optional<QString>& message = errors.errors->first().message;
    // A blank message would show an empty snackbar that tells the user nothing.
    if (!message || message->trimmed().isEmpty()) return fallback;
    return *message;
}

QCoro::Task<> CategoryController::getCategoryList(std::optional<Product> product) {
    // The choices go back to 0 before the wait, so no old position is used against the new ids.
    _categoryIds = {std::optional<qint64>(0)};
    _subCategoryIds = {std::optional<qint64>(0)};
    _categoryIndex = 0;
    _subCategoryIndex = 0;

    std::optional<QList<CategoryModel>> received = co_await _service.getCategoryList();
    if (received) {
        _categoryIds = idsAfterZero(*received);
        _categoryList = std::move(received);
        if (product && product->categoryIds && !product->categoryIds->isEmpty()) {
            const std::optional<qint64> categoryId = productCategoryAt(*product, 0);
            const int position = positionIn(_categoryIds, categoryId);
            // With ids {0, 7, 9}, a product in category 9 chooses 2; one whose category is not
            // listed gives -1, raised to 0.
            setCategoryIndex(std::max(position, 0), false);
            // A position above 0 also proves that categoryId holds a value, which the dereference
            // needs.
            if (position > 0) co_await getSubCategoryList(*categoryId, product);
        }
    }
    notify();
}

QCoro::Task<> CategoryController::getSubCategoryList(qint64 categoryId,
                                                     std::optional<Product> product) {
    // Taken even for id 0, so going back to no category also discards an answer still on its way.
    const quint64 load = ++_subCategoryLoads;
    _subCategoryIndex = 0;
    _subCategoryList = QList<CategoryModel>();
    _subCategoryIds = {std::optional<qint64>(0)};

    if (categoryId != 0) {
        std::optional<QList<CategoryModel>> received =
            co_await _service.getSubCategoryList(categoryId);
        // A later load asked for another category's children; its answer is the one to show.
        if (load != _subCategoryLoads) co_return;
        // On failure the list stays empty and the ids hold only 0, as set above, and listeners are
        // still notified.
        if (received) {
            _subCategoryIds = idsAfterZero(*received);
            _subCategoryList = std::move(received);
            if (product && product->categoryIds && product->categoryIds->size() >= 2) {
                const int position = positionIn(_subCategoryIds, productCategoryAt(*product, 1));
                setSubCategoryIndex(std::max(position, 0), false);
            }
        }
    }
    notify();
}

// The parameter hides the inherited notify(), hence this->notify(). The loads pass false because
// they notify once at their end. The index is stored as given, without a range check.
void CategoryController::setCategoryIndex(int index, bool notify) {
    _categoryIndex = index;
    if (notify) this->notify();
}

void CategoryController::setSubCategoryIndex(int index, bool notify) {
    _subCategoryIndex = index;
    if (notify) this->notify();
}

QCoro::Task<> CategoryController::getAllSubCategoriesFlat() {
    // Emptied before the wait, so a failed load leaves two empty lists rather than the old tree.
    _flatCategories = QList<CategoryModel>();
    _flatParentNames = QStringList();

    const std::optional<QList<CategoryModel>> tree = co_await _service.getArvore();
    if (tree) {
        QList<CategoryModel> flat;
        QStringList parentNames;
        // Category A with children x and y, then B, gives A, x, y, B beside "", A, A, "". Both
        // lists grow together, which keeps their positions matched.
        for (const CategoryModel& category : *tree) {
            flat.append(category);
            parentNames.append(QString());
            if (!category.childes) continue;
            const QString parentName = category.name.value_or(QString());
            for (const CategoryModel& child : *category.childes) {
                flat.append(child);
                parentNames.append(parentName);
            }
        }
        _flatCategories = std::move(flat);
        _flatParentNames = std::move(parentNames);
    }
    notify();
}

// Reloading without a product puts the chosen position of the reloaded list back to 0.
QCoro::Task<> CategoryController::recarregar(std::optional<qint64> parentId) {
    if (namesAParent(parentId)) {
        co_await getSubCategoryList(*parentId);
    } else {
        co_await getCategoryList();
    }
}

QCoro::Task<std::optional<qint64>> CategoryController::criarCategoria(
    QString name, std::optional<qint64> parentId) {
    // Counted before the first notify(), so listeners woken by it already find isBusy() true.
    const CommandScope running(*this);
    notify();
    const Response response = co_await _service.criar(name, parentId);
    if (!response.isOkOrCreated()) {
        showCustomSnackBar(
            mensagemDeErro(response, QStringLiteral("Não foi possível criar a categoria.")));
        notify();
        co_return std::nullopt;
    }
    const std::optional<qint64> id = createdCategoryId(response.body);
    // Awaited before the snackbar, so success is announced once the reload has finished.
    co_await recarregar(parentId);
    showCustomSnackBar(namesAParent(parentId) ? QStringLiteral("Subcategoria criada.")
                                              : QStringLiteral("Categoria criada."),
                       false);
    notify();
    co_return id;
}

QCoro::Task<bool> CategoryController::renomearCategoria(qint64 id, QString name,
                                                        std::optional<qint64> parentId) {
    const CommandScope running(*this);
    notify();
    const Response response = co_await _service.renomear(id, name);
    // The result speaks for the command alone; a reload that fails afterwards does not turn it
    // false.
    const bool ok = response.isOkOrCreated();
    if (ok) {
        co_await recarregar(parentId);
        showCustomSnackBar(QStringLiteral("Categoria renomeada."), false);
    } else {
        showCustomSnackBar(
            mensagemDeErro(response, QStringLiteral("Não foi possível renomear a categoria.")));
    }
    notify();
    co_return ok;
}

QCoro::Task<bool> CategoryController::excluirCategoria(qint64 id, std::optional<qint64> parentId) {
    const CommandScope running(*this);
    notify();
    const Response response = co_await _service.excluir(id);
    const bool ok = response.isOkOrCreated();
    if (ok) {
        co_await recarregar(parentId);
        showCustomSnackBar(QStringLiteral("Categoria excluída."), false);
    } else {
        showCustomSnackBar(
            mensagemDeErro(response, QStringLiteral("Não foi possível excluir a categoria.")));
    }
    notify();
    co_return ok;
}

QCoro::Task<bool> CategoryController::definirVitrine(qint64 id, std::optional<qint64> parentId,
                                                     bool visivel) {
    const CommandScope running(*this);
    const Response response = co_await _service.definirVitrine(id, visivel);
    const bool ok = response.isOkOrCreated();
    if (ok) {
        // The reload notifies listeners itself, so this command has no notify() of its own.
        co_await recarregar(parentId);
    } else {
        showCustomSnackBar(
            mensagemDeErro(response, QStringLiteral("Não foi possível alterar a visibilidade.")));
    }
    co_return ok;
}

QCoro::Task<bool> CategoryController::reordenarCategorias(QList<qint64> ids,
                                                          std::optional<qint64> parentId) {
    const CommandScope running(*this);
    const Response response = co_await _service.reordenar(std::move(ids));
    const bool ok = response.isOkOrCreated();
    if (!ok) {
        showCustomSnackBar(
            mensagemDeErro(response, QStringLiteral("Não foi possível salvar a ordem.")));
    }
    co_await recarregar(parentId);
    co_return ok;
}

QCoro::Task<bool> CategoryController::aplicarProdutos(QList<qint64> adicionar, qint64 categoryId,
                                                      QList<qint64> remover) {
    // Returns before the scope exists, so busyChanged is not emitted for a call with nothing to
    // do.
    if (adicionar.isEmpty() && remover.isEmpty()) co_return true;
    const CommandScope running(*this);
    notify();
    const Response response =
        co_await _service.aplicarProdutos(std::move(adicionar), categoryId, std::move(remover));
    const bool ok = response.isOkOrCreated();
    if (ok) {
        showCustomSnackBar(
            answerMessage(response.body).value_or(QStringLiteral("Produtos atualizados.")), false);
    } else {
        showCustomSnackBar(mensagemDeErro(
            response, QStringLiteral("Não foi possível aplicar a categoria aos produtos.")));
    }
    notify();
    co_return ok;
}

QCoro::Task<> CategoryController::buscarSugestoes(QString text, std::optional<qint64> parentId) {
    // Counted before the length check, so shortening the text to one character also discards an
    // older answer that would refill the chips.
    const quint64 request = ++_suggestionRequests;
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2) {
        _sugestoes.clear();
        notify();
        co_return;
    }
    QList<SugestaoCategoria> received = co_await _service.getSugestoes(trimmed, parentId);
    // The text changed, or the chips were cleared, while this answer was on its way.
    if (request != _suggestionRequests) co_return;
    _sugestoes = std::move(received);
    notify();
}

void CategoryController::limparSugestoes() {
    // Without this step, a request still waiting would bring the chips back after they were
    // cleared.
    ++_suggestionRequests;
    _sugestoes.clear();
    notify();
}
