#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class CustomTextFormFieldWidget;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
class ProductFormController;

// The product form's editor of variations and their options. Typed text goes straight into the
// controller's records; every other change goes through the controller's operations, and the
// block is drawn again whenever the controller notifies. Removing a stored record reports its id,
// so that the upload can name it.
class VariationViewWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VariationViewWidget)

public:
    // The controls of one option card, for the tests and the form.
    struct OptionControls {
        CustomTextFormFieldWidget* name = nullptr;
        CustomTextFormFieldWidget* price = nullptr;
        CustomTextFormFieldWidget* stock = nullptr;
        CustomTextFormFieldWidget* extraInfo = nullptr;
        QToolButton* remove = nullptr;
    };
    struct VariationControls {
        QToolButton* remove = nullptr;
        CustomTextFormFieldWidget* name = nullptr;
        QWidget* required = nullptr;
        QRadioButton* single = nullptr;
        QRadioButton* multiple = nullptr;
        QLabel* singleLabel = nullptr;
        QLabel* multipleLabel = nullptr;
        QWidget* minMaxRow = nullptr;
        CustomTextFormFieldWidget* min = nullptr;
        CustomTextFormFieldWidget* max = nullptr;
        QList<OptionControls> options;
        QPushButton* addOption = nullptr;
    };

    VariationViewWidget(ProductFormController& controller,
                        std::function<void(int)> onVariationRemoved,
                        std::function<void(int)> onOptionRemoved, QWidget* parent = nullptr);
    ~VariationViewWidget() override;

    QWidget* headingAddButton() const { return _headingAdd; }
    QWidget* emptyAddBox() const { return _emptyAdd; }
    const QList<VariationControls>& variationControls() const { return _cards; }

    void removeVariationAt(int variationIndex);
    void removeOptionAt(int variationIndex, int optionIndex);
    // Choosing a type by its button or its label; the type already chosen changes nothing.
    void chooseType(int variationIndex, bool single);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* buildVariationCard(int variationIndex);
    QWidget* buildOptionCard(int variationIndex, int optionIndex, bool canRemove,
                             VariationControls& controls);

    ProductFormController& _controller;
    std::function<void(int)> _onVariationRemoved;
    std::function<void(int)> _onOptionRemoved;
    QWidget* _headingAdd = nullptr;
    QWidget* _emptyAdd = nullptr;
    QVBoxLayout* _cardsLayout = nullptr;
    QWidget* _cardsHost = nullptr;
    QList<VariationControls> _cards;
};
