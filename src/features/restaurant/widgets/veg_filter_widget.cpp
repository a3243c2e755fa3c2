/*
 * Builds a row of buttons, one for each entry of RestaurantController::productTypeList(), and
 * hands the key of a clicked one to the caller's callback. Everything is made in the constructor,
 * including which segment is marked as selected, so a click changes nothing in the strip itself.
 * When the configuration does not offer the filter, the widget stays empty and takes no height.
 */
#include "features/restaurant/widgets/veg_filter_widget.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "features/restaurant/controllers/restaurant_controller.h"
#include "interface/server_config.h"
#include "theme/app_theme.h"
#include "util/messages.h"

VegFilterWidget::VegFilterWidget(const QString& type,
                                 std::function<void(const QString&)> onSelected, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("vegFilter"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The layout is in place before this return, so the owner still gets a valid widget, only one
    // without children and 0 pixels high.
    if (!isOffered()) {
        setFixedHeight(0);
        return;
    }
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("vegFilterStrip"));
    strip->setProperty("themeRole", QStringLiteral("vegFilterStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setFixedHeight(stripHeight);
    auto* row = new QHBoxLayout(strip);
    // One pixel is left free on each side, which is why the segments are stripHeight - 2, that is
    // 28 pixels high.
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    const QStringList& types = RestaurantController::productTypeList();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (qsizetype i = 0; i < types.size(); ++i) {
        const QString key = types[i];
        auto* segment = new QPushButton(Messages::text(key), strip);
        segment->setObjectName(QStringLiteral("vegSegment_") + key);
        segment->setProperty("themeRole", QStringLiteral("vegSegment"));
        // A type that matches no key leaves every segment unselected.
        segment->setProperty("selected", key == type);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setFont(robotoMedium(12));
        segment->setFlat(true);
        segment->setFixedHeight(stripHeight - 2);
        // The outer ends follow the strip's rounded corners, mirrored for a right-to-left text.
        const bool first = i == 0;
        const bool last = i + 1 == types.size();
        // A horizontal layout puts its first item at the right in a right-to-left direction. With
        // three types, i = 0 then gets radius 0 on the left and 4 on the right, and i = 2 the
        // reverse.
        const bool leftEnd = rtl ? last : first;
        const bool rightEnd = rtl ? first : last;
        segment->setStyleSheet(QStringLiteral("border-top-left-radius: %1px; "
                                              "border-bottom-left-radius: %1px; "
                                              "border-top-right-radius: %2px; "
                                              "border-bottom-right-radius: %2px;")
                                   .arg(leftEnd ? 4 : 0)
                                   .arg(rightEnd ? 4 : 0));
        // The key and the callback are captured by value, because the loop's variables and the
        // constructor's arguments are gone by the time of a click.
        connect(segment, &QPushButton::clicked, this, [onSelected, key] {
            if (onSelected) onSelected(key);
        });
        row->addWidget(segment, 1);
    }
    outer->addWidget(strip);
}

VegFilterWidget::~VegFilterWidget() = default;

bool VegFilterWidget::isOffered() {
    const ConfigModel* config = ServerConfig::current();
    // A missing configuration and an unset toggle both count as not offered.
    return config && config->toggleVegNonVeg.value_or(false);
}
