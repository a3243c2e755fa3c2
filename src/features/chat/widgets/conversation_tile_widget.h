#pragma once

#include <QWidget>

#include <functional>

#include "features/chat/domain/models/conversation_model.h"

class QLabel;

// One conversation of the list: the other party's photo, name and kind, the last message's time
// and the unread count while the other party wrote last. The whole tile is the tap target.
class ConversationTileWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConversationTileWidget)

public:
    ConversationTileWidget(const Conversation& conversation, std::function<void()> onTap,
                           QWidget* parent = nullptr);
    ~ConversationTileWidget() override;

    QString nameText() const;
    QString kindText() const;
    QString timeText() const;
    // Empty while no count shows.
    QString badgeText() const;
    QString photoAddress() const { return _photoAddress; }

protected:
    void mouseReleaseEvent(class QMouseEvent* event) override;
    void keyPressEvent(class QKeyEvent* event) override;

private:
    std::function<void()> _onTap;
    QString _photoAddress;
    QLabel* _name = nullptr;
    QLabel* _kind = nullptr;
    QLabel* _time = nullptr;
    QLabel* _badge = nullptr;
};
