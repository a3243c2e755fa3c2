/*
 * Shows one campaign: a cover with a back button, a card with its texts, and a button to join or
 * leave. The constructor lays out the page and has buildCard fill the card; a click on the button
 * opens the confirmation, which calls the controller. The campaign is a copy that isn't refreshed,
 * so the button keeps the meaning it had on opening. After a successful change the controller
 * leaves this screen.
 */
#include "features/campaign/screens/campaign_details_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/themed_label.h"
#include "features/campaign/helpers/campaign_standing.h"
#include "features/campaign/screens/campaign_confirmation.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Lets callers pass a plain literal as the key, which is read as Latin-1.
QString campaignDetailsText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// A missing day goes to the converter as an empty string, and the " - " is written either way.
QString campaignDays(const CampaignModel& c) {
    return DateConverter::convertDateToDate(c.availableDateStarts.value_or(QString())) +
           QStringLiteral(" - ") +
           DateConverter::convertDateToDate(c.availableDateEnds.value_or(QString()));
}

// Treats the daily window as campaignDays treats the days, with the converter for times.
QString campaignHours(const CampaignModel& c) {
    return DateConverter::convertStringTimeToTime(c.startTime.value_or(QString())) +
           QStringLiteral(" - ") +
           DateConverter::convertStringTimeToTime(c.endTime.value_or(QString()));
}

// A caption and its value side by side.
QHBoxLayout* campaignDetailsLine(QWidget* card, const QString& caption, const QString& value,
                                 const QString& name) {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(themedLabel(caption, {"bodyText", 13, QFont::Medium, TextWrap::none}, card));
    line->addWidget(
        themedLabel(value, {"secondaryText", 13, QFont::Normal, TextWrap::none}, card, name));
    // Takes the spare width, so the value stays next to its caption instead of drifting to the
    // right.
    line->addStretch(1);
    return line;
}

}  // namespace

CampaignDetailsScreen::CampaignDetailsScreen(CampaignDetailsScreenDeps deps, CampaignModel campaign,
                                             QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _campaign(std::move(campaign)) {
    setObjectName(QStringLiteral("campaignDetailsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the width of the scroll area, so the description wraps to the
    // window.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setProperty("themeRole", QStringLiteral("scaffold"));
    content->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    // The image is a bare file name put after the base: "base" and "a.png" give "base/a.png".
    const QString address =
        _deps.imageBase + QLatin1Char('/') + _campaign.image.value_or(QString());
    auto* cover =
        new CustomImageWidget(address, std::nullopt, 200, BoxFit::cover,
                              QStringLiteral("assets/image/restaurant_cover.png"), content);
    cover->setObjectName(QStringLiteral("campaignCover"));
    // A layout on the cover itself places the back button over the picture, in its top left
    // corner.
    auto* coverLayout = new QVBoxLayout(cover);
    coverLayout->setContentsMargins(12, 12, 12, 12);
    QToolButton* back = glyphToolButton(MaterialIcons::arrowBack, "headerBackButton", 22, cover,
                                        QStringLiteral("backButton"));
    back->setFixedSize(40, 40);
    connect(back, &QToolButton::clicked, this, [] { Navigation::back(); });
    coverLayout->addWidget(back, 0, Qt::AlignLeft | Qt::AlignTop);
    coverLayout->addStretch(1);
    column->addWidget(cover);
    column->addWidget(buildCard(content));
    // Keeps the cover and card at the top when they are shorter than the window.
    column->addStretch(1);
    scroll->setWidget(content);
    // Only the content scrolls. The button's row is added to the page, not to the scroll area, so
    // it stays in view below.
    page->addWidget(scroll, 1);

    // Read once for the button's text, its "leave" property and the action behind it, so these
    // agree. The question comes from the same flag through campaignDetailsQuestionKey.
    const bool joined = _campaign.joined();
    _action = new QPushButton(campaignDetailsText(joined ? "leave_now" : "join_now"), this);
    _action->setObjectName(QStringLiteral("campaignAction"));
    _action->setProperty("themeRole", QStringLiteral("campaignAction"));
    _action->setProperty("leave", joined);
    _action->setMinimumHeight(48);
    _action->setCursor(Qt::PointingHandCursor);
    CampaignController* controller = _deps.controller;
    const qint64 id = _campaign.id.value_or(0);
    const QString question = campaignDetailsQuestionKey(_campaign);
    // Someone already taking part gets a leave, hence the negation: joined true passes join false.
    // The last argument says that the call comes from the details, so a success closes this screen
    // as well as the question. The values are captured by copy, as the click comes after the
    // constructor has ended.
    connect(_action, &QPushButton::clicked, this, [controller, id, question, joined] {
        runDetached(confirmCampaignChange(controller, id, question, !joined, true),
                    QStringLiteral("campanha"));
    });
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(_action);
    page->addLayout(bottom);
}

CampaignDetailsScreen::~CampaignDetailsScreen() = default;

// Returns a holder around the card, not the card. The card paints its own background, so the gap
// to the screen's edges has to come from the margins of a widget outside it.
QWidget* CampaignDetailsScreen::buildCard(QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    // The same picture as the cover, cropped to a 70 by 70 thumbnail with a different placeholder.
    auto* small = new CustomImageWidget(
        _deps.imageBase + QLatin1Char('/') + _campaign.image.value_or(QString()), 70, 70,
        BoxFit::cover, CustomImageWidget::defaultPlaceholder, card);
    row->addWidget(small, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(themedLabel(_campaign.title.value_or(QString()),
                                 {"bodyText", 17, QFont::Bold, TextWrap::none}, card,
                                 QStringLiteral("campaignDetailsTitle")));
    texts->addLayout(campaignDetailsLine(card, campaignDetailsText("date"), campaignDays(_campaign),
                                         QStringLiteral("campaignDetailsDays")));
    texts->addLayout(campaignDetailsLine(card, campaignDetailsText("daily_time"),
                                         campaignHours(_campaign),
                                         QStringLiteral("campaignDetailsHours")));
    // The fallback text stands in only for an absent description; an empty one is shown empty.
    texts->addWidget(
        themedLabel(_campaign.description.value_or(campaignDetailsText("no_description_found")),
                    {"bodyText", 14, QFont::Normal, TextWrap::words}, card,
                    QStringLiteral("campaignDetailsDescription")));
    row->addLayout(texts, 1);
    auto* holder = new QWidget(parent);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 16, 16, 0);
    // Adding the card to this layout makes the holder its parent, in place of the widget it was
    // created with.
    holderLayout->addWidget(card);
    return holder;
}
