#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <array>
#include <optional>

class QPainter;

// Five stars for an average rating, the stars filled from the left in tenths, and the number of
// ratings after them when it is given. As narrow as its content. The star and count colours come
// through the role "ratingBar".
class RatingBarWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RatingBarWidget)
    Q_PROPERTY(QColor starColor READ starColor WRITE setStarColor)
    Q_PROPERTY(QColor emptyStarColor READ emptyStarColor WRITE setEmptyStarColor)
    Q_PROPERTY(QColor countColor READ countColor WRITE setCountColor)

public:
    static constexpr int countGap = 5;

    RatingBarWidget(double rating, int size, std::optional<int> ratingCount = std::nullopt,
                    QWidget* parent = nullptr);
    ~RatingBarWidget() override;

    double rating() const { return _rating; }
    // "(12)", or empty without a count.
    QString countText() const;
    // The tenths of each star drawn in the star colour.
    std::array<int, 5> filledTenths() const;

    QColor starColor() const { return _star; }
    void setStarColor(const QColor& color);
    QColor emptyStarColor() const { return _empty; }
    void setEmptyStarColor(const QColor& color);
    QColor countColor() const { return _count; }
    void setCountColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The five stars of `rating` from `at`, each `size` square, for the rows that are painted
    // rather than made of controls.
    static void paintStars(QPainter& painter, QPoint at, int size, double rating,
                           const QColor& star, const QColor& empty);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont countFont() const;

    double _rating;
    int _size;
    std::optional<int> _ratingCount;
    QColor _star;
    QColor _empty;
    QColor _count;
};
