#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "features/pos/domain/models/cart_model.h"
#include "features/pos/helpers/customization_state.h"

class AddonGroupController;
class FlavorGroupController;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

using CustomizationCallback = std::function<void(const ProductSelections&)>;

// Where the order-taking screens' sheets part: the delivery entry bounds a group by its distinct
// add-ons, steps the quantity only and shows a larger picture without the rating.
struct CustomizationSheetOptions final {
    bool maxCountsDistinctAddOns = false;
    // Tapping the quantity asks for a number.
    bool quantityPrompt = true;
    bool showRating = true;
    int imageSize = 72;
};

// Where the sheet reads a product's extra flavours and its sub-category's add-on groups; a missing
// one offers none.
struct CustomizationGroups final {
    const FlavorGroupController* flavorGroups = nullptr;
    const AddonGroupController* addonGroups = nullptr;
};

// The bottom sheet in which a product is configured before it becomes a cart line: its size and
// other variations, its add-ons by group, the extra flavours of its flavour group, a note and the
// quantity. The confirmation hands the choices to the caller's callback once the sheet has closed.
class ProductCustomizationSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductCustomizationSheet)

public:
    ProductCustomizationSheet(CustomizationState state, CustomizationCallback onConfirm,
                              CustomizationSheetOptions options = {}, QWidget* parent = nullptr);
    ~ProductCustomizationSheet() override;

    const CustomizationState& state() const { return _state; }
    // The add button's text.
    QString addButtonText() const;

    // Builds the sheet's state from the loaded catalogue and the groups.
    static CustomizationState stateFor(const Product& product, CustomizationGroups groups,
                                       const std::optional<CartModel>& existingCart,
                                       std::optional<int> editingIndex,
                                       bool maxCountsDistinctAddOns = false);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void _fitHeight();
    QWidget* _header(QWidget* parent);
    QWidget* _variationSection(int index, QWidget* parent);
    QWidget* _addOnRow(int position, QWidget* parent);
    QWidget* _addOnSection(const CustomizationState::AddonSection& section, QWidget* parent);
    QWidget* _flavorBlock(QWidget* parent);
    QWidget* _flavorRow(const Product& flavor, QWidget* parent);
    QWidget* _bottomBar(QWidget* parent);
    void _refused(const std::optional<QString>& message);
    void _confirm();
    void _editFlavorNote(const Product& flavor);
    void _askQuantity();

    CustomizationState _state;
    CustomizationCallback _onConfirm;
    CustomizationSheetOptions _options;
    QHash<QString, bool> _searchOpen;
    QHash<QString, QString> _searchQuery;
    QString _note;
    QWidget* _panel = nullptr;
    QVBoxLayout* _content = nullptr;
    QPushButton* _addButton = nullptr;
    QPlainTextEdit* _noteField = nullptr;
    QWidget* _body = nullptr;
    bool _confirmed = false;
};

// Opens the sheet over the current view and returns at once.
void showProductCustomizationSheet(const Product& product, CustomizationGroups groups,
                                   CustomizationCallback onConfirm,
                                   std::optional<int> editingIndex = std::nullopt,
                                   const std::optional<CartModel>& existingCart = std::nullopt,
                                   CustomizationSheetOptions options = {});
