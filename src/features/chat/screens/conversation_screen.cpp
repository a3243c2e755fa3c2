/*
 * Lists conversations, searches them by name and opens one as a chat. The controller holds both
 * the normal list and a search result; shownPage() picks between them and rebuild() draws the pick
 * as spinner, empty text or tiles. Typing a search, tapping the icon or pressing F5 just asks the
 * controller for something, and the screen changes when rebuild() runs again. Opening a tile goes
 * to the chat route, and page 1 is loaded again once that chat returns.
 */
#include "features/chat/screens/conversation_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/paginated_list_view_widget.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/helpers/conversation_rules.h"
#include "features/chat/widgets/conversation_tile_widget.h"
#include "features/chat/widgets/search_field_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// A free coroutine with by-value parameters: route and guarded pointer live in its own frame, so
// the wait for the chat to close does not depend on the screen still existing.
QCoro::Task<> chatThenReload(QString route, QPointer<ChatController> chat) {
    co_await Navigation::toNamedForResult(std::move(route));
    // Back from a chat: its messages may have changed the list; this also ends a search.
    if (chat) co_await chat->getConversationList(1);
}

}  // namespace

ConversationScreen::ConversationScreen(ChatController* chat, QWidget* parent)
    : QWidget(parent), _chat(chat) {
    setObjectName(QStringLiteral("conversationScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("conversation_list")),
                                           true, {}, nullptr, this));

    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _searchText = new QLineEdit();
    _searchText->setObjectName(QStringLiteral("conversationSearchText"));
    _search = new SearchFieldWidget(
        _searchText, Messages::text(QStringLiteral("search")), MaterialIcons::search,
        [this] { tapIcon(); }, [this](const QString& text) { submitSearch(text); }, false, this);
    // The row carries the margins around the field, so hiding the row removes its spacing too.
    // rebuild() reaches it as the field's parent widget, so the field has to remain its direct
    // child.
    auto* searchRow = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 12, 16, 4);
    searchLayout->addWidget(_search);
    _search->setParent(searchRow);
    column->addWidget(searchRow);

    _faces = new QStackedWidget(this);
    _spinnerFace = new QWidget(_faces);
    auto* spinnerLayout = new QVBoxLayout(_spinnerFace);
    auto* spinner = new CircularProgressWidget(_spinnerFace);
    spinner->setObjectName(QStringLiteral("conversationSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    _faces->addWidget(_spinnerFace);
    _emptyFace = new QWidget(_faces);
    auto* emptyLayout = new QVBoxLayout(_emptyFace);
    auto* empty = new QLabel(Messages::text(QStringLiteral("no_conversation_found")), _emptyFace);
    empty->setObjectName(QStringLiteral("conversationEmptyText"));
    empty->setProperty("themeRole", QStringLiteral("bodyText"));
    empty->setFont(robotoRegular(16));
    emptyLayout->addWidget(empty, 0, Qt::AlignCenter);
    _faces->addWidget(_emptyFace);
    _scroll = new QScrollArea(_faces);
    _scroll->setObjectName(QStringLiteral("conversationList"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _faces->addWidget(_scroll);
    column->addWidget(_faces, 1);

    auto* holder = new QWidget(this);
    // The search row and the faces were created as children of the screen; setting the layout
    // moves them under the holder, so the width limit applies to both. In a wider window the box
    // layout centres the holder.
    holder->setLayout(column);
    holder->setMaximumWidth(maxContentWidth);
    auto* centred = new QHBoxLayout();
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(holder);
    page->addLayout(centred, 1);

    // A desktop has no pull gesture: F5 reloads as the pull does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, &ConversationScreen::refreshList);

    // Comes after the widgets are built, since rebuild() uses them unchecked, and before the load
    // below, so changes the load makes are followed.
    if (_chat) new ControllerFollower(this, {_chat}, [this] { rebuild(); });
    rebuild();
    // Opening loads page 1, which also ends a search left from an earlier visit.
    if (_chat) runDetached(_chat->getConversationList(1), QStringLiteral("conversas"));
}

ConversationScreen::~ConversationScreen() = default;

bool ConversationScreen::showsSpinner() const {
    return _faces->currentWidget() == _spinnerFace;
}

bool ConversationScreen::showsEmptyText() const {
    return _faces->currentWidget() == _emptyFace;
}

bool ConversationScreen::showsSearchField() const {
    // Asks about the row, which is what rebuild() shows and hides, not about the field inside it.
    return !_search->parentWidget()->isHidden();
}

const std::optional<ConversationsModel>& ConversationScreen::shownPage() const {
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no controller.
    static const std::optional<ConversationsModel> none;
    if (!_chat) return none;
    // A search result wins over the normal list for as long as the controller holds one, even if
    // it is empty.
    return _chat->searchConversationModel() ? _chat->searchConversationModel()
                                            : _chat->conversationModel();
}

void ConversationScreen::refreshList() {
    const std::optional<ConversationsModel>& shown = shownPage();
    // F5 does nothing while the spinner or the empty text shows. With search results on view it
    // asks for page 1 of the normal list, not for the search again.
    if (!_chat || !shown || !shown->conversation || shown->conversation->isEmpty()) return;
    runDetached(_chat->getConversationList(1), QStringLiteral("conversas"));
}

void ConversationScreen::tapIcon() {
    // The test matches the one rebuild() uses to choose the icon: the close icon ends the search,
    // the search icon submits the text. Changing one means changing the other.
    if (_chat && _chat->searchConversationModel()) {
        _searchText->clear();
        _chat->removeSearchMode();
        return;
    }
    submitSearch(_searchText->text());
}

void ConversationScreen::submitSearch(const QString& text) {
    // " ana " is searched as "ana", and a text of blanks alone counts as empty and brings up the
    // message.
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        showCustomSnackBar(Messages::text(QStringLiteral("write_somethings")));
        return;
    }
    if (_chat) runDetached(_chat->searchConversation(name), QStringLiteral("busca de conversas"));
}

void ConversationScreen::openChat(const Conversation& conversation) {
    const OtherParty party = ConversationRules::otherParty(conversation);
    // A conversation whose other party has no user cannot be opened: chatBodyFor() would have no
    // id to put in the body.
    if (!party.user) {
        showCustomSnackBar(ConversationRules::deletedPartyText(party.kind));
        return;
    }
    const NotificationBodyModel body = ConversationRules::chatBodyFor(party);
    // No participant is passed, since the conversation exists and its id goes along in the route.
    runDetached(chatThenReload(RouteHelper::getChatRoute(body, std::nullopt, conversation.id),
                               QPointer<ChatController>(_chat)),
                QStringLiteral("conversa"));
}

void ConversationScreen::rebuild() {
    const std::optional<ConversationsModel>& shown = shownPage();
    const bool searching = _chat && _chat->searchConversationModel();
    _search->setIcon(searching ? MaterialIcons::close : MaterialIcons::search);
    // A page that lacks the list itself counts as still loading. An empty list is different: it
    // shows the empty text and keeps the search field, so a search without hits can be changed or
    // closed.
    const bool hasList = shown && shown->conversation;
    _search->parentWidget()->setVisible(hasList);
    if (!hasList) {
        _faces->setCurrentWidget(_spinnerFace);
        return;
    }
    if (shown->conversation->isEmpty()) {
        _faces->setCurrentWidget(_emptyFace);
        return;
    }
    // Read before the content is replaced, then set again at the end, so that a redraw does not
    // throw the user back to the top.
    const int scrolled = _scroll->verticalScrollBar()->value();
    // These pointers do not own the widgets. Setting a new widget on the scroll area below
    // destroys the old content, so they are dropped first.
    _tiles.clear();
    _pager = nullptr;
    auto* items = new QWidget();
    auto* itemLayout = new QVBoxLayout(items);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    itemLayout->setSpacing(1);
    for (const Conversation& conversation : *shown->conversation) {
        // The callback keeps its own copy of the conversation, because the controller may replace
        // its list while the tile still exists.
        auto* tile = new ConversationTileWidget(
            conversation, [this, conversation] { openChat(conversation); }, items);
        itemLayout->addWidget(tile);
        _tiles.append(tile);
    }
    // Search results get no pager, so the tiles go straight into the scroll area and the stretch
    // keeps a short result at the top.
    if (searching) {
        itemLayout->addStretch(1);
        _scroll->setWidget(items);
    } else {
        QPointer<ChatController> chat(_chat);
        // Unlike the chat screen, which passes no scroll bar, the list gives the pager its own
        // bar, as more conversations come at the bottom. The pager is made anew at each redraw, so
        // it gets the current total and offset here.
        _pager = new PaginatedListViewWidget(
            _scroll->verticalScrollBar(),
            [chat](int page) -> QCoro::Task<> {
                if (chat) co_await chat->getConversationList(page);
            },
            shown->totalSize,
            shown->offset ? std::optional<int>(static_cast<int>(*shown->offset)) : std::nullopt,
            items);
        _scroll->setWidget(_pager);
    }
    _faces->setCurrentWidget(_scroll);
    // The bar holds the value within its range, so a shorter list ends at its last position.
    _scroll->verticalScrollBar()->setValue(scrolled);
}
