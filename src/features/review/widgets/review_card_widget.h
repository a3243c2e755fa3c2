#pragma once

#include <QWidget>

#include <functional>

#include "features/restaurant/domain/models/review_model.h"

class CustomButtonWidget;

// One review in the reviews list: the order and when it was written, the product's picture and
// name with the button into the reply screen, and who wrote it.
class ReviewCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewCardWidget)

public:
    // imageUrl: the product picture's full address. allowed: the restaurant may reply.
    // onOpen: the button's action.
    ReviewCardWidget(const ReviewModel& review, const QString& imageUrl, bool allowed,
                     std::function<void()> onOpen, QWidget* parent = nullptr);
    ~ReviewCardWidget() override;

    CustomButtonWidget* button() const { return _button; }

private:
    CustomButtonWidget* _button = nullptr;
};
