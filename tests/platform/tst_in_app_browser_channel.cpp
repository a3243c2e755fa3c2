/*
 * Checks the framing of the messages exchanged with the in-app browser: line() turns a word and an
 * optional address into bytes, and takeMessages() takes whole messages back out of a receive
 * buffer. No socket is opened; a QByteArray plays the buffer, filled in two pieces or at once.
 */
#include <QtTest>

#include "platform/in_app_browser_channel.h"

namespace InAppBrowserChannelTest {

class TestInAppBrowserChannel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What one side writes, the other reads back whole, however the socket cuts it up.
    void messagesSurviveAnyCut_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QString>("address");
        QTest::newRow("open with a query")
            << QByteArray(InAppBrowserChannel::openCommand)
            << QStringLiteral("https://pay.example.com/checkout?order=9&token=a%20b");
        QTest::newRow("load of a text with accents")
            << QByteArray(InAppBrowserChannel::loadStartEvent)
            << QStringLiteral("https://example.com/pagamento/aprovação?valor=1,50");
        // The null address stands for a message that is its word alone; it must read back as an
        // empty address.
        QTest::newRow("close alone") << QByteArray(InAppBrowserChannel::closeCommand) << QString();
    }
    void messagesSurviveAnyCut() {
        QFETCH(QByteArray, word);
        QFETCH(QString, address);
        // The close behind the first message shows where that one ends: an address read too far
        // would swallow it.
        const QByteArray sent = InAppBrowserChannel::line(word.constData(), address) +
                                InAppBrowserChannel::line(InAppBrowserChannel::closeCommand);
        // Both ends count: at 0 and at the full size one of the two pieces is empty. In between,
        // the first call must leave an unfinished message in the buffer for the second.
        for (qsizetype cut = 0; cut <= sent.size(); ++cut) {
            QByteArray buffer = sent.left(cut);
            QList<InAppBrowserChannel::Message> read = InAppBrowserChannel::takeMessages(buffer);
            buffer += sent.mid(cut);
            read += InAppBrowserChannel::takeMessages(buffer);
            // Bytes left over here would be glued to the front of the next message.
            QVERIFY(buffer.isEmpty());
            QCOMPARE(read.size(), 2);
            QCOMPARE(read[0].word, word);
            QCOMPARE(read[0].address, address);
            QCOMPARE(read[1].word, QByteArray(InAppBrowserChannel::closeCommand));
        }
    }

    // A line break in what is sent would start a message of its own on the other side: an
    // address with one could make the browser close or open something else.
    void aLineBreakInAnAddressCannotStartAMessage_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("line feed") << QStringLiteral("https://a.example/x\nclose");
        QTest::newRow("carriage return and line feed")
            << QStringLiteral("https://a.example/x\r\nopen https://b.example/");
    }
    void aLineBreakInAnAddressCannotStartAMessage() {
        QFETCH(QString, address);
        QByteArray buffer = InAppBrowserChannel::line(InAppBrowserChannel::loadStartEvent, address);
        const auto read = InAppBrowserChannel::takeMessages(buffer);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].word, QByteArray(InAppBrowserChannel::loadStartEvent));
        QVERIFY(!read[0].address.contains(QLatin1Char('\n')));
    }
};

}  // namespace InAppBrowserChannelTest

QTEST_GUILESS_MAIN(InAppBrowserChannelTest::TestInAppBrowserChannel)
#include "tst_in_app_browser_channel.moc"
