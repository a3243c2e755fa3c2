#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/category/domain/models/selecao_categoria.h"

class CategoryController;

// The selector row of the forms that tie a record to several categories at once (add-on groups,
// flavour groups, multi-flavour products): the text of the row and the choice behind it.

// The placeholder of the row while nothing is chosen.
inline const QString escolherCategoriasPlaceholder = QStringLiteral("Escolher categorias...");

// The chosen categories as one line, "Bebidas • Pizzas > Especiais", each id named from the flat
// tree ("#" and the id when the tree does not hold it); none for an empty choice.
std::optional<QString> rotuloDeCategorias(const CategoryController& controller,
                                          const QList<qint64>& ids);

// Pushes the category screen as one checklist with the ids ticked (also when a category screen is
// open already) and completes when it closes: the ticked ids in the order they were ticked, or
// none when the user went back without finishing.
QCoro::Task<std::optional<QList<qint64>>> abrirSeletorDeCategorias(QList<qint64> ids);

// Pushes the top-level category screen as a picker and completes when it closes: the category and
// sub-category chosen, or none when the user went back without choosing.
QCoro::Task<std::optional<SelecaoCategoria>> escolherCategoria();
