#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

class QNetworkReply;

// The body of one answer as it arrives, within the answer limit. The body is taken off the reply
// as it arrives, and the reply holds little unread: the limit then stops the download as the
// bytes pass it, whether the length was declared or the answer comes in chunks, and the memory
// stays within the limit.
class AnswerBody final {
public:
    explicit AnswerBody(qint64 limit) : _limit(limit) {}

    // Follows the reply's body from now on; the reply is aborted once the body passes the limit.
    static std::shared_ptr<AnswerBody> follow(QNetworkReply* reply, qint64 limit);

    // The length the answer declares: past the limit it is refused before its body comes.
    void declare(qint64 length);
    // Takes what the reply holds; false once the answer has passed the limit. Past it nothing
    // more is read: the bytes stay in the reply, whose connection then stops reading, and the
    // reply is aborted.
    bool take(QNetworkReply& reply);
    // An answer whose end is missing: shorter than its declared length (the toolkit drops the
    // length of an answer it decompresses), or sent in chunks and ending in the middle of its
    // document. The toolkit now and then reports such an answer as complete when the server
    // closes the connection in its middle.
    bool isCutOff(const QNetworkReply& reply) const;
    QByteArray takeBytes() { return std::move(_bytes); }

private:
    qint64 _limit;
    QByteArray _bytes;
    std::optional<qint64> _declared;
    qint64 _received = 0;
    bool _tooLarge = false;
};
