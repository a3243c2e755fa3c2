#pragma once

#include <QString>

#include <optional>

#include "features/restaurant/domain/models/review_model.h"

// What a review row shows. In its product form (the store page) the product: its picture, its
// name and, on a second line, the customer's name; in its customer form (the product and courier
// details) the customer: photo and first and last name, none of which a review without a
// customer has.
struct ReviewRowTexts final {
    // The picture's whole address: the configured base, "/" and the file (empty when none).
    QString picture;
    QString name;
    // The name stands for a missing customer ("customer_not_found"), shown in grey.
    bool nameMissing = false;
    std::optional<QString> secondLine;
    QString comment;
    // Whole stars.
    int stars = 0;

    static ReviewRowTexts of(const ReviewModel& review, bool productForm);
};
