#include "api/answer_body.h"

#include <QNetworkReply>

#include <string_view>

#include "util/json_reader.h"

namespace {

// What the reply may hold unread before its connection stops reading from the socket.
constexpr qint64 answerReadBufferBytes = 256 * 1024;

// From the event loop: the wait for the reply must not resume inside one of the reply's own
// signals.
void stopLater(QNetworkReply* reply) {
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

}  // namespace

std::shared_ptr<AnswerBody> AnswerBody::follow(QNetworkReply* reply, qint64 limit) {
    reply->setReadBufferSize(answerReadBufferBytes);
    // A request with a body starts from the event loop, and a buffer size set before it started
    // is lost: its answer would then be read whole, whatever the limit. Set again once it has
    // started, the size reaches it before any answer can.
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(answerReadBufferBytes); }, Qt::QueuedConnection);
    auto body = std::make_shared<AnswerBody>(limit);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, body] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid()) body->declare(declared.toLongLong());
        if (body->_tooLarge) stopLater(reply);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
        if (!body->take(*reply)) stopLater(reply);
    });
    return body;
}

void AnswerBody::declare(qint64 length) {
    _declared = length;
    if (length > _limit)
        _tooLarge = true;
    else if (length > _bytes.size())
        _bytes.reserve(length);
}

bool AnswerBody::take(QNetworkReply& reply) {
    if (_tooLarge) return false;
    const qint64 available = reply.bytesAvailable();
    if (available > _limit - _bytes.size()) {
        _tooLarge = true;
        _bytes = QByteArray();
        return false;
    }
    if (available > 0) {
        const qsizetype before = _bytes.size();
        _bytes += reply.read(available);
        _received += _bytes.size() - before;
    }
    return true;
}

bool AnswerBody::isCutOff(const QNetworkReply& reply) const {
    if (_declared && _received < *_declared) return true;
    if (!reply.rawHeader("Transfer-Encoding").toLower().contains("chunked")) return false;
    return json::looksCutOff(std::string_view(_bytes.constData(), size_t(_bytes.size())));
}
