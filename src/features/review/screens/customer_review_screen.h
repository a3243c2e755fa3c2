#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "features/restaurant/domain/models/review_model.h"
#include "features/review/screens/customer_review_screen_deps.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class SearchFieldWidget;

// The reviews customers left on the restaurant's products, searched by order id or food name,
// each with the way into its reply. The lists and the search mode are the store settings
// controller's; the screen holds only its search text.
class CustomerReviewScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerReviewScreen)

public:
    // Cards are made this many at a time, more as the list is scrolled towards its end.
    static constexpr int batchSize = 20;

    explicit CustomerReviewScreen(CustomerReviewScreenDeps deps, QWidget* parent = nullptr);
    ~CustomerReviewScreen() override;

    SearchFieldWidget* searchField() const { return _search; }
    QLineEdit* searchText() const { return _searchText; }
    // The review cards made so far.
    int cardCount() const { return _made; }
    bool repliesAllowed() const;

    void submitSearch();
    void tapIcon();
    static void openReply(const ReviewModel& review, bool allowed);

private:
    void rebuild();
    void addBatch();
    void refreshIcon();
    const QList<ReviewModel>* shownList() const;

    CustomerReviewScreenDeps _deps;
    // What the body was built from, so a notification that changed neither keeps it.
    std::optional<QList<ReviewModel>> _built;
    bool _builtOnce = false;
    SearchFieldWidget* _search = nullptr;
    QLineEdit* _searchText = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _cards = nullptr;
    int _made = 0;
};
