/*
 * Names chosen categories in one line of text and opens the category screen to have categories
 * chosen. Both openers fill a CategoryScreenArgs, obtain a ViewFactory through the container and
 * await the page pushed with it. The type held by the returned QVariant then decides whether there
 * is an answer.
 */
#include "features/category/helpers/category_selector.h"

#include <QHash>

#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_screen_factory.h"
#include "helper/get_di.h"
#include "util/app_logger.h"

namespace {

// What the container's factory makes for these arguments; an empty factory when the program has
// no category screen to show.
ViewFactory categoryScreenFor(CategoryScreenArgs args) {
    CategoryScreenFactory* factory = Get::tryFind<CategoryScreenFactory>();
    if (!factory) {
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Tela de categorias indisponível"), std::nullopt,
                                  LogLevel::warning);
        return {};
    }
    return factory->categoryScreen(std::move(args));
}

}  // namespace

std::optional<QString> rotuloDeCategorias(const CategoryController& controller,
                                          const QList<qint64>& ids) {
    if (ids.isEmpty()) return std::nullopt;
    QHash<qint64, QString> labels;
    const QList<CategoryModel> flat = controller.flatCategories().value_or(QList<CategoryModel>());
    const QStringList parents = controller.flatParentNames().value_or(QStringList());
    // The two lists run in parallel and are matched by index. Where the list of parents is missing
    // or shorter, a category gets its bare name.
    for (qsizetype i = 0; i < flat.size(); ++i) {
        const CategoryModel& category = flat.at(i);
        if (!category.id) continue;
        const QString name = category.name.value_or(QString());
        const QString parent = i < parents.size() ? parents.at(i) : QString();
        labels.insert(*category.id,
                      parent.isEmpty() ? name : parent + QStringLiteral(" > ") + name);
    }
    QStringList parts;
    parts.reserve(ids.size());
    // Walking ids and not the tree keeps the caller's order. If 7 is Especiais under Pizzas and 9
    // is not in the tree, {7, 9} gives "Pizzas > Especiais • #9".
    for (qint64 id : ids) parts.append(labels.value(id, QStringLiteral("#") + QString::number(id)));
    return parts.join(QStringLiteral(" • "));
}

QCoro::Task<std::optional<QList<qint64>>> abrirSeletorDeCategorias(QList<qint64> ids) {
    CategoryScreenArgs args;
    args.multiSelect = true;
    args.preSelectedIds = std::move(ids);
    const ViewFactory screen = categoryScreenFor(std::move(args));
    if (!screen) co_return std::nullopt;
    const QVariant result = co_await Navigation::showView(ViewKind::page, screen);
    // The checklist answers its ids as this type alone; anything else is a close without them.
    if (result.metaType() != QMetaType::fromType<QList<qint64>>()) co_return std::nullopt;
    co_return result.value<QList<qint64>>();
}

QCoro::Task<std::optional<SelecaoCategoria>> escolherCategoria() {
    CategoryScreenArgs args;
    args.pickerMode = true;
    const ViewFactory screen = categoryScreenFor(std::move(args));
    if (!screen) co_return std::nullopt;
    const QVariant result = co_await Navigation::showView(ViewKind::page, screen);
    // Without this test, value() on a QVariant that holds nothing would give a default-constructed
    // SelecaoCategoria, which the caller would take for a choice.
    if (result.metaType() != QMetaType::fromType<SelecaoCategoria>()) co_return std::nullopt;
    co_return result.value<SelecaoCategoria>();
}
