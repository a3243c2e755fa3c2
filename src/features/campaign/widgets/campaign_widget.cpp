/*
 * Builds one campaign card from the model it is given: the picture on top, the texts below it, and
 * a bottom row with the chip and the first day. The contents are set once in the constructor, so a
 * changed campaign needs a new card. The card carries out nothing itself; it emits chipTapped for
 * the chip and tapped for a left click on the rest, and the owner decides what follows.
 */
#include "features/campaign/widgets/campaign_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "common/widgets/themed_label.h"
#include "features/campaign/helpers/campaign_standing.h"
#include "helper/text/date_converter_helper.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"

CampaignWidget::CampaignWidget(CampaignModel campaign, const QString& imageBase, QWidget* parent)
    : QWidget(parent), _campaign(std::move(campaign)) {
    setProperty("themeRole", QStringLiteral("entityCard"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    // No side or top margin, so the picture reaches the card's edges; the texts bring their own 12
    // pixels at each side.
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(6);
    // The address is the base, a slash and the image name: "base" and "a.png" give "base/a.png".
    // Without an image name it ends at the slash.
    auto* picture = new CustomImageWidget(
        imageBase + QLatin1Char('/') + _campaign.image.value_or(QString()), std::nullopt, 140,
        BoxFit::cover, CustomImageWidget::defaultPlaceholder, this);
    picture->setObjectName(QStringLiteral("campaignImage"));
    column->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(12, 0, 12, 0);
    texts->setSpacing(4);
    QLabel* title = themedLabel(_campaign.title.value_or(QString()),
                                {"bodyText", 16, QFont::Bold, TextWrap::none}, this,
                                QStringLiteral("campaignTitle"));
    texts->addWidget(title);
    // The substitute text stands in for an absent description only; one that is present but empty
    // stays empty.
    QLabel* description = themedLabel(
        _campaign.description.value_or(Messages::text(QStringLiteral("no_description_found"))),
        {"hint", 13, QFont::Normal, TextWrap::words}, this, QStringLiteral("campaignDescription"));
    // Room for two lines and 2 pixels more: a line spacing of 17 gives a limit of 36. Longer text
    // is cut there, which keeps one long description from stretching its card.
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(description);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    // One standing supplies the chip's text, look and cursor, so the three agree with each other.
    const CampaignStanding standing = campaignStanding(_campaign);
    _chip = new QPushButton(Messages::text(standing.labelKey), this);
    _chip->setObjectName(QStringLiteral("campaignChip"));
    _chip->setProperty("themeRole", QStringLiteral("campaignChip"));
    _chip->setProperty("standing", standing.look);
    // The arrow has to be set outright, since the chip would otherwise inherit the card's pointing
    // hand and look clickable.
    _chip->setCursor(standing.action == CampaignStanding::Action::none ? Qt::ArrowCursor
                                                                       : Qt::PointingHandCursor);
    // The signal goes out for a chip without an action too, so the receiver has to check the
    // standing.
    connect(_chip, &QPushButton::clicked, this, &CampaignWidget::chipTapped);
    bottom->addWidget(_chip);
    bottom->addStretch(1);
    QLabel* calendar = themedLabel(MaterialIcons::calendarToday,
                                   {"hint", 16, QFont::Normal, TextWrap::none}, this);
    calendar->setFont(AppFonts::iconFont(16));
    bottom->addWidget(calendar);
    bottom->addWidget(themedLabel(
        DateConverter::convertDateToDate(_campaign.availableDateStarts.value_or(QString())),
        {"hint", 13, QFont::Normal, TextWrap::none}, this, QStringLiteral("campaignStarts")));
    texts->addLayout(bottom);
    column->addLayout(texts);
}

CampaignWidget::~CampaignWidget() = default;

// A left click on the chip is taken by the button and does not arrive here, so it does not open
// the details as well. The rectangle is checked because the release still comes to the card when
// the mouse was dragged off it, which drops the tap.
void CampaignWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}
