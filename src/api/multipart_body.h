#pragma once

// The bodies the REST client uploads: a device that can be read once only, and the
// multipart/form-data body built from fields, images and documents.

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

#include "api/multipart_parts.h"

class QFile;

// A request body that can be read once only. Qt sends a request again on its own when a connection
// drops after the request went out; with a body it cannot rewind, it reports the failure instead,
// and the client's retry rules decide (a write that may have arrived is never sent twice). Parts
// may be files, streamed as they are read.
class OneShotBody final : public QIODevice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OneShotBody)

public:
    struct Segment {
        QByteArray bytes;
        // When set, the segment is fileSize bytes of this open file instead of bytes.
        std::unique_ptr<QFile> file;
        qint64 fileSize = 0;
    };

    explicit OneShotBody(std::vector<Segment> segments, QObject* parent = nullptr);
    explicit OneShotBody(const QByteArray& bytes, QObject* parent = nullptr);
    ~OneShotBody() override;

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 size() const override { return _size; }
    qint64 bytesAvailable() const override { return _size - _read + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return _read >= _size && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::vector<Segment> _segments;
    size_t _current = 0;
    qint64 _offset = 0;
    qint64 _read = 0;
    qint64 _size = 0;
};

// A file of an image or document part that cannot be opened or read: nothing can be sent.
class UnreadablePartFile final : public std::runtime_error {
public:
    explicit UnreadablePartFile(const QString& path);
    QString path;
};

// A multipart/form-data body ready to go: the value of its Content-Type header and the body.
struct MultipartUpload final {
    QByteArray contentType;
    std::unique_ptr<OneShotBody> body;
};

// "quellix-boundary-" and 32 random letters and digits.
QByteArray newMultipartBoundary();

// A form field name or file name inside a quoted header parameter: line breaks and quotes would
// end the parameter (or the header) early, so they go percent-encoded.
QByteArray quotedParameter(const QString& text);

// Parts in the order images, documents, fields. An image without a file is skipped; an image is
// streamed from its file, named by the text after its last "/"; a document is read whole, named by
// the text after its last "/" or "\"; a field that is not ASCII says it is UTF-8 text. Throws
// UnreadablePartFile.
MultipartUpload buildMultipartBody(const FormFields& fields, const QList<MultipartBody>& images,
                                   const QList<MultipartDocument>& documents,
                                   const QByteArray& boundary = newMultipartBoundary());
