#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "features/category/domain/models/category_model.h"
#include "features/category/domain/models/sugestao_categoria.h"

class CategoryController;
class DebounceTimer;

// What the name dialog closes with: the name typed, trimmed and never empty, and the parent
// chosen in it.
struct ResultadoNomeCategoria final {
    QString nome;
    std::optional<qint64> parentId;

    bool operator==(const ResultadoNomeCategoria&) const = default;
};

Q_DECLARE_METATYPE(ResultadoNomeCategoria)

struct CategoryNameDialogOptions final {
    // How long typing must pause before the names of other stores are asked for.
    int suggestionDelayMs = 350;
};

// The name dialog's state and rules, apart from its widgets: the parent choice, the suggestions
// asked for once typing pauses, and what Confirm answers. The suggestions themselves live in the
// controller, which the dialog follows. Destroying the model (closing the dialog) cancels the
// wait, so no request starts after the dialog is gone.
class CategoryNameDialogModel final {
public:
    static inline const QString parentFieldLabel = QStringLiteral("Dentro de");
    static inline const QString mainCategoryOption = QStringLiteral("Categoria principal");
    static inline const QString suggestionCaption = QStringLiteral("Outras lojas usam");
    static constexpr int maxNameLength = 120;

    // categoriasPai: the categories offered as parent; none shows no parent choice. Opening
    // clears the suggestions an earlier dialog left.
    CategoryNameDialogModel(CategoryController& controller, QString titulo,
                            std::optional<qint64> parentId, std::optional<QString> nomeInicial,
                            std::optional<QList<CategoryModel>> categoriasPai,
                            std::unique_ptr<DebounceTimer> timer,
                            CategoryNameDialogOptions options = {});
    ~CategoryNameDialogModel();
    CategoryNameDialogModel(const CategoryNameDialogModel&) = delete;
    CategoryNameDialogModel& operator=(const CategoryNameDialogModel&) = delete;

    const QString& titulo() const { return _titulo; }
    // What the name field starts with.
    const QString& initialText() const { return _initialText; }

    bool showsParentChoice() const { return _categoriasPai.has_value(); }
    // "Categoria principal", then the name of each offered category in order ("" without one).
    QStringList parentOptionLabels() const;
    // The option standing for the chosen parent; none when the offered categories do not hold it.
    std::optional<int> chosenParentOption() const;
    std::optional<qint64> chosenParentId() const { return _parentId; }
    // Sets the parent of that option (none for the first) and clears the suggestions.
    void chooseParentOption(int option);

    // The example in the empty name field, which follows the chosen parent.
    QString hint() const;

    // Each change of the field: the running wait is thrown away and a new one started; when it
    // ends, the suggestions are asked for this text and the parent chosen at that moment.
    void aoDigitar(const QString& text);
    bool isWaitingToSuggest() const;
    // A tapped chip: the field's new text. The suggestions are cleared and a pending wait is
    // dropped, so the chips stay away until the user types again.
    QString escolherSugestao(const SugestaoCategoria& sugestao);

    // The result of Confirm for the field's text; none while only blanks are typed (the dialog
    // stays open).
    std::optional<ResultadoNomeCategoria> confirmar(const QString& text) const;

    // A chip's text, "Pizzas  ·  12", and its tooltip, "Usada em 12 loja(s)".
    static QString chipText(const SugestaoCategoria& sugestao);
    static QString chipTooltip(const SugestaoCategoria& sugestao);

private:
    CategoryController& _controller;
    QString _titulo;
    QString _initialText;
    std::optional<QList<CategoryModel>> _categoriasPai;
    std::optional<qint64> _parentId;
    std::unique_ptr<DebounceTimer> _timer;
    CategoryNameDialogOptions _options;
};
