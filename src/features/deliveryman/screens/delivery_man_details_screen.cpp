/*
 * Builds the page of a single courier from the record handed in and keeps its reviews and
 * suspension button in step with the controller. The constructor creates the header, figures and
 * reviews, lets arrange() place them in the grid, subscribes to the controller's change signal and
 * then starts the review request. Each change runs refresh(), which picks the review page and
 * dresses the button. The record itself is not reloaded, so name, rating and figures stay as they
 * were when the page opened. A press on the button goes through a dialog to the controller, and
 * the new state comes back by the same signal.
 */
#include "features/deliveryman/screens/delivery_man_details_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/form_section_widget.h"
#include "common/widgets/theme_role_colors.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/helpers/delivery_man_image.h"
#include "features/deliveryman/widgets/amount_card_widget.h"
#include "features/deliveryman/widgets/delivery_man_photo_widget.h"
#include "features/restaurant/widgets/review_widget.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The figures' own colours, under white type in both themes.
const QColor deliveredOrdersColor(0x1E, 0x88, 0xE5);
const QColor cashInHandColor(0x00, 0x89, 0x7B);

QString detailsText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// Plain text matters here: names come from records, and markup in them would otherwise be rendered
// as rich text. The role goes into a dynamic property and the name into objectName.
QLabel* detailsLabel(const QString& text, const QFont& font, const char* role, const char* name,
                     QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Adding the child to the holder's layout also makes the holder its parent, so callers may pass a
// widget that has no parent yet.
QWidget* detailsCentred(QWidget* child, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 20, 0, 20);
    column->addWidget(child, 0, Qt::AlignCenter);
    return holder;
}

}  // namespace

DeliveryManDetailsScreen::DeliveryManDetailsScreen(DeliveryManScreenDeps deps,
                                                   DeliveryManModel deliveryMan, QWidget* parent)
    : QWidget(parent), _controller(*deps.controller), _man(std::move(deliveryMan)) {
    setObjectName(QStringLiteral("deliveryManDetailsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // Must exist before buildHeader() and refresh(), which both ask it for role colours.
    _colors = std::make_unique<ThemeRoleColors>(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(detailsText("delivery_man_details"), true, {}, nullptr, this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("deliveryManDetailsBody"));
    // Lets the body follow the viewport's width, so the two-column grid can spread and, with the
    // horizontal bar off, the content has to fit.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    _grid = new QGridLayout(body);
    _grid->setContentsMargins(16, 16, 16, 16);
    _grid->setHorizontalSpacing(16);
    _grid->setVerticalSpacing(16);
    // The three builders only create the parts; none is in the grid until arrange() runs.
    _header = buildHeader(body);
    _figures = buildFigures(body);
    _reviews = buildReviews(body);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    // The button's bar sits under the scroll area, not inside it, so it stays in view however long
    // the reviews are.
    auto* bottom = new QWidget(this);
    bottom->setProperty("themeRole", QStringLiteral("card"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    auto* bottomRow = new QVBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 10, 16, 10);
    // Starts without a label; refresh() at the end of the constructor gives it text and colour.
    _button = new CustomButtonWidget(
        QString(), [this] { confirmSuspension(); }, bottom);
    _button->setObjectName(QStringLiteral("deliveryManSuspensionButton"));
    bottomRow->addWidget(_button);
    page->addWidget(bottom);

    // A courier without a status may work: only a false one shows as suspended.
    _controller.setSuspended(_man.status == false);
    // Gives the parts a first place in the grid from the width the widget has before it is shown;
    // resizeEvent() corrects it once the real width is known.
    arrange();
    // Connected before the request starts, so its answer cannot be missed. Passing this as context
    // ends the connection when the screen is destroyed.
    connect(&_controller, &Controller::changed, this, [this] { refresh(); });
    // Not awaited: the constructor goes on, and the reviews arrive later through the change
    // signal. A record without an id asks with 0.
    runDetached(_controller.getDeliveryManReviewList(_man.id.value_or(0)),
                QStringLiteral("avaliações do entregador"));
    refresh();
}

// Defined here because the unique_ptr needs the complete ThemeRoleColors type, which the header
// only declares.
DeliveryManDetailsScreen::~DeliveryManDetailsScreen() = default;

// The C locale keeps the decimal point whatever language the user runs: 4.26 gives "4.3" and 3
// gives "3.0".
QString DeliveryManDetailsScreen::ratingText(const std::optional<double>& avgRating) {
    return QLocale::c().toString(avgRating.value_or(0), 'f', 1);
}

QWidget* DeliveryManDetailsScreen::buildHeader(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("deliveryManHeader"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    // Read once, so the photo's ring, the dot and the word cannot disagree.
    const bool online = _man.isOnline();
    const char* stateRole = online ? "successText" : "error";
    row->addWidget(new DeliveryManPhotoWidget(DeliveryManImage::address(_man.image), 78,
                                              _colors->text(QLatin1String(stateRole)), card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    _name = detailsLabel(_man.fullName(), robotoBold(17), "bodyText", "deliveryManName", card);
    _name->setMinimumWidth(40);
    // With its size hint ignored, a long name cannot widen the card, and replacing the text with a
    // shortened one does not change the width and start another round of resizing. The minimum of
    // 40 keeps it from vanishing.
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _name->setToolTip(_man.fullName());
    _name->installEventFilter(this);
    texts->addWidget(_name);
    auto* state = new QHBoxLayout;
    state->setSpacing(6);
    state->addWidget(detailsLabel(QStringLiteral("●"), robotoRegular(10), stateRole,
                                  "deliveryManStateDot", card));
    state->addWidget(detailsLabel(detailsText(online ? "online" : "offline"), robotoMedium(13),
                                  stateRole, "deliveryManState", card));
    state->addStretch(1);
    texts->addLayout(state);
    auto* rating = new QHBoxLayout;
    rating->setSpacing(6);
    rating->addWidget(detailsLabel(MaterialIcons::star, AppFonts::iconFont(16), "primaryText",
                                   "deliveryManStar", card));
    rating->addWidget(detailsLabel(ratingText(_man.avgRating), robotoMedium(14), "bodyText",
                                   "deliveryManRating", card));
    rating->addWidget(detailsLabel(
        QString::number(_man.ratingCount.value_or(0)) + QLatin1Char(' ') + detailsText("ratings"),
        robotoRegular(12), "hint", "deliveryManRatingCount", card));
    rating->addStretch(1);
    texts->addLayout(rating);
    row->addLayout(texts, 1);
    return card;
}

// Missing counts and amounts show as zero. The equal stretch gives both cards the same share of
// the row.
QWidget* DeliveryManDetailsScreen::buildFigures(QWidget* parent) {
    auto* figures = new QWidget(parent);
    figures->setObjectName(QStringLiteral("deliveryManFigures"));
    auto* row = new QHBoxLayout(figures);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* delivered = new AmountCardWidget(detailsText("total_delivered_order"),
                                           QString::number(_man.ordersCount.value_or(0)),
                                           deliveredOrdersColor, figures);
    delivered->setObjectName(QStringLiteral("deliveredOrdersCard"));
    auto* cash = new AmountCardWidget(detailsText("cash_in_hand"),
                                      PriceConverter::convertPrice(_man.cashInHands.value_or(0)),
                                      cashInHandColor, figures);
    cash->setObjectName(QStringLiteral("cashInHandCard"));
    row->addWidget(delivered, 1);
    row->addWidget(cash, 1);
    return figures;
}

// The order of the pages is a contract with refresh(), which selects them by index: 0 is the
// spinner, 1 the "none found" text, 2 the list. Insert a page elsewhere than at the end and those
// numbers must change too.
QWidget* DeliveryManDetailsScreen::buildReviews(QWidget* parent) {
    _reviewStates = new QStackedWidget;
    auto* spinner = new CircularProgressWidget;
    spinner->setObjectName(QStringLiteral("deliveryManReviewsLoader"));
    _reviewStates->addWidget(detailsCentred(spinner, _reviewStates));
    auto* none = detailsLabel(detailsText("no_review_found"), robotoRegular(14), "hint",
                              "deliveryManNoReviews", _reviewStates);
    _reviewStates->addWidget(detailsCentred(none, _reviewStates));
    _reviewList = new ReviewListWidget(false, _reviewStates);
    _reviewStates->addWidget(_reviewList);
    auto* section =
        new FormSectionWidget(MaterialIcons::starBorder, detailsText("reviews"), _reviewStates,
                              std::nullopt, std::nullopt, nullptr, parent);
    section->setObjectName(QStringLiteral("deliveryManReviews"));
    return section;
}

// Places the parts in one or two columns, by the screen's own width. The limit is exclusive: 900
// still gives one column, 901 gives two.
void DeliveryManDetailsScreen::arrange() {
    const bool two = width() > twoColumnsAbove;
    // Most resizes do not cross the limit and stop here. _arranged lets the first call through,
    // when one column is wanted and _twoColumns is already false.
    if (_arranged && two == _twoColumns) return;
    _arranged = true;
    _twoColumns = two;
    // Takes the parts out of their cells without deleting them. On the first call they are not in
    // the grid yet and nothing happens.
    for (QWidget* w : {_header, _figures, _reviews}) _grid->removeWidget(w);
    // Stretch factors outlive the widgets. Without this reset, going from two columns to one would
    // leave column 1 empty but still claiming half the width.
    for (int i = 0; i < 3; ++i) {
        _grid->setRowStretch(i, 0);
        _grid->setColumnStretch(i, 0);
    }
    _grid->addWidget(_header, 0, 0, Qt::AlignTop);
    _grid->addWidget(_figures, 1, 0, Qt::AlignTop);
    if (two) {
        // Spans rows 0 to 2, beside the header, the figures and the row that takes up the rest.
        _grid->addWidget(_reviews, 0, 1, 3, 1, Qt::AlignTop);
        _grid->setColumnStretch(0, 1);
        _grid->setColumnStretch(1, 1);
    } else {
        _grid->addWidget(_reviews, 2, 0, Qt::AlignTop);
        _grid->setColumnStretch(0, 1);
    }
    // When the reviews are taller than the left column, row 2 absorbs the difference, so the
    // figures stay right under the header. Row 3 takes the height left over below everything.
    _grid->setRowStretch(2, two ? 1 : 0);
    _grid->setRowStretch(3, 1);
}

// Runs on any change the controller reports, whether it concerns the reviews or the suspension. No
// value means the reviews have not arrived; an empty list means there are none.
void DeliveryManDetailsScreen::refresh() {
    const std::optional<QList<ReviewModel>>& reviews = _controller.reviewList();
    if (!reviews) {
        _reviewStates->setCurrentIndex(0);
    } else if (reviews->isEmpty()) {
        _reviewStates->setCurrentIndex(1);
    } else {
        // Rows are rebuilt when the count differs or another page was showing. With 5 reviews on
        // screen and 5 in the controller, a change of suspension leaves the rows untouched.
        if (_reviewList->rows().rowCount() != reviews->size() || _reviewStates->currentIndex() != 2)
            _reviewList->setReviews(*reviews);
        _reviewStates->setCurrentIndex(2);
    }
    const bool suspended = _controller.isSuspended();
    // Starts from the button's current options so that only the colour changes. Colour and label
    // describe the action on offer, not the state: a suspended courier gets the success colour and
    // the offer to lift the suspension.
    CustomButtonWidget::Options options = _button->options();
    options.color =
        _colors->text(suspended ? QStringLiteral("successText") : QStringLiteral("error"));
    _button->setOptions(options);
    _button->setLabel(
        detailsText(suspended ? "un_suspend_this_delivery_man" : "suspend_this_delivery_man"));
}

void DeliveryManDetailsScreen::confirmSuspension() {
    ConfirmationDialogWidget::Options o;
    o.icon = QStringLiteral("assets/image/warning.png");
    o.description =
        detailsText(_controller.isSuspended() ? "are_you_sure_want_to_un_suspend_this_delivery_man"
                                              : "are_you_sure_want_to_suspend_this_delivery_man");
    // The callback holds the controller and the id instead of this, so answering the dialog does
    // not touch the screen, even if it has closed by then. The controller has to outlive the
    // dialog.
    DeliveryManController* controller = &_controller;
    const qint64 id = _man.id.value_or(0);
    o.onYes = [controller, id] {
        runDetached(controller->toggleSuspensionDeliveryMan(id),
                    QStringLiteral("suspensão do entregador"));
    };
    ConfirmationDialogWidget::open(std::move(o),
                                   QStringLiteral("confirmar suspensão do entregador"));
}

bool DeliveryManDetailsScreen::eventFilter(QObject* watched, QEvent* event) {
    // The name stays on one line, cut with an ellipsis at the width it is given.
    if (watched == _name && event->type() == QEvent::Resize) {
        // Shortens from the full name each time, not from the label's text, so letters cut at a
        // narrow width come back when it grows.
        const QString full = _man.fullName();
        _name->setText(_name->fontMetrics().elidedText(full, Qt::ElideRight, _name->width()));
    }
    // The resize is passed on, so the label still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void DeliveryManDetailsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}
