/*
 * Lays out an icon, a title, a count badge and an arrow in a row and wraps it in an ink well that
 * runs the owner's callback. A tap changes nothing here by itself: the arrow turns when setOpen()
 * is called, and the badge follows setCount(). The arrow's animation writes the current angle and
 * asks for a repaint at each step, and paintEvent() draws the glyph at that angle.
 */
#include "features/reports/widgets/report_filter_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/widgets/custom_ink_well_widget.h"
#include "common/widgets/theme_role_colors.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

// The header's arrow: half a turn in 200 ms as the panel opens or closes.
class ReportFilterHeader::Arrow final : public QWidget {
public:
    static constexpr int turnMs = 200;

    explicit Arrow(QWidget* parent)
        : QWidget(parent), _colors(this), _turn(new QVariantAnimation(this)) {
        setFixedSize(24, 24);
        _turn->setDuration(turnMs);
        connect(_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
            _angle = angle.toReal();
            update();
        });
    }
    // Starts from the angle shown now, not from the far end, so reversing midway does not jump.
    // Closed again at 90 degrees, the arrow goes from 90 to 0, still in the full 200 ms. Stopping
    // first keeps the old run from writing angles while the new ends are set.
    void setOpen(bool open) {
        _turn->stop();
        _turn->setStartValue(_angle);
        _turn->setEndValue(open ? 180.0 : 0.0);
        _turn->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the widget's centre before the rotation, so the glyph turns about
        // its own middle. The rectangle from -12 to 12 is centred on that origin; rotating first
        // would swing the glyph around the corner.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(_angle);
        p.setPen(_colors.text(QStringLiteral("hint")));
        p.setFont(AppFonts::iconFont(22));
        p.drawText(QRectF(-12, -12, 24, 24), Qt::AlignCenter, MaterialIcons::expandMore);
    }

private:
    ThemeRoleColors _colors;
    // A child of the arrow, so Qt deletes it with the arrow.
    QVariantAnimation* _turn;
    // In degrees: 0 is closed and 180 open, with the values between shown during a turn.
    qreal _angle = 0;
};

ReportFilterHeader::ReportFilterHeader(const QString& namePrefix, QColor accent,
                                       const QString& glyph, std::function<void()> onTap,
                                       QWidget* parent)
    : QWidget(parent) {
    // Made without a parent, as it is handed to the ink well further down.
    auto* inside = new QWidget;
    inside->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(6);
    // The label helpers take a plain character name, so the name with the prefix is set
    // afterwards: a prefix "food" gives "foodFilterIcon".
    QLabel* icon = ReportUi::glyph(glyph, "", 20, "hint", inside);
    icon->setObjectName(namePrefix + QStringLiteral("FilterIcon"));
    row->addWidget(icon);
    QLabel* title =
        ReportUi::label(QStringLiteral("Filtros"), "", robotoMedium(13), "bodyText", inside);
    title->setObjectName(namePrefix + QStringLiteral("FilterTitle"));
    row->addWidget(title);
    _badge = ReportUi::label(QString(), "", robotoBold(11), nullptr, inside);
    _badge->setObjectName(namePrefix + QStringLiteral("FilterBadge"));
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setMinimumWidth(20);
    // White on the accent colour in both themes. The minimum width of 20 with a radius of 10 keeps
    // a single digit in a rounded badge, and more digits widen it.
    _badge->setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background-color: %1; "
                                         "border-radius: 10px; padding: 1px 6px; }")
                              .arg(ReportUi::css(accent)));
    // Hidden until setCount() brings a number above zero.
    _badge->setVisible(false);
    row->addWidget(_badge);
    // Pushes the arrow to the right edge, away from the title and badge.
    row->addStretch(1);
    _arrow = new Arrow(inside);
    row->addWidget(_arrow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The tap target carries the header's name: a click sent to it is the user's tap.
    auto* tap = new CustomInkWellWidget(inside, std::move(onTap), 8, std::nullopt, this);
    tap->setObjectName(namePrefix + QStringLiteral("FilterHeader"));
    column->addWidget(tap);
}

ReportFilterHeader::~ReportFilterHeader() = default;

void ReportFilterHeader::setOpen(bool open) {
    _arrow->setOpen(open);
}

// A count of zero or less hides the badge, so an unfiltered list shows no "0". The layout then
// closes the gap it leaves.
void ReportFilterHeader::setCount(int count) {
    _badge->setText(QString::number(count));
    _badge->setVisible(count > 0);
}
