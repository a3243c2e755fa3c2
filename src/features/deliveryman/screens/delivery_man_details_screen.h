#pragma once

#include <QWidget>

#include <memory>

#include "features/deliveryman/domain/models/delivery_man_model.h"
#include "features/deliveryman/screens/delivery_man_screen_deps.h"

class CustomButtonWidget;
class DeliveryManController;
class QGridLayout;
class QLabel;
class QStackedWidget;
class ReviewListWidget;
class ThemeRoleColors;

// One courier: photo ringed by his online state, name, rating, delivered orders and cash in
// hand as passed in, the customers' reviews, and the button that suspends him or lets him work
// again. Wider than 900 the header and figures stand left of the reviews.
class DeliveryManDetailsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryManDetailsScreen)

public:
    static constexpr int twoColumnsAbove = 900;

    DeliveryManDetailsScreen(DeliveryManScreenDeps deps, DeliveryManModel deliveryMan,
                             QWidget* parent = nullptr);
    ~DeliveryManDetailsScreen() override;

    bool isTwoColumns() const { return _twoColumns; }
    CustomButtonWidget* suspensionButton() const { return _button; }
    const DeliveryManModel& deliveryMan() const { return _man; }
    // "4.3": the average rating with one digit after the point; 0.0 without one.
    static QString ratingText(const std::optional<double>& avgRating);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildFigures(QWidget* parent);
    QWidget* buildReviews(QWidget* parent);
    void arrange();
    void refresh();
    void confirmSuspension();

    DeliveryManController& _controller;
    DeliveryManModel _man;
    std::unique_ptr<ThemeRoleColors> _colors;
    bool _twoColumns = false;
    bool _arranged = false;
    QGridLayout* _grid = nullptr;
    QLabel* _name = nullptr;
    QWidget* _header = nullptr;
    QWidget* _figures = nullptr;
    QWidget* _reviews = nullptr;
    QStackedWidget* _reviewStates = nullptr;
    ReviewListWidget* _reviewList = nullptr;
    CustomButtonWidget* _button = nullptr;
};
