#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "features/category/domain/models/category_model.h"

class CategoryController;
class CategoryNameDialogModel;
class DebounceTimer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// Asks for the name of a new category or a category's new name, optionally with the category it
// goes under, and offers the names other stores use while the user types. It closes through the
// navigator with a ResultadoNomeCategoria, or with nothing; it changes nothing on the server.
class CategoryNameDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryNameDialogWidget)

public:
    static constexpr int contentWidth = 420;
    static constexpr int suggestionBoxMaxHeight = 160;

    CategoryNameDialogWidget(CategoryController& controller, QString titulo,
                             std::optional<qint64> parentId, std::optional<QString> nomeInicial,
                             std::optional<QList<CategoryModel>> categoriasPai,
                             std::unique_ptr<DebounceTimer> timer, QWidget* parent = nullptr);
    ~CategoryNameDialogWidget() override;

    QLineEdit* nameField() const { return _name; }
    // Null without a parent choice.
    QComboBox* parentChoice() const { return _parents; }
    // The chips shown now, in the controller's order.
    QList<QPushButton*> chips() const { return _chips; }
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* saveButton() const { return _save; }

    void confirmar();
    void cancelar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The dialog's blocks, top to bottom, under its title.
    void addParentChoice(QVBoxLayout* column);
    void addNameField(QVBoxLayout* column);
    void addSuggestionBlock(QVBoxLayout* column);
    void addActions(QVBoxLayout* column);
    void rebuildSuggestions();
    void closeWith(const QVariant& result);

    CategoryController& _controller;
    std::unique_ptr<CategoryNameDialogModel> _model;
    QLineEdit* _name = nullptr;
    QComboBox* _parents = nullptr;
    QWidget* _suggestionBlock = nullptr;
    QScrollArea* _chipScroll = nullptr;
    QWidget* _chipHost = nullptr;
    QList<QPushButton*> _chips;
    QPushButton* _cancel = nullptr;
    QPushButton* _save = nullptr;
};
