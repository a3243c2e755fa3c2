#include "common/widgets/order_shimmer_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

QWidget* greyBar(int width, int height, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setFixedSize(width, height);
    bar->setProperty("themeRole", QStringLiteral("shimmerBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    return bar;
}

// The shine, over the bars and the chevron: a white band at 30% moving from the top left towards
// the right.
class ShimmerShine final : public QWidget {
public:
    ShimmerShine(QWidget* parent, const double* phase) : QWidget(parent), _phase(phase) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double band = width() * 0.3;
        const double x = -band + (*_phase) * (width() + 2 * band);
        QLinearGradient gradient(QPointF(x - band, 0), QPointF(x + band, height()));
        gradient.setColorAt(0.0, QColor(255, 255, 255, 0));
        gradient.setColorAt(0.5, QColor(255, 255, 255, 77));
        gradient.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(rect(), gradient);
    }

private:
    const double* _phase;
};

}  // namespace

OrderShimmerWidget::OrderShimmerWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("orderShimmer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 10, 10, 10);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(5);
    bars->addWidget(greyBar(100, 15, this));
    bars->addWidget(greyBar(150, 10, this));
    row->addLayout(bars);
    row->addStretch(1);
    auto* chevron = new QLabel(MaterialIcons::chevronRight, this);
    chevron->setProperty("themeRole", QStringLiteral("disabledText"));
    chevron->setFont(AppFonts::iconFont(30));
    row->addWidget(chevron);
    column->addLayout(row);
    auto* divider = new QFrame(this);
    divider->setProperty("themeRole", QStringLiteral("disabledDivider"));
    column->addWidget(divider);

    _sweep = new QVariantAnimation(this);
    _sweep->setStartValue(0.0);
    _sweep->setEndValue(1.0);
    _sweep->setDuration(sweepMs);
    _sweep->setLoopCount(-1);
    connect(_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _phase = v.toDouble();
        _shine->update();
    });
    _shine = new ShimmerShine(this, &_phase);
    _shine->raise();
}

OrderShimmerWidget::~OrderShimmerWidget() = default;

void OrderShimmerWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _sweep->start();
}

void OrderShimmerWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _sweep->stop();
}

void OrderShimmerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _shine->setGeometry(rect());
    _shine->raise();
}
