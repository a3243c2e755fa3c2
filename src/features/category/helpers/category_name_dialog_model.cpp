/*
 * Runs the logic of a category name dialog: it maps parent options to category ids, delays
 * suggestion requests while the user types, and builds the confirmed result. Typing restarts the
 * timer, whose callback asks the controller for suggestions. Since these are kept in the
 * controller, the model clears them when it opens, when the parent changes and when a suggestion
 * is taken. The timer may be null, which turns suggestions off and leaves the rest working.
 */
#include "features/category/helpers/category_name_dialog_model.h"

#include "features/category/controllers/category_controller.h"
#include "helper/runtime/detached_task.h"
#include "util/debounce_timer.h"

CategoryNameDialogModel::CategoryNameDialogModel(CategoryController& controller, QString titulo,
                                                 std::optional<qint64> parentId,
                                                 std::optional<QString> nomeInicial,
                                                 std::optional<QList<CategoryModel>> categoriasPai,
                                                 std::unique_ptr<DebounceTimer> timer,
                                                 CategoryNameDialogOptions options)
    : _controller(controller),
      _titulo(std::move(titulo)),
      _initialText(nomeInicial.value_or(QString())),
      _categoriasPai(std::move(categoriasPai)),
      _parentId(parentId),
      _timer(std::move(timer)),
      _options(options) {
    _controller.limparSugestoes();
}

CategoryNameDialogModel::~CategoryNameDialogModel() {
    // The callback set in aoDigitar captures this, so it must not fire once the model is gone.
    if (_timer) _timer->cancel();
}

QStringList CategoryNameDialogModel::parentOptionLabels() const {
    QStringList labels{mainCategoryOption};
    if (_categoriasPai)
        for (const CategoryModel& c : *_categoriasPai) labels.append(c.name.value_or(QString()));
    return labels;
}

std::optional<int> CategoryNameDialogModel::chosenParentOption() const {
    // Option 0 is the main category entry, so the offered categories start at 1: a parent found at
    // index 2 is option 3.
    if (!_parentId) return 0;
    if (!_categoriasPai) return std::nullopt;
    for (qsizetype i = 0; i < _categoriasPai->size(); ++i)
        if (_categoriasPai->at(i).id == _parentId) return static_cast<int>(i) + 1;
    return std::nullopt;
}

void CategoryNameDialogModel::chooseParentOption(int option) {
    // Out-of-range options fall back to the main category. With three categories, option 2 takes
    // index 1, while -1, 0 and 4 all clear the parent.
    if (option <= 0 || !_categoriasPai || option > _categoriasPai->size()) {
        _parentId.reset();
    } else {
        _parentId = _categoriasPai->at(option - 1).id;
    }
    // The old suggestions were asked for under the previous parent.
    _controller.limparSugestoes();
}

QString CategoryNameDialogModel::hint() const {
    return _parentId ? QStringLiteral("Ex.: Tradicionais, Especiais")
                     : QStringLiteral("Ex.: Pizzas, Bebidas, Porções");
}

void CategoryNameDialogModel::aoDigitar(const QString& text) {
    if (!_timer) return;
    // The text is captured by copy because the reference ends with this call. Typing "Piz" and
    // then "Pizza" within the delay leads to one request, for "Pizza".
    _timer->restart(_options.suggestionDelayMs, [this, text] {
        // A timer callback cannot await, so the task runs detached.
        runDetached(_controller.buscarSugestoes(text, _parentId),
                    QStringLiteral("sugestões de nome de categoria"));
    });
}

bool CategoryNameDialogModel::isWaitingToSuggest() const {
    return _timer && _timer->isRunning();
}

QString CategoryNameDialogModel::escolherSugestao(const SugestaoCategoria& sugestao) {
    if (_timer) _timer->cancel();
    _controller.limparSugestoes();
    return sugestao.nome;
}

std::optional<ResultadoNomeCategoria> CategoryNameDialogModel::confirmar(
    const QString& text) const {
    // "  Pizzas " is confirmed as "Pizzas"; blanks inside the name stay.
    const QString nome = text.trimmed();
    if (nome.isEmpty()) return std::nullopt;
    return ResultadoNomeCategoria{nome, _parentId};
}

QString CategoryNameDialogModel::chipText(const SugestaoCategoria& sugestao) {
    return sugestao.nome + QStringLiteral("  ·  ") + QString::number(sugestao.usadoPor);
}

QString CategoryNameDialogModel::chipTooltip(const SugestaoCategoria& sugestao) {
    return QStringLiteral("Usada em ") + QString::number(sugestao.usadoPor) +
           QStringLiteral(" loja(s)");
}
