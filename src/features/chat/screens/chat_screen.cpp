/*
 * Shows one conversation and sends messages to it. The constructor builds the widgets, hooks
 * rebuild() to the chat controller and asks for page 1; from then on rebuild() derives title,
 * photo, visible face, bubbles and input bar from the controller's current message page.
 * _shownMessages and _shownSides record what is drawn, so that older pages can be added without
 * redrawing the rest. _fromBottom ties scrolling to growth of the content, and reaching the top
 * asks the pager for older messages. A successful send clears the text and reloads page 1 after a
 * delay.
 */
#include "features/chat/screens/chat_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/paginated_list_view_widget.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/helpers/conversation_rules.h"
#include "features/chat/widgets/chat_input_bar_widget.h"
#include "features/chat/widgets/message_bubble_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/responsive_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

constexpr int chatBarPhotoSize = 40;

QLabel* chatCentredText(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoRegular(16));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

ChatScreen::ChatScreen(ChatScreenDeps deps, ChatScreenInputs inputs, QWidget* parent)
    : QWidget(parent), _deps(deps), _inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("chatScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // Both parts must be built before the first rebuild(), which uses the title, the photo holder,
    // the faces and the input bar without null checks.
    page->addWidget(buildAppBar());
    page->addWidget(buildBody(), 1);
    // Hooked up before the first request goes out, so that a change made while the request starts
    // also leads to a redraw.
    if (_deps.chat) new ControllerFollower(this, {_deps.chat}, [this] { rebuild(); });
    // The first page is asked for also without a signed-in user, who then sees only the text.
    if (_deps.chat)
        runDetached(_deps.chat->getMessages(1, _inputs.body, _inputs.participant,
                                            _inputs.conversationId, true),
                    QStringLiteral("mensagens"));
    // Draws the present state at once: the sign-in text, the spinner, or a page the controller
    // already holds.
    rebuild();
}

ChatScreen::~ChatScreen() = default;

QWidget* ChatScreen::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("chatAppBar"));
    bar->setProperty("themeRole", QStringLiteral("primarySurface"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setFixedHeight(64);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("chatBackButton"));
    back->setProperty("themeRole", QStringLiteral("onPrimaryIcon"));
    back->setText(MaterialIcons::arrowBack);
    back->setFont(AppFonts::iconFont(24));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, [] { Navigation::back(); });
    row->addWidget(back);
    _title = new QLabel(bar);
    _title->setObjectName(QStringLiteral("chatTitle"));
    _title->setProperty("themeRole", QStringLiteral("onPrimaryText"));
    _title->setFont(robotoMedium(17));
    row->addWidget(_title, 1);
    // The holder's fixed size keeps the bar's layout steady while rebuildAppBar() deletes the
    // photo and puts another in its place.
    _photoHolder = new QWidget(bar);
    _photoHolder->setFixedSize(chatBarPhotoSize, chatBarPhotoSize);
    // A layout constructed with a widget installs itself on it, which is why the next line can
    // fetch it through layout().
    new QHBoxLayout(_photoHolder);
    _photoHolder->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_photoHolder);
    return bar;
}

QWidget* ChatScreen::buildBody() {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // One of four faces shows at a time: sign-in text, spinner, blank, messages. They are chosen
    // by pointer, so the order in which they are added matters only for the first one, which is
    // current until rebuild() picks.
    _faces = new QStackedWidget(body);
    _notSignedInFace =
        chatCentredText(Messages::text(QStringLiteral("not_login")), "chatNotSignedIn", _faces);
    _faces->addWidget(_notSignedInFace);
    _spinnerFace = new QWidget(_faces);
    auto* spinnerLayout = new QVBoxLayout(_spinnerFace);
    auto* spinner = new CircularProgressWidget(_spinnerFace);
    spinner->setObjectName(QStringLiteral("chatSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    _faces->addWidget(_spinnerFace);
    _blankFace = new QWidget(_faces);
    _faces->addWidget(_blankFace);

    _scroll = new QScrollArea(_faces);
    _scroll->setObjectName(QStringLiteral("chatMessages"));
    // Lets the content fill the viewport when it is shorter; without that the stretch below would
    // have no room to push the bubbles down.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* items = new QWidget();
    _bubbleLayout = new QVBoxLayout(items);
    _bubbleLayout->setContentsMargins(0, 8, 0, 8);
    _bubbleLayout->setSpacing(2);
    // Few messages sit low, next to the input bar.
    _bubbleLayout->addStretch(1);
    // The page loader uses a guarded pointer, which turns null once the controller is destroyed,
    // and its own copy of the inputs, so it reads no members of the screen.
    QPointer<ChatController> chat(_deps.chat);
    const ChatScreenInputs inputs = _inputs;
    // Older pages come at the top, the oldest end: the pager follows no scroll bar of its own
    // here, the screen asks it when the view reaches the top.
    _pager = new PaginatedListViewWidget(
        nullptr,
        [chat, inputs](int page) -> QCoro::Task<> {
            if (chat)
                co_await chat->getMessages(page, inputs.body, inputs.participant,
                                           inputs.conversationId);
        },
        std::nullopt, std::nullopt, items);
    _scroll->setWidget(_pager);
    QScrollBar* bar = _scroll->verticalScrollBar();
    // When the content grows, the view is put back at the same distance from the bottom. At the
    // top of a range of 500, _fromBottom is 500; if an older page raises the maximum to 800, the
    // value becomes 300 and the same messages stay in view. With _fromBottom at 0 the view sticks
    // to the newest message.
    connect(bar, &QScrollBar::rangeChanged, this,
            [this, bar](int, int maximum) { bar->setValue(maximum - _fromBottom); });
    connect(bar, &QScrollBar::valueChanged, this, &ChatScreen::scrolled);
    _faces->addWidget(_scroll);
    column->addWidget(_faces, 1);

    _inputBar = new ChatInputBarWidget(
        _deps.chat, [this] { send(); }, body);
    column->addWidget(_inputBar);
    return body;
}

QString ChatScreen::titleText() const {
    return _title->text();
}

bool ChatScreen::showsNotSignedIn() const {
    return _faces->currentWidget() == _notSignedInFace;
}

bool ChatScreen::showsSpinner() const {
    return _faces->currentWidget() == _spinnerFace;
}

bool ChatScreen::showsInputBar() const {
    // isHidden() looks at the bar's own flag; isVisible() would also be false while the screen
    // itself is not shown.
    return !_inputBar->isHidden();
}

// The app bar is redrawn first, so title and photo are kept up to date also when the signed-out
// branch returns early.
void ChatScreen::rebuild() {
    rebuildAppBar();
    if (!_deps.signedIn) {
        _faces->setCurrentWidget(_notSignedInFace);
        _inputBar->hide();
        return;
    }
    rebuildMessages();
    // Stands in for the page when there is no controller. It has to live as long as the reference
    // below, which may be bound to it.
    const std::optional<MessageModel> none;
    const std::optional<MessageModel>& page = _deps.chat ? _deps.chat->messageModel() : none;
    // Without a page the bar is hidden. With a page, a true status shows it, and so does a missing
    // or empty message list, which lets a new chat get its first message. A false or missing
    // status on a conversation that has messages hides it.
    const bool barShows =
        page && (page->status.value_or(false) || !page->messages || page->messages->isEmpty());
    _inputBar->setVisible(barShows);
    _inputBar->refresh();
}

void ChatScreen::rebuildAppBar() {
    const std::optional<MessageModel> none;
    const std::optional<MessageModel>& page = _deps.chat ? _deps.chat->messageModel() : none;
    std::optional<User> receiver;
    if (page && page->conversation) receiver = page->conversation->receiver;
    // Three cases: a page with a receiver gives the full name, a page without one gives a blank
    // title, and no page yet gives the placeholder text.
    _title->setText(page ? (receiver ? receiver->fullName() : QString())
                         : Messages::text(QStringLiteral("receiver_name")));
    std::optional<QString> base;
    // Either the config or its addresses can be missing; the base then stays empty and the address
    // starts with "/".
    if (const ConfigModel* config = ServerConfig::current(); config && config->baseUrls)
        base = _inputs.body.customerId ? config->baseUrls->customerImageUrl
                                       : config->baseUrls->deliveryManImageUrl;
    const QString address =
        ConversationRules::imageAddress(base, receiver ? receiver->image : std::nullopt);
    // rebuild() runs often, and an unchanged address keeps the existing photo widget instead of
    // making a new one.
    if (_photo && _photo->image() == address) return;
    // Deleting a null pointer does nothing, so the first photo needs no special case. Deleting a
    // widget also takes it out of its layout.
    delete _photo;
    _photo = new CustomImageWidget(address, chatBarPhotoSize, chatBarPhotoSize, BoxFit::cover,
                                   CustomImageWidget::defaultPlaceholder, _photoHolder);
    _photo->setObjectName(QStringLiteral("chatReceiverPhoto"));
    _photo->setCircular(true);
    _photoHolder->layout()->addWidget(_photo);
}

void ChatScreen::rebuildMessages() {
    const std::optional<MessageModel> none;
    const std::optional<MessageModel>& page = _deps.chat ? _deps.chat->messageModel() : none;
    // The bubbles and the record of them are left alone here, so if the same conversation comes
    // back after the spinner, they can be used again.
    if (!page) {
        _faces->setCurrentWidget(_spinnerFace);
        return;
    }
    const QList<Message> messages = page->messages.value_or(QList<Message>());
    // An empty list does not return early: the steps below still have to remove bubbles left from
    // an earlier list.
    if (messages.isEmpty()) {
        _faces->setCurrentWidget(_blankFace);
    } else {
        _faces->setCurrentWidget(_scroll);
    }
    // Older pages only add at the top; anything else (page 1 again, a send, another chat) draws
    // the conversation anew, from its newest message.
    const bool olderOnly =
        _shownSides == page->conversation && messages.size() >= _shownMessages.size() &&
        std::equal(_shownMessages.begin(), _shownMessages.end(), messages.begin());
    // With 10 messages shown and 20 received whose first 10 are equal, the bubbles stay and
    // indexes 10 to 19 are added. A new message at index 0 shifts the rest, the comparison fails
    // and all are redrawn. The size test has to precede std::equal, which reads as many received
    // messages as are shown and would otherwise run past a shorter list.
    if (!olderOnly) {
        for (MessageBubbleWidget* bubble : _bubbles) delete bubble;
        _bubbles.clear();
        _shownMessages.clear();
        // Sends the view to the newest message at the next range change.
        _fromBottom = 0;
    }
    // Must run before _shownMessages is replaced, because its old size is the index of the first
    // message without a bubble. It is 0 after a full reset.
    addBubbles(messages, _shownMessages.size(), *page);
    _shownMessages = messages;
    _shownSides = page->conversation;
    _pager->rebuild(page->totalSize, page->offset
                                         ? std::optional<int>(static_cast<int>(*page->offset))
                                         : std::nullopt);
}

void ChatScreen::addBubbles(const QList<Message>& messages, qsizetype from,
                            const MessageModel& page) {
    std::optional<User> otherParty;
    std::optional<User> restaurant;
    // The page's receiver is passed to the bubbles as the other party and its sender as the
    // restaurant; without a conversation both stay empty.
    if (page.conversation) {
        otherParty = page.conversation->receiver;
        restaurant = page.conversation->sender;
    }
    const UserType kind = _inputs.body.customerId ? UserType::customer : UserType::deliveryMan;
    QWidget* items = _bubbleLayout->parentWidget();
    // Each older message stands above the ones before it; index 0 is the stretch.
    for (qsizetype i = from; i < messages.size(); ++i) {
        auto* bubble = new MessageBubbleWidget(messages[i], otherParty, restaurant, kind, items);
        // For messages m0, m1, m2, newest first, inserting at 1 leaves the layout as stretch, m2,
        // m1, m0. Prepending gives _bubbles the same order from top to bottom, and both must
        // change together.
        _bubbleLayout->insertWidget(1, bubble);
        _bubbles.prepend(bubble);
    }
}

// Also runs for moves made by the range handler. The test for a maximum above 0 keeps a
// conversation that fits the view, where the top and the bottom are the same place, from asking
// for older pages.
void ChatScreen::scrolled(int value) {
    QScrollBar* bar = _scroll->verticalScrollBar();
    // At 420 of a maximum of 500 this stores 80, which the range handler uses when the content
    // next changes height.
    _fromBottom = bar->maximum() - value;
    // A narrow window asks for the next page at the top, the oldest end; a wide one offers the
    // pager's button.
    if (value == bar->minimum() && bar->maximum() > 0 &&
        !ResponsiveHelper::isDesktop(window()->width()))
        runDetached(_pager->paginate(), QStringLiteral("mensagens anteriores"));
}

void ChatScreen::send() {
    if (!_deps.chat) return;
    // The controller decides whether there is something to send; the text field is not examined
    // here.
    if (!_deps.chat->isSendButtonActive()) {
        showCustomSnackBar(Messages::text(QStringLiteral("write_somethings")));
        return;
    }
    runDetached(sendNow(), QStringLiteral("envio de mensagem"));
}

QCoro::Task<> ChatScreen::sendNow() {
    // The screen or the controller may be destroyed while the reply is awaited. Both guards are
    // taken before the wait and tested after it, before any member is touched.
    QPointer<ChatScreen> self(this);
    QPointer<ChatController> chat(_deps.chat);
    const Response response = co_await chat->sendMessage(
        _inputs.conversationId, _inputBar->textField()->toPlainText(), _inputs.body);
    if (!self || !chat) co_return;
    // A refused send loses nothing: the text stays for another try.
    if (!response.isOkOrCreated()) co_return;
    _inputBar->textField()->clear();
    // Passing the screen as context drops the timer's call if the screen is destroyed before the
    // delay ends.
    QTimer::singleShot(_deps.reloadAfterSendMs, this, [this] {
        if (_deps.chat)
            runDetached(_deps.chat->getMessages(1, _inputs.body, _inputs.participant,
                                                _inputs.conversationId),
                        QStringLiteral("mensagens"));
    });
}
