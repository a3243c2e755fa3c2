/*
 * Builds the bytes of an upload and hands them out once, front to back. buildMultipartBody() turns
 * images, documents and fields into a flat list of segments, each either bytes in memory or an
 * open file, and gives the list to a OneShotBody. The total size is fixed at that point, and
 * readData() then walks the list with _current and _offset, which only move forward. Files are
 * opened while the list is built, so one that cannot be opened throws before a body exists.
 */
#include "api/multipart_body.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace {

QString textAfterLastSlash(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// Documents are picked on Windows as well, where either separator may stand in a path.
QString baseName(const QString& path) {
    // lastIndexOf gives -1 for a missing separator, so the larger index is the last separator of
    // either kind: in "C:\docs/a.pdf" they stand at 2 and 7, and "a.pdf" is left.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? path : path.mid(slash + 1);
}

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

std::vector<OneShotBody::Segment> oneSegment(const QByteArray& bytes) {
    std::vector<OneShotBody::Segment> segments;
    // A Segment owns its file through a unique_ptr and cannot be copied, which rules out building
    // the vector from a braced list.
    segments.push_back({bytes, nullptr, 0});
    return segments;
}

}  // namespace

OneShotBody::OneShotBody(std::vector<Segment> segments, QObject* parent)
    : QIODevice(parent), _segments(std::move(segments)) {
    for (const Segment& s : _segments) _size += s.file ? s.fileSize : s.bytes.size();
    open(QIODevice::ReadOnly);
}

OneShotBody::OneShotBody(const QByteArray& bytes, QObject* parent)
    : OneShotBody(oneSegment(bytes), parent) {}

OneShotBody::~OneShotBody() = default;

// Fills the buffer across segment borders: with segments of 5 and 3 bytes and room for 6, it
// copies 5, steps on, copies 1 and returns 6 with _offset at 1.
qint64 OneShotBody::readData(char* data, qint64 maxSize) {
    qint64 done = 0;
    while (done < maxSize && _current < _segments.size()) {
        Segment& s = _segments[_current];
        const qint64 length = s.file ? s.fileSize : s.bytes.size();
        const qint64 want = std::min(maxSize - done, length - _offset);
        // The segment is used up, or was empty from the start, as with an empty file.
        if (want <= 0) {
            ++_current;
            _offset = 0;
            continue;
        }
        qint64 got = 0;
        if (s.file) {
            got = s.file->read(data + done, want);
            // A file that shrank or failed while it was sent: the request cannot be completed.
            if (got <= 0) return -1;
        } else {
            std::memcpy(data + done, s.bytes.constData() + _offset, static_cast<size_t>(want));
            got = want;
        }
        done += got;
        _offset += got;
        // Counts what has left the segments; part of it may still wait in QIODevice's own buffer,
        // which is why bytesAvailable() and atEnd() ask the base class too.
        _read += got;
    }
    return done;
}

UnreadablePartFile::UnreadablePartFile(const QString& path)
    : std::runtime_error((QStringLiteral("não foi possível ler o arquivo ") + path).toStdString()),
      path(path) {}

QByteArray newMultipartBoundary() {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray out = "quellix-boundary-";
    // sizeof counts the closing zero of the literal, so one is taken off: 62 characters, drawn by
    // index 0 to 61.
    for (int i = 0; i < 32; ++i)
        out +=
            alphabet[QRandomGenerator::global()->bounded(static_cast<int>(sizeof(alphabet) - 1))];
    return out;
}

QByteArray quotedParameter(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // The pair goes first so that it becomes one "%0D%0A"; replacing single characters first would
    // turn it into two.
    bytes.replace("\r\n", "%0D%0A");
    bytes.replace('\r', "%0D%0A");
    bytes.replace('\n', "%0D%0A");
    bytes.replace('"', "%22");
    return bytes;
}

MultipartUpload buildMultipartBody(const FormFields& fields, const QList<MultipartBody>& images,
                                   const QList<MultipartDocument>& documents,
                                   const QByteArray& boundary) {
    std::vector<OneShotBody::Segment> segments;
    // Opens a part: boundary line, headers and the blank line that ends them. The caller must push
    // the content next, closed by a line break, since the following boundary has to start on a new
    // line.
    const auto head = [&](const QByteArray& disposition, const QByteArray& contentType) {
        QByteArray h = "--" + boundary + "\r\nContent-Disposition: " + disposition + "\r\n";
        if (!contentType.isEmpty()) h += "Content-Type: " + contentType + "\r\n";
        h += "\r\n";
        segments.push_back({h, nullptr, 0});
    };
    for (const MultipartBody& image : images) {
        if (!image.filePath) continue;
        auto file = std::make_unique<QFile>(*image.filePath);
        if (!file->open(QIODevice::ReadOnly)) throw UnreadablePartFile(*image.filePath);
        // The length announced for the part; bytes added to the file later are not sent.
        const qint64 length = file->size();
        head("form-data; name=\"" + quotedParameter(image.key) + "\"; filename=\"" +
                 quotedParameter(textAfterLastSlash(*image.filePath)) + "\"",
             "application/octet-stream");
        segments.push_back({QByteArray(), std::move(file), length});
        segments.push_back({"\r\n", nullptr, 0});
    }
    for (const MultipartDocument& document : documents) {
        QFile file(document.filePath);
        if (!file.open(QIODevice::ReadOnly)) throw UnreadablePartFile(document.filePath);
        // Read before anything is sent, so a read error throws here, whereas an image that fails
        // midway breaks off the running request.
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError) throw UnreadablePartFile(document.filePath);
        head("form-data; name=\"" + quotedParameter(document.key) + "\"; filename=\"" +
                 quotedParameter(baseName(document.filePath)) + "\"",
             "application/octet-stream");
        segments.push_back({content + "\r\n", nullptr, 0});
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        head("form-data; name=\"" + quotedParameter(it->first) + "\"",
             isAscii(it->second) ? QByteArray() : QByteArray("text/plain; charset=utf-8"));
        segments.push_back({it->second.toUtf8() + "\r\n", nullptr, 0});
    }
    // The two extra dashes after the boundary mark the end of the whole body.
    segments.push_back({"--" + boundary + "--\r\n", nullptr, 0});
    return {"multipart/form-data; boundary=" + boundary,
            std::make_unique<OneShotBody>(std::move(segments))};
}
