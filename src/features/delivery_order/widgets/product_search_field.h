#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "features/restaurant/domain/models/product.h"

class DebounceTimer;
class QLineEdit;
class QVBoxLayout;

// A product search with its suggestions under it: typing waits a moment, then asks for the
// products of the text and lists them with their price; choosing one hands it on. Only the answer
// to the latest text is shown.
class ProductSearchField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductSearchField)

public:
    using Search = std::function<QCoro::Task<QList<Product>>(QString text)>;

    static constexpr int waitMs = 300;

    ProductSearchField(Search search, std::function<void(const Product&)> onChosen,
                       std::unique_ptr<DebounceTimer> timer, QWidget* parent = nullptr);
    ~ProductSearchField() override;

    QLineEdit* input() const { return _input; }
    // Empties the field and its suggestions.
    void clear();

private:
    void asked(const QString& text);
    QCoro::Task<> runSearch(QString text, quint64 generation);
    void showSuggestions(const QList<Product>& products);

    Search _search;
    std::function<void(const Product&)> _onChosen;
    std::unique_ptr<DebounceTimer> _timer;
    QLineEdit* _input = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _rows = nullptr;
    quint64 _generation = 0;
};
