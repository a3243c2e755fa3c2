#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// What the program and its browser process (quellix_browser) say to each other over their local
// socket: one line per message, a word, a space and an address. The program sends "open" with
// the address to show and "close"; the browser sends "load" with the address of every page it
// starts to load, as the page reports it, and "refused" with an address it would not go to. An
// address holds no line break: a QUrl writes one percent-encoded.
namespace InAppBrowserChannel {

inline constexpr char openCommand[] = "open";
inline constexpr char closeCommand[] = "close";
inline constexpr char loadStartEvent[] = "load";
inline constexpr char refusedEvent[] = "refused";

// The program's own local server hands its name to the browser with this option.
inline const QString serverOption = QStringLiteral("server");
// The window the browser's window stays over (its native id, in decimal).
inline const QString transientForOption = QStringLiteral("transient-for");

struct Message {
    QByteArray word;
    QString address;
};

inline QByteArray line(const char* word, const QString& address = QString()) {
    QByteArray text(word);
    if (!address.isEmpty()) text += ' ' + address.toUtf8();
    text.replace('\n', QByteArray()).replace('\r', QByteArray());
    return text + '\n';
}

// Takes every whole line off the front of `buffer`; a partial line stays for the next read.
inline QList<Message> takeMessages(QByteArray& buffer) {
    QList<Message> messages;
    qsizetype end = 0;
    while ((end = buffer.indexOf('\n')) >= 0) {
        const QByteArray text = buffer.left(end);
        buffer.remove(0, end + 1);
        const qsizetype space = text.indexOf(' ');
        Message message;
        message.word = space < 0 ? text : text.left(space);
        if (space >= 0) message.address = QString::fromUtf8(text.mid(space + 1));
        messages.append(std::move(message));
    }
    return messages;
}

}  // namespace InAppBrowserChannel
