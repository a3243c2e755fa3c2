// The multipart body alone, byte for byte. tst_api_client reads the parts back through the
// double's parser, which forgives a stray line break or a missing header; these cases look at the
// bytes themselves, at names that would break a header, and at the one-shot device under reads
// of any size.

#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "api/multipart_body.h"

namespace MultipartBodyTest {

namespace {

// Ends on the first empty read, which a failed read gives as well as a finished one, so a caller
// that must tell them apart checks atEnd() afterwards. The piece must be above zero, or the loop
// stops before taking a byte.
QByteArray readInPieces(QIODevice& device, qint64 piece) {
    QByteArray out;
    for (;;) {
        const QByteArray got = device.read(piece);
        if (got.isEmpty()) break;
        out += got;
    }
    return out;
}

}  // namespace

// Qt Test runs every slot on one object, so all cases share the one temporary folder, and a file
// written by one is still there for the next. The name missing.png must therefore never be
// written.
class TestMultipartBody : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    // The bytes are on disk once this returns, because the QFile closes as it goes out of scope. A
    // second call with the same name replaces the content, which the rows of
    // theDeviceReadsTheSameInAnyPieces rely on.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = _dir.path() + "/" + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }

private Q_SLOTS:
    void quotedParameters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("quoted");
        QTest::newRow("plain") << "order_proof[]" << QByteArray("order_proof[]");
        QTest::newRow("quote") << "a\"b" << QByteArray("a%22b");
        // The pair counts as one break, not two: a\r\nb gives one %0D%0A, the same as a lone CR or
        // LF in the next two rows.
        QTest::newRow("CR LF is one break") << "a\r\nb" << QByteArray("a%0D%0Ab");
        QTest::newRow("CR alone") << "a\rb" << QByteArray("a%0D%0Ab");
        QTest::newRow("LF alone") << "a\nb" << QByteArray("a%0D%0Ab");
        QTest::newRow("a header smuggled in")
            << "x\"\r\nContent-Type: text/html" << QByteArray("x%22%0D%0AContent-Type: text/html");
        // The letter ã becomes its two UTF-8 bytes C3 A3 and is not percent-escaped.
        QTest::newRow("not ASCII, as UTF-8") << "Pão" << QByteArray("P\xc3\xa3o");
    }
    void quotedParameters() {
        QFETCH(QString, text);
        QFETCH(QByteArray, quoted);
        QCOMPARE(quotedParameter(text), quoted);
    }

    void boundariesAreLongAndDiffer() {
        const QByteArray a = newMultipartBoundary();
        const QByteArray b = newMultipartBoundary();
        QVERIFY(a != b);
        static const QRegularExpression shape(QStringLiteral("^quellix-boundary-[A-Za-z0-9]{32}$"));
        QVERIFY2(shape.match(QString::fromLatin1(a)).hasMatch(), a.constData());
    }

    void theBodyByteForByte() {
        // The length is given because the data ends in a NUL: without it the array would stop at 4
        // bytes, and the case would no longer show that a zero byte passes through.
        const QByteArray image("\x89PNG\0", 5);
        const QString photo = writeFile("photo.png", image);
        const QString doc = writeFile("doc.pdf", "%PDF");
        FormFields fields;
        fields.insert({"_method", "put"});
        fields.insert({"name", "Pão"});
        // Given fields first, images and documents after: the order on the wire is fixed.
        const MultipartUpload upload =
            buildMultipartBody(fields, {{"cover", std::nullopt}, {"image", photo}},
                               {{"documents[]", doc}}, "BOUNDARY");
        QCOMPARE(upload.contentType, QByteArray("multipart/form-data; boundary=BOUNDARY"));
        // On the wire the image comes first, then the document, then the text fields. The cover,
        // which has no path, leaves no part at all. The ASCII value put carries no Content-Type,
        // while Pão gets one naming its charset.
        const QByteArray expected =
            "--BOUNDARY\r\n"
            "Content-Disposition: form-data; name=\"image\"; filename=\"photo.png\"\r\n"
            "Content-Type: application/octet-stream\r\n"
            "\r\n" +
            image +
            "\r\n"
            "--BOUNDARY\r\n"
            "Content-Disposition: form-data; name=\"documents[]\"; filename=\"doc.pdf\"\r\n"
            "Content-Type: application/octet-stream\r\n"
            "\r\n"
            "%PDF\r\n"
            "--BOUNDARY\r\n"
            "Content-Disposition: form-data; name=\"_method\"\r\n"
            "\r\n"
            "put\r\n"
            "--BOUNDARY\r\n"
            "Content-Disposition: form-data; name=\"name\"\r\n"
            "Content-Type: text/plain; charset=utf-8\r\n"
            "\r\n"
            "P\xc3\xa3o\r\n"
            "--BOUNDARY--\r\n";
        // What the Content-Length says is what is sent.
        QCOMPARE(upload.body->size(), expected.size());
        // One call has to fetch everything to compare, since reading uses the body up.
        QCOMPARE(upload.body->readAll(), expected);
        QVERIFY(upload.body->atEnd());
    }

    void oddNamesCannotBreakTheirHeader() {
        const QString file = writeFile("a\"b.png", "x");
        const MultipartUpload upload =
            buildMultipartBody({{"f\r\nX-Evil: 1", "v"}}, {{"img\"", file}}, {}, "B");
        const QByteArray body = upload.body->readAll();
        QVERIFY(body.contains("name=\"img%22\"; filename=\"a%22b.png\"\r\n"));
        QVERIFY(body.contains("name=\"f%0D%0AX-Evil: 1\"\r\n"));
        // The text X-Evil is still in the body, inside the quoted name; what counts is that it
        // never starts a line.
        QVERIFY(!body.contains("\r\nX-Evil"));
    }

    void anEmptyUploadIsTheClosingLineOnly() {
        const MultipartUpload upload = buildMultipartBody({}, {}, {}, "B");
        QCOMPARE(upload.body->readAll(), QByteArray("--B--\r\n"));
    }

    void anUnreadableFileStopsTheBuild() {
        const QString missing = _dir.path() + "/missing.png";
        // Caught by hand because the macro further down checks only the type, not the path or the
        // message. That second check covers the documents list, this one the images.
        try {
            buildMultipartBody({}, {{"image", missing}}, {});
            QFAIL("no exception");
        } catch (const UnreadablePartFile& e) {
            QCOMPARE(e.path, missing);
            QCOMPARE(QString::fromUtf8(e.what()), "não foi possível ler o arquivo " + missing);
        }
        QVERIFY_THROWS_EXCEPTION(UnreadablePartFile,
                                 buildMultipartBody({}, {}, {{"document", missing}}));
    }

    void theDeviceReadsTheSameInAnyPieces_data() {
        QTest::addColumn<qint64>("piece");
        QTest::newRow("1 byte") << qint64(1);
        QTest::newRow("7 bytes") << qint64(7);
        QTest::newRow("64 KiB") << qint64(65536);
    }
    void theDeviceReadsTheSameInAnyPieces() {
        QFETCH(qint64, piece);
        QByteArray content;
        // A repeating alphabet makes a lost or doubled byte shift all that follows, which a single
        // repeated letter would hide within the content.
        for (int i = 0; i < 5000; ++i) content += char('a' + i % 26);
        const QString file = writeFile("big.bin", content);
        FormFields fields;
        fields.insert({"k", "v"});
        // The reference comes from a body of its own, as one can be read only once. The fixed
        // boundary keeps the two alike.
        const QByteArray whole =
            buildMultipartBody(fields, {{"image", file}}, {}, "B").body->readAll();
        MultipartUpload upload = buildMultipartBody(fields, {{"image", file}}, {}, "B");
        QCOMPARE(readInPieces(*upload.body, piece), whole);
        QVERIFY(upload.body->atEnd());
        QCOMPARE(upload.body->bytesAvailable(), 0);
    }

    void theDeviceCannotBeRewound() {
        OneShotBody body(QByteArray("{\"a\":1}"));
        QVERIFY(body.isSequential());
        QCOMPARE(body.size(), 7);
        QCOMPARE(body.bytesAvailable(), 7);
        QCOMPARE(body.read(3), QByteArray("{\"a"));
        QCOMPARE(body.bytesAvailable(), 4);
        // Qt would send the body again from here after a dropped connection: it must not.
        QVERIFY(!body.reset());
        // The refused reset left the position alone: 3 of the 7 bytes were read, so the last 4
        // follow.
        QCOMPARE(body.readAll(), QByteArray("\":1}"));
        QVERIFY(body.atEnd());
    }

    void aFileThatShrinksWhileSentFailsTheRead() {
        const QString file = writeFile("shrinks.bin", QByteArray(1000, 'z'));
        MultipartUpload upload = buildMultipartBody({}, {{"image", file}}, {}, "B");
        const qint64 announced = upload.body->size();
        // Shrunk after the build, when the announced size already counts 1000 bytes of file, so
        // the shortage shows only during reading.
        QVERIFY(QFile::resize(file, 10));
        QByteArray got;
        char buffer[256];
        qint64 n = 0;
        while ((n = upload.body->read(buffer, sizeof buffer)) > 0) got.append(buffer, n);
        // Read through the raw buffer overload because it returns -1 on failure, where the
        // QByteArray one would give an empty array, just as at a normal end.
        QCOMPARE(n, -1);
        QVERIFY(got.size() < announced);
    }
};

}  // namespace MultipartBodyTest

QTEST_GUILESS_MAIN(MultipartBodyTest::TestMultipartBody)
#include "tst_multipart_body.moc"
