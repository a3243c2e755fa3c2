#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class ChatController;
class CircularProgressWidget;
class QHBoxLayout;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;

// The chat's input bar: the strip of picked images, the image button, the text field of at most
// 250 characters and the send control. The images, the send-ready flag and the loading flag are
// the controller's; the bar shows them at each refresh.
class ChatInputBarWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChatInputBarWidget)

public:
    ChatInputBarWidget(ChatController* chat, std::function<void()> onSend,
                       QWidget* parent = nullptr);
    ~ChatInputBarWidget() override;

    QPlainTextEdit* textField() const { return _field; }
    QToolButton* imageButton() const { return _imageButton; }
    QToolButton* sendButton() const { return _send; }
    QScrollArea* imageStrip() const { return _strip; }
    // The clear marks of the strip, in the images' order.
    QList<QToolButton*> imageClearButtons() const { return _clears; }
    bool showsSendSpinner() const;
    // The send icon in the primary colour: the send-ready flag is on.
    bool sendLooksReady() const { return _looksReady; }

    void refresh();

private:
    void textChanged();
    void refreshStrip();
    void refreshSend();

    ChatController* _chat;
    QScrollArea* _strip = nullptr;
    QWidget* _stripItems = nullptr;
    QHBoxLayout* _stripLayout = nullptr;
    QList<QToolButton*> _clears;
    QStringList _shownImages;
    QToolButton* _imageButton = nullptr;
    QPlainTextEdit* _field = nullptr;
    QToolButton* _send = nullptr;
    CircularProgressWidget* _spinner = nullptr;
    // The text as last accepted, and where its cursor stood.
    QString _keptText;
    int _keptCursor = 0;
    bool _looksReady = false;
    bool _iconDrawn = false;
};
