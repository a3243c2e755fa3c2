/*
 * Paints a title and, centred below it, a small picture with a count. Nothing is built from child
 * widgets: paintEvent() measures both fonts on each call and places the parts by hand, and
 * sizeHint() adds up the same heights. countText() serves both the painting and the accessible
 * name, so the two agree.
 */
#include "features/order/widgets/count_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"

namespace {

constexpr int countPictureSide = 18;

// Loaded and scaled on the first call and then shared by all count widgets. It stays inside a
// function because a QPixmap needs a running GUI application. A failed load is kept too, so the
// file is not tried again at every paint.
const QPixmap& countPicture() {
    static const QPixmap picture = [] {
        const QPixmap loaded(AppAssets::path(QStringLiteral("assets/image/order.png")));
        return loaded.isNull() ? loaded
                               : loaded.scaled(countPictureSide, countPictureSide,
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }();
    return picture;
}

}  // namespace

CountWidget::CountWidget(QString title, std::optional<qint64> count, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _count(count) {
    setObjectName(QStringLiteral("countWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Painted text is invisible to screen readers, so the name carries it: title "Today" with 12
    // gives "Today 12". It reads _title because `title` has been moved from.
    setAccessibleName(_title + QLatin1Char(' ') + countText());
}

CountWidget::~CountWidget() = default;

QString CountWidget::countText() const {
    // Only a missing count gives "-"; a count of zero is shown as "0".
    return _count ? QString::number(*_count) : QStringLiteral("-");
}

QSize CountWidget::sizeHint() const {
    // The fonts and the gap of 6 must match those in paintEvent(). The vertical policy is fixed,
    // so a smaller sum here would cut off the count.
    return {100,
            QFontMetrics(robotoRegular(13)).height() + 6 + QFontMetrics(robotoBold(20)).height()};
}

void CountWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The band behind is the accent colour; the texts take the card's.
    const QColor ink = palette().color(QPalette::AlternateBase);
    painter.setPen(ink);
    const QFont titleFont = robotoRegular(13);
    const QFontMetrics titleMetrics(titleFont);
    painter.setFont(titleFont);
    painter.drawText(QRect(0, 0, width(), titleMetrics.height()), Qt::AlignCenter,
                     titleMetrics.elidedText(_title, Qt::ElideRight, width()));

    const QFont countFont = robotoBold(20);
    const QFontMetrics countMetrics(countFont);
    const QString text = countText();
    const int gap = 6;
    const int textWidth = countMetrics.horizontalAdvance(text);
    const int rowWidth = countPictureSide + gap + textWidth;
    const int top = titleMetrics.height() + 6;
    // Picture, gap and number are centred as one group. With a width of 100 and a number 22 wide
    // the row takes 18 + 6 + 22 = 46, so the picture starts at 27 and the number at 51.
    int left = (width() - rowWidth) / 2;
    const QRect pictureArea(left, top + (countMetrics.height() - countPictureSide) / 2,
                            countPictureSide, countPictureSide);
    if (!countPicture().isNull()) {
        painter.drawPixmap(pictureArea, countPicture());
    } else {
        // The picture of the asset set; the receipt glyph while it is missing.
        painter.setFont(AppFonts::iconFont(countPictureSide));
        painter.drawText(pictureArea, Qt::AlignCenter, MaterialIcons::receipt);
    }
    left += countPictureSide + gap;
    painter.setFont(countFont);
    // The 2 extra pixels give the number a little room beyond its measured advance.
    painter.drawText(QRect(left, top, textWidth + 2, countMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}
