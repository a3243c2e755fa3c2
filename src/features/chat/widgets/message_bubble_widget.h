#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "features/chat/domain/models/chat_user_type.h"
#include "features/chat/domain/models/message_model.h"

class QLabel;
class CustomImageWidget;

// One message of a chat: the other party's at the start side with its photo before the bubble,
// the restaurant's at the end side with its photo after it and the seen tick under it. Images
// open enlarged on a tap.
class MessageBubbleWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBubbleWidget)

public:
    // otherParty and restaurant: the two sides of the open conversation; kind: the other party's,
    // which chooses where its photo lies.
    MessageBubbleWidget(const Message& message, const std::optional<User>& otherParty,
                        const std::optional<User>& restaurant, UserType kind,
                        QWidget* parent = nullptr);
    ~MessageBubbleWidget() override;

    bool isOtherPartys() const { return _otherPartys; }
    // Null when no text bubble shows.
    QLabel* textBubble() const { return _text; }
    QList<CustomImageWidget*> images() const { return _images; }
    // Null for the other party's messages.
    QLabel* tick() const { return _tick; }
    QString nameText() const;
    QString timeText() const;

    // The address an image opens enlarged at.
    static QString chatImageAddress(const QString& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* imageGrid(const QStringList& files, bool fromEndCorner);

    bool _otherPartys = false;
    QLabel* _name = nullptr;
    QLabel* _text = nullptr;
    QLabel* _tick = nullptr;
    QLabel* _time = nullptr;
    QList<CustomImageWidget*> _images;
};
