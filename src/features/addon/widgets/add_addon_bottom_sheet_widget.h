#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "features/addon/helpers/addon_form.h"

class AddonController;
class CustomButtonWidget;
class CustomDropdownWidget;
class CustomTextFieldWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class StockTypeChoice;

// The sheet in which an add-on is created or edited: its name in every configured language, its
// price, its kind of stock and its quantity. The controller closes it when the server accepts.
class AddAddonBottomSheetWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddAddonBottomSheetWidget)

public:
    // The languages are the server configuration's.
    AddAddonBottomSheetWidget(std::optional<AddOns> addon, AddonController& controller,
                              StockTypeChoice& stockTypes, QWidget* parent = nullptr);
    ~AddAddonBottomSheetWidget() override;

    const AddonForm& form() const { return _form; }
    int currentLanguage() const { return _language; }
    void setCurrentLanguage(int index);
    // What choosing a stock type in the dropdown does: the shared index changes and the
    // quantity empties.
    void chooseStockType(int index);
    void submit();

    QSize sizeHint() const override;

private:
    // The sheet's blocks, top to bottom.
    QVBoxLayout* buildScroll();
    void addLanguageTabs(QVBoxLayout* column);
    void addNameFields(QVBoxLayout* column);
    void addPriceField(QVBoxLayout* column);
    void addStockRow(QVBoxLayout* column);
    void addSubmit(QVBoxLayout* column);
    void refresh();
    AddonFormInput input() const;

    AddonForm _form;
    AddonController& _controller;
    StockTypeChoice& _stockTypes;
    int _language = 0;
    QList<QPushButton*> _languageTabs;
    QList<CustomTextFieldWidget*> _names;
    QStackedWidget* _nameStack = nullptr;
    CustomTextFieldWidget* _price = nullptr;
    CustomTextFieldWidget* _quantity = nullptr;
    CustomDropdownWidget* _stockType = nullptr;
    CustomButtonWidget* _button = nullptr;
    QWidget* _progress = nullptr;
    QWidget* _content = nullptr;
};
