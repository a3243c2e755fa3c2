#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "common/models/language.h"
#include "common/models/translation.h"
#include "features/restaurant/domain/models/product.h"

class CustomTextFieldWidget;

// The step that takes a product's name and description in every configured language before the
// product form. For a new product `product` is none.
class AddNameScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddNameScreen)

public:
    explicit AddNameScreen(std::optional<Product> product, QWidget* parent = nullptr);
    ~AddNameScreen() override;

    const QList<Language>& languages() const { return _languages; }
    CustomTextFieldWidget* nameField(int index) const { return _names.value(index); }
    CustomTextFieldWidget* descriptionField(int index) const { return _descriptions.value(index); }

    // For every language in order its "name" and "description", trimmed; an empty one takes the
    // first language's.
    QList<Translation> translations() const;

    void next();

private:
    std::optional<Product> _product;
    QList<Language> _languages;
    QList<CustomTextFieldWidget*> _names;
    QList<CustomTextFieldWidget*> _descriptions;
};
