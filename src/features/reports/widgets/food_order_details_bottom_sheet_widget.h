#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/reports/widgets/report_details_parts.h"

#include "features/reports/domain/models/food_report_model.h"

class ReportElidedLabel;

// A food's details over the food report: its rating, orders, price, discounts and sales.
class FoodOrderDetailsBottomSheetWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FoodOrderDetailsBottomSheetWidget)

public:
    explicit FoodOrderDetailsBottomSheetWidget(Foods food, QWidget* parent = nullptr);
    ~FoodOrderDetailsBottomSheetWidget() override;

    // Shown as a bottom sheet; ends when it is closed.
    static QCoro::Task<> show(Foods food);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Foods _food;
    ReportDetailsParts::Sheet _sheet;
    ReportElidedLabel* _name = nullptr;
};
