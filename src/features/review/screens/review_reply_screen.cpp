/*
 * Shows one review with its product, customer and comment, and below them a reply part chosen by
 * two flags fixed at construction. With replies allowed, write mode gets an input and a button
 * that sends it, while view mode gets the existing reply in a box and a button that opens the
 * review again for editing. The reply goes out through the store settings controller, but the busy
 * state is read from the catalogue controller, whose changed signal swaps the button and the
 * spinner.
 */
#include "features/review/screens/review_reply_screen.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/rating_bar_widget.h"
#include "common/widgets/themed_label.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/review/helpers/review_reply_texts.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "util/messages.h"

namespace {

constexpr int replyImageSide = 60;
constexpr int replyStarSize = 20;
constexpr int replyInputLines = 4;

// Null without a server configuration object or while it holds no model; the picture's address is
// then built without a base.
const ConfigModel* replyConfig(const CustomerReviewScreenDeps& deps) {
    if (!deps.config || !deps.config->configModel()) return nullptr;
    return &*deps.config->configModel();
}

// The existing reply in its tinted box, cut after five lines.
QWidget* replyBox(const QString& reply, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reviewReplyBox"));
    box->setProperty("themeRole", QStringLiteral("tintedBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The margins take 10 pixels at the top and at the bottom, which leaves 100 of the 120 for the
    // text. Five lines with a spacing of 18 need 90 and fit; a larger font has to be checked
    // against this height.
    box->setFixedHeight(ReviewReplyScreen::replyBoxHeight);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    QLabel* text = themedLabel(reply, {"bodyText", 14, QFont::Normal, TextWrap::words}, box,
                               QStringLiteral("reviewReplyText"));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The limit is a whole number of lines, so that a long reply is cut between two lines and not
    // through the middle of one.
    text->setMaximumHeight(QFontMetrics(text->font()).lineSpacing() *
                           ReviewReplyScreen::replyBoxLines);
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

}  // namespace

// The review is moved into _review, so the body and the handlers must read the member; the
// argument holds nothing dependable afterwards. The flags are also set before buildBody() runs,
// which relies on them to choose the reply part.
ReviewReplyScreen::ReviewReplyScreen(CustomerReviewScreenDeps deps, bool isGiveReply,
                                     ReviewModel review, bool restaurantReviewReplyStatus,
                                     QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _isGiveReply(isGiveReply),
      _review(std::move(review)),
      _allowed(restaurantReviewReplyStatus) {
    setObjectName(QStringLiteral("reviewReplyScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(Messages::text(ReviewReplyTexts::titleKey(_isGiveReply, _allowed)),
                               true, {}, nullptr, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildBody());
    page->addWidget(scroll, 1);
    // The order matters: refreshBottomBar() uses _button and _spinner without checking them, and
    // buildBottomBar() is what creates them. The direct refresh sets the right one visible before
    // any signal arrives. When replies are not allowed there is no bar, both pointers stay null
    // and nothing is connected.
    if (_allowed) {
        page->addWidget(buildBottomBar());
        connect(_deps.catalogue, &Controller::changed, this, [this] { refreshBottomBar(); });
        refreshBottomBar();
    }
}

ReviewReplyScreen::~ReviewReplyScreen() = default;

QWidget* ReviewReplyScreen::buildBody() {
    // Made without a parent because the scroll area takes ownership of it in setWidget().
    auto* body = new QWidget;
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* product = new QWidget(body);
    auto* row = new QHBoxLayout(product);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* image = new CustomImageWidget(ReviewReplyTexts::foodImageUrl(_review, replyConfig(_deps)),
                                        replyImageSide, replyImageSide, BoxFit::cover,
                                        CustomImageWidget::defaultPlaceholder, product);
    image->setObjectName(QStringLiteral("reviewFoodImage"));
    row->addWidget(image);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    QLabel* food =
        themedLabel(_review.foodName.value_or(QString()), {"bodyText", 15, QFont::Medium}, product,
                    QStringLiteral("reviewFoodName"));
    // The width a long name asks for is ignored, so it cannot push the page wider than the view,
    // where no horizontal scroll bar would reach the rest.
    food->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(food);
    // A review without a rating is shown with a rating of 0.
    auto* stars = new RatingBarWidget(static_cast<double>(_review.rating.value_or(0)),
                                      replyStarSize, std::nullopt, product);
    stars->setObjectName(QStringLiteral("reviewRating"));
    texts->addWidget(stars, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    column->addWidget(product);
    column->addWidget(themedLabel(_review.customerName.value_or(QString()),
                                  {"bodyText", 14, QFont::Bold}, body,
                                  QStringLiteral("reviewCustomerName")));
    column->addWidget(themedLabel(_review.comment.value_or(QString()),
                                  {"secondaryText", 14, QFont::Normal, TextWrap::words}, body,
                                  QStringLiteral("reviewComment")));
    // This is the only place that creates _input, so a null _input means view mode or replies not
    // allowed, and send() depends on that.
    if (_allowed && _isGiveReply) {
        _input = new QPlainTextEdit(body);
        _input->setObjectName(QStringLiteral("reviewReplyInput"));
        _input->setProperty("themeRole", QStringLiteral("fieldInput"));
        _input->setPlaceholderText(Messages::text(QStringLiteral("write_your_reply_here")));
        // Filled from the existing reply, so after reopenForEditing() the user changes the old
        // text instead of starting from nothing.
        _input->setPlainText(_review.reply.value_or(QString()));
        const int line = QFontMetrics(_input->font()).lineSpacing();
        // With a line spacing of 18 this gives 4 * 18 + 24 = 96 pixels.
        _input->setFixedHeight(line * replyInputLines + 24);
        column->addWidget(_input);
    } else if (_allowed) {
        column->addWidget(replyBox(_review.reply.value_or(QString()), body));
    }
    column->addStretch(1);
    return body;
}

QWidget* ReviewReplyScreen::buildBottomBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("reviewReplyBottomBar"));
    bar->setProperty("themeRole", QStringLiteral("card"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    // The handler picks its action by the mode: write mode sends, view mode reopens. It may hold
    // the bare this, because the button belongs to the bar and the bar to this screen.
    _button = new CustomButtonWidget(
        Messages::text(ReviewReplyTexts::buttonKey(_isGiveReply)),
        [this] { _isGiveReply ? send() : reopenForEditing(); }, bar);
    _button->setObjectName(QStringLiteral("reviewReplyButton"));
    row->addWidget(_button);
    _spinner = new CircularProgressWidget(bar);
    _spinner->setObjectName(QStringLiteral("reviewReplySpinner"));
    row->addWidget(_spinner, 0, Qt::AlignCenter);
    return bar;
}

// Exactly one of the two is visible at a time. Hiding the button while the catalogue is loading
// also keeps a second tap from sending the reply again.
void ReviewReplyScreen::refreshBottomBar() {
    const bool busy = _deps.catalogue->isLoading();
    _button->setVisible(!busy);
    _spinner->setVisible(busy);
}

void ReviewReplyScreen::send() {
    // Does nothing, and shows no message, without an input or when the review has no id to send
    // the reply to.
    if (!_input || !_review.id) return;
    // The text goes out as typed, neither trimmed nor checked for being empty. The request is
    // detached, so this method returns before it is finished.
    runDetached(_deps.reviews->updateReply(*_review.id, _input->toPlainText()),
                QStringLiteral("resposta da avaliação"));
}

void ReviewReplyScreen::reopenForEditing() {
    // The mode of this screen does not change. The route gets true for write mode along with the
    // same review and permission, and the screen it opens builds its input from them.
    Navigation::offNamed(RouteHelper::getReviewReplyRoute(true, _allowed, _review));
}
