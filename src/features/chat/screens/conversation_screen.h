#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "features/chat/domain/models/conversation_model.h"

class ChatController;
class ConversationTileWidget;
class PaginatedListViewWidget;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class SearchFieldWidget;

// "/chat-list-screen": the restaurant's conversations with customers and delivery men, a search
// by name, further pages, and the way into each chat. It keeps no list of its own: it shows the
// controller's conversation page, or its search result while there is one.
class ConversationScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConversationScreen)

public:
    static constexpr int maxContentWidth = 1170;

    explicit ConversationScreen(ChatController* chat, QWidget* parent = nullptr);
    ~ConversationScreen() override;

    bool showsSpinner() const;
    bool showsEmptyText() const;
    bool showsSearchField() const;
    SearchFieldWidget* searchField() const { return _search; }
    QList<ConversationTileWidget*> tiles() const { return _tiles; }
    // Null in search mode: no further page is offered then.
    PaginatedListViewWidget* pager() const { return _pager; }
    QScrollArea* list() const { return _scroll; }

    // The pull-down of the list (F5): page 1 again, while the list has conversations.
    void refreshList();

private:
    void rebuild();
    void tapIcon();
    void submitSearch(const QString& text);
    void openChat(const Conversation& conversation);
    const std::optional<ConversationsModel>& shownPage() const;

    ChatController* _chat;
    QStackedWidget* _faces = nullptr;
    QWidget* _spinnerFace = nullptr;
    QWidget* _emptyFace = nullptr;
    QScrollArea* _scroll = nullptr;
    QLineEdit* _searchText = nullptr;
    SearchFieldWidget* _search = nullptr;
    PaginatedListViewWidget* _pager = nullptr;
    QList<ConversationTileWidget*> _tiles;
};
