#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The discount tag over a product picture: at the left edge of its parent, 10 below the top, green
// with the right corners rounded, in small white letters the discount with "%" or the currency
// symbol and "off". Nothing shows for a discount that is not greater than 0.
class DiscountTagWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiscountTagWidget)

public:
    static constexpr int topOffset = 10;
    static constexpr int radius = 5;
    static constexpr int textPixelSize = 8;
    static inline const QColor tagColor = QColor(0x4C, 0xAF, 0x50);

    DiscountTagWidget(double discount, const QString& discountType, QWidget* parent = nullptr);
    ~DiscountTagWidget() override;

    QString text() const;
    // Whether there is a tag to show at all.
    bool hasDiscount() const { return !_text.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QString _text;
    QLabel* _label = nullptr;
};
