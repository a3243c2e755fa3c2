/*
 * Builds the pieces that order cards and details sheets are put together from. The card functions
 * and headerLine() make widgets under the parent they are given and hand them back for the caller
 * to place, so Qt's parent chain owns them. A sheet takes two steps: setUpSheet() builds the
 * panel, scroll area, header and rows and returns pointers to them, and once the caller has filled
 * the header and rows, fitSheet() sizes the panel and the scroll area from that content.
 */
#include "features/reports/widgets/report_details_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "common/widgets/bottom_sheet_panel.h"
#include "features/reports/widgets/report_elided_label.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace ReportDetailsParts {

namespace {

// The link's blue, the same in both themes.
constexpr QRgb linkBlue = 0xFF1E88E5;

}  // namespace

// Installs the column on the card itself, so the card must not have a layout yet. Of the fixed 112
// pixels, the margins of 10 above and below leave 92 for the lines, less 6 between each two of
// them.
QVBoxLayout* setUpCard(QFrame* card, const QString& objectName) {
    card->setObjectName(objectName);
    card->setProperty("themeRole", QStringLiteral("reportTile"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setFixedHeight(cardHeight);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);
    return column;
}

QPushButton* detailsLink(std::function<void()> onDetails, QWidget* parent) {
    auto* link = new QPushButton(Messages::text(QStringLiteral("view_details")), parent);
    link->setObjectName(QStringLiteral("viewDetailsLink"));
    QFont font = robotoRegular(12);
    font.setUnderline(true);
    link->setFont(font);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; "
                                       "border: none; padding: 0; }")
                            .arg(ReportUi::css(QColor::fromRgba(linkBlue))));
    // The link is also the context of the connection, so the callback is kept as long as the link
    // exists. With an empty function a click does nothing.
    QObject::connect(link, &QPushButton::clicked, link, [onDetails = std::move(onDetails)] {
        if (onDetails) onDetails();
    });
    return link;
}

QWidget* cardTop(const QString& glyph, const QColor& colour, const QString& title,
                 std::function<void()> onDetails, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QLabel* icon = ReportUi::glyph(glyph, "reportCardIcon", 18, nullptr, holder);
    icon->setStyleSheet(QStringLiteral("color: %1;").arg(ReportUi::css(colour)));
    row->addWidget(icon);
    auto* name = new ReportElidedLabel(title, holder);
    name->setObjectName(QStringLiteral("reportCardTitle"));
    name->setFont(robotoBold(14));
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    // The title gets all the spare width, and its label ignores the width of its own text. A long
    // title is therefore cut, and the link keeps its place at the right.
    row->addWidget(name, 1);
    row->addWidget(detailsLink(std::move(onDetails), holder));
    return holder;
}

QWidget* cardAmount(const QString& caption, const QString& amount, const QColor& colour,
                    QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* top =
        ReportUi::label(caption, "reportCardAmountCaption", robotoRegular(11), "hint", holder);
    top->setAlignment(Qt::AlignRight);
    column->addWidget(top);
    QLabel* value = ReportUi::label(amount, "reportCardAmount", robotoBold(18), nullptr, holder);
    value->setAlignment(Qt::AlignRight);
    // The colour is the caller's and not a theme role's, so the label is made without a role and
    // coloured here.
    value->setStyleSheet(QStringLiteral("color: %1;").arg(ReportUi::css(colour)));
    column->addWidget(value);
    return holder;
}

// The view's name is the prefix of its parts' names: a view named "orderSheet" gets
// "orderSheetPanel", "orderSheetScroll" and "orderSheetHeader". The returned pointers are plain
// references into the view's widget tree and must not be used after the view is gone.
Sheet setUpSheet(QWidget* view, const QString& objectName) {
    view->setObjectName(objectName);
    BottomSheetLook look;
    look.margins = QMargins(0, 8, 0, 12);
    look.spacing = 0;
    const BottomSheetPanel base =
        setUpBottomSheet(view, objectName + QStringLiteral("Panel"), look);
    Sheet sheet;
    sheet.panel = base.panel;
    auto* scroll = new QScrollArea(base.panel);
    scroll->setObjectName(objectName + QStringLiteral("Scroll"));
    // The content follows the viewport's width instead of keeping its own, so long rows can wrap.
    // With the horizontal bar switched off below, there is no sideways scrolling to reach anything
    // wider.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setProperty("themeRole", QStringLiteral("reportSheetScroll"));
    sheet.scroll = scroll;
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(content);
    header->setObjectName(objectName + QStringLiteral("Header"));
    header->setProperty("themeRole", QStringLiteral("reportSheetHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    sheet.header = new QVBoxLayout(header);
    sheet.header->setContentsMargins(16, 12, 16, 14);
    sheet.header->setSpacing(6);
    QLabel* title = ReportUi::label(Messages::text(QStringLiteral("transaction_details")),
                                    "reportSheetTitle", robotoBold(16), "bodyText", header);
    title->setAlignment(Qt::AlignCenter);
    sheet.header->addWidget(title);
    column->addWidget(header);
    auto* rows = new QWidget(content);
    sheet.rows = new QVBoxLayout(rows);
    sheet.rows->setContentsMargins(16, 10, 16, 6);
    sheet.rows->setSpacing(2);
    column->addWidget(rows);
    // Takes any height left over, so header and rows stay together at the top instead of spreading
    // out.
    column->addStretch(1);
    // The scroll area takes ownership of the content. Qt wants the content's layout installed
    // before this call, or the content may not show.
    scroll->setWidget(content);
    base.column->addWidget(scroll, 1);
    return sheet;
}

QWidget* headerLine(const QString& caption, const QString& value, const QColor& valueColour,
                    const char* objectName, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QLatin1String(objectName));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // This stretch and the equal one after the value centre the pair in the line.
    row->addStretch(1);
    row->addWidget(
        ReportUi::label(caption, "reportSheetCaption", robotoRegular(13), "hint", holder));
    // An invalid colour means the value is ordinary text and takes the theme's "bodyText" role. A
    // valid one leaves the role out and is set by style sheet below.
    QLabel* shown = ReportUi::label(value, "reportSheetValue", robotoMedium(13),
                                    valueColour.isValid() ? nullptr : "bodyText", holder);
    if (valueColour.isValid())
        shown->setStyleSheet(QStringLiteral("color: %1;").arg(ReportUi::css(valueColour)));
    row->addWidget(shown);
    row->addStretch(1);
    return holder;
}

// Run this after the rows are filled, and again when the size changes: the cap follows the
// window's height and wrapped rows follow the width. In a window 1000 high the panel may take 800
// and the scroll area 768. Content wanting 500 then gets 502 and does not scroll, while content
// wanting 900 is held at 768 and scrolls. In a very low window the room stops at 0 and does not go
// negative.
void fitSheet(QWidget* view, const Sheet& sheet) {
    // The sheet's view is only as high as the sheet: the window is what it may take 80 % of.
    const int most = static_cast<int>(view->window()->height() * 0.8);
    sheet.panel->setMaximumHeight(most);
    // The grab bar and the panel's margins take the rest of it.
    const int room = std::max(0, most - 32);
    // Rows that wrap are as high as the sheet's width makes them.
    const QWidget* content = sheet.scroll->widget();
    const int wanted = content->hasHeightForWidth() ? content->heightForWidth(sheet.scroll->width())
                                                    : content->sizeHint().height();
    // A pixel or two over the hint: a viewport exactly as high still shows a scroll bar.
    sheet.scroll->setFixedHeight(std::min(wanted + 2, room));
}

}  // namespace ReportDetailsParts
