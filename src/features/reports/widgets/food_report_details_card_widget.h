#pragma once

#include <QFrame>

#include <functional>

#include "features/reports/domain/models/food_report_model.h"

// One food of the food report: its name, its orders and its unit price, with the link to its
// details sheet.
class FoodReportDetailsCardWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FoodReportDetailsCardWidget)

public:
    // onDetails: what the "view_details" link does (the sheet of this food).
    FoodReportDetailsCardWidget(Foods food, std::function<void()> onDetails,
                                QWidget* parent = nullptr);
    ~FoodReportDetailsCardWidget() override;

    const Foods& food() const { return _food; }

private:
    Foods _food;
};
