/*
 * Turns one conversation into a row of the list. The constructor does all the work: it finds the
 * other party first, then derives the photo, the name, the kind and the unread badge from it. The
 * labels are not filled again later, so a changed conversation needs a new tile. A left click and
 * the Return, Enter and Space keys end in the same callback, and the text getters read back what
 * the labels hold.
 */
#include "features/chat/widgets/conversation_tile_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "features/chat/helpers/conversation_rules.h"
#include "helper/text/date_converter_helper.h"
#include "interface/server_config.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

// Without a configuration or its base addresses the base stays empty, and a party without a user
// gives no file name; imageAddress gets both as they are. Every kind other than "customer" takes
// the delivery men's base.
QString tilePhotoOf(const OtherParty& party) {
    std::optional<QString> base;
    if (const ConfigModel* config = ServerConfig::current(); config && config->baseUrls) {
        base = party.kind == QLatin1String("customer") ? config->baseUrls->customerImageUrl
                                                       : config->baseUrls->deliveryManImageUrl;
    }
    return ConversationRules::imageAddress(base, party.user ? party.user->image : std::nullopt);
}

// A missing time or one that cannot be parsed leaves the label empty; the catch keeps a malformed
// date from ending the tile's construction.
QString tileLastTime(const Conversation& conversation) {
    if (!conversation.lastMessageTime) return {};
    try {
        return DateConverter::localDateToIsoStringAMPM(
            DateConverter::dateTimeStringToDate(*conversation.lastMessageTime));
    } catch (const DateFormatError&) {
        return {};
    }
}

}  // namespace

ConversationTileWidget::ConversationTileWidget(const Conversation& conversation,
                                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("conversationTile"));
    setProperty("themeRole", QStringLiteral("listRow"));
    setAttribute(Qt::WA_StyledBackground, true);
    setCursor(Qt::PointingHandCursor);
    // A plain QWidget takes no focus by default, and without focus keyPressEvent would not get the
    // keys.
    setFocusPolicy(Qt::StrongFocus);
    const OtherParty party = ConversationRules::otherParty(conversation);
    _photoAddress = tilePhotoOf(party);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto* photo = new CustomImageWidget(_photoAddress, 50, 50, BoxFit::cover,
                                        CustomImageWidget::defaultPlaceholder, this);
    photo->setObjectName(QStringLiteral("conversationPhoto"));
    photo->setCircular(true);
    row->addWidget(photo);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    // When the conversation carries no user for the other party, a text chosen by the party's kind
    // stands in for the name.
    _name = new QLabel(
        party.user ? party.user->fullName() : ConversationRules::deletedPartyText(party.kind),
        this);
    _name->setObjectName(QStringLiteral("conversationName"));
    _name->setProperty("themeRole", QStringLiteral("bodyText"));
    _name->setFont(robotoMedium(15));
    texts->addWidget(_name);
    _kind = new QLabel(Messages::text(party.kind), this);
    _kind->setObjectName(QStringLiteral("conversationKind"));
    _kind->setProperty("themeRole", QStringLiteral("secondaryText"));
    _kind->setFont(robotoRegular(12));
    texts->addWidget(_kind);
    row->addLayout(texts, 1);

    // The end side's corners: the count at the top, the time at the bottom.
    auto* corner = new QVBoxLayout();
    corner->setSpacing(4);
    // No value means no badge. The label is created all the same, so badgeText can rely on it.
    const std::optional<qint64> unread = ConversationRules::shownUnreadCount(conversation, party);
    _badge = new QLabel(unread ? QString::number(*unread) : QString(), this);
    _badge->setObjectName(QStringLiteral("conversationUnread"));
    _badge->setProperty("themeRole", QStringLiteral("chatUnreadBadge"));
    _badge->setFont(robotoMedium(11));
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setMinimumSize(20, 20);
    _badge->setVisible(unread.has_value());
    corner->addWidget(_badge, 0, Qt::AlignRight | Qt::AlignTop);
    // Holds the time at the bottom also when the hidden badge takes no room.
    corner->addStretch(1);
    _time = new QLabel(tileLastTime(conversation), this);
    _time->setObjectName(QStringLiteral("conversationTime"));
    _time->setProperty("themeRole", QStringLiteral("secondaryText"));
    _time->setFont(robotoRegular(11));
    corner->addWidget(_time, 0, Qt::AlignRight | Qt::AlignBottom);
    row->addLayout(corner);
}

ConversationTileWidget::~ConversationTileWidget() = default;

QString ConversationTileWidget::nameText() const {
    return _name->text();
}

QString ConversationTileWidget::kindText() const {
    return _kind->text();
}

QString ConversationTileWidget::timeText() const {
    return _time->text();
}

QString ConversationTileWidget::badgeText() const {
    // isHidden reports the badge's own state, so the count can be read before the tile is on
    // screen.
    return _badge->isHidden() ? QString() : _badge->text();
}

void ConversationTileWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press, even if the pointer has left it, so
    // the position is checked: dragging off the tile before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
    QWidget::mouseReleaseEvent(event);
}

void ConversationTileWidget::keyPressEvent(QKeyEvent* event) {
    // Key_Return is the main key and Key_Enter the one on the keypad.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space) &&
        _onTap) {
        _onTap();
        return;
    }
    // The base class ignores the key, which lets it travel on to the parent, for example to scroll
    // the list.
    QWidget::keyPressEvent(event);
}
