/*
 * Checks the signature verifier against real files signed by the real command-line tools.
 * initTestCase writes a tiny unsigned executable, makes two self-signed certificates and signs one
 * copy with each; Qt Test runs it before the other tests and skips them if it fails. The results
 * lie in one temporary directory that the tests share, and they leave the prepared files
 * unchanged, so their order does not matter. The last test needs none of these files and checks
 * only how a name is read from a report.
 */
#include <QtTest>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/code_signature_linux.h"
#include "support/child_process.h"
#include "support/task_runner.h"

namespace CodeSignatureTest {

namespace {

// Writes the low byte first, as the format demands: 0x14C becomes 4C 01. The two bytes at the
// offset must already exist in the array.
void put16(QByteArray& b, int at, quint16 v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}
// Low byte first as well, so 0x400000 becomes 00 00 40 00.
void put32(QByteArray& b, int at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The smallest Windows executable the signing tools accept: headers and one code section holding
// a single "ret".
QByteArray minimalExecutable() {
    // 0x200 bytes of headers and 0x200 bytes of section. Fields not written below stay zero.
    QByteArray image(0x400, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    put32(image, 0x3C, 0x40);  // where the PE header starts
    const int pe = 0x40;
    // The explicit length keeps the two null bytes. Without it the array would end after "PE", and
    // replacing four bytes by two would shift everything behind them.
    image.replace(pe, 4, QByteArray("PE\0\0", 4));
    put16(image, pe + 4, 0x14C);    // i386
    put16(image, pe + 6, 1);        // one section
    put16(image, pe + 20, 224);     // size of the optional header
    put16(image, pe + 22, 0x0102);  // executable, 32-bit
    // The optional header follows the 4-byte signature and the 20-byte file header.
    const int opt = pe + 24;
    put16(image, opt, 0x10B);          // PE32
    put32(image, opt + 16, 0x1000);    // entry point
    put32(image, opt + 28, 0x400000);  // image base
    put32(image, opt + 32, 0x1000);    // section alignment
    put32(image, opt + 36, 0x200);     // file alignment
    put16(image, opt + 40, 4);         // operating system version
    put16(image, opt + 48, 4);         // subsystem version
    // One 0x1000 page for the headers and one for the section.
    put32(image, opt + 56, 0x2000);    // size of image
    put32(image, opt + 60, 0x200);     // size of headers
    put16(image, opt + 68, 3);         // console
    put32(image, opt + 72, 0x100000);
    put32(image, opt + 76, 0x1000);
    put32(image, opt + 80, 0x100000);
    put32(image, opt + 84, 0x1000);
    // The 16 directory entries of 8 bytes start at offset 96, and 96 + 128 gives the 224 declared
    // above as the size of the optional header.
    put32(image, opt + 92, 16);  // data directories
    const int section = opt + 224;
    image.replace(section, 8, QByteArray(".text\0\0\0", 8));
    // The section is loaded at 0x1000, which is also the entry point, and its 0x200 bytes lie in
    // the file from 0x200 on, right behind the headers.
    put32(image, section + 8, 0x200);
    put32(image, section + 12, 0x1000);
    put32(image, section + 16, 0x200);
    put32(image, section + 20, 0x200);
    put32(image, section + 36, 0x60000020);
    // The first byte of the section, and so the instruction at the entry point. aTamperedFileFails
    // changes this very byte.
    image[0x200] = char(0xC3);
    return image;
}

// True only if the program started, ended within the time limit, did not crash and returned 0. Its
// error output is merged into the normal one so that the warning shows both.
bool runTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    ChildProcess::endsWithTest(p);
    p.start(program, arguments);
    if (!p.waitForFinished(TestWaits::limitMs)) return false;
    if (p.exitCode() != 0) qWarning().noquote() << program << arguments << p.readAll();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

class TestCodeSignature : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // Full paths of the tools, filled in by initTestCase; empty if a tool is not on the search
    // path.
    QString _openssl;
    QString _osslsigncode;

    QString path(const QString& name) const { return _dir.filePath(name); }

    // A self-made code-signing certificate with the given common name, as its own root.
    bool makeCertificate(const QString& name, const QString& commonName) {
        // The key is left without a passphrase (-nodes), since a prompt would stall the run. The
        // .pem file serves both for signing and as the root given to the verifier.
        return runTool(
            _openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-keyout",
                       path(name + ".key"), "-out", path(name + ".pem"), "-subj",
                       "/CN=" + commonName + "/O=Test", "-addext", "extendedKeyUsage=codeSigning"});
    }
    // The certificate is a bare name that path() completes, whereas in and out are full paths. The
    // input is left alone, so one unsigned file serves both signers.
    bool sign(const QString& certificate, const QString& in, const QString& out) {
        return runTool(_osslsigncode, {"sign", "-certs", path(certificate + ".pem"), "-key",
                                       path(certificate + ".key"), "-in", in, "-out", out});
    }
    // The default publisher equals the common name of the "publisher" certificate, so a test names
    // it only when it wants a mismatch.
    SignatureVerdict verify(const QString& file, const QString& caFile,
                            const QString& publisher = QStringLiteral("Quellix Software")) {
        OsslsigncodeSignature::Options options;
        options.caFile = caFile;
        OsslsigncodeSignature verifier(options);
        return awaitTask(verifier.verify(file, publisher));
    }

private Q_SLOTS:
    void initTestCase() {
        _openssl = QStandardPaths::findExecutable("openssl");
        _osslsigncode = QStandardPaths::findExecutable("osslsigncode");
        // The install script puts both tools on the machine; without them nothing here would be
        // tested, which must not pass for a test.
        QVERIFY2(!_openssl.isEmpty() && !_osslsigncode.isEmpty(),
                 "openssl and osslsigncode are needed (scripts/install-deps.sh installs them)");
        QFile unsigned_(path("setup.exe"));
        QVERIFY(unsigned_.open(QIODevice::WriteOnly));
        unsigned_.write(minimalExecutable());
        // Closing writes out what is still buffered; the signing tool opens the file by its path
        // and must find it complete.
        unsigned_.close();
        QVERIFY(makeCertificate("publisher", "Quellix Software"));
        QVERIFY(makeCertificate("other", "Other Corp"));
        QVERIFY(sign("publisher", path("setup.exe"), path("signed.exe")));
        QVERIFY(sign("other", path("setup.exe"), path("other.exe")));
    }

    // The accepted case, from which the rejections below depart. Without it they could all succeed
    // because of a broken setup.
    void theExpectedPublishersTrustedSignaturePasses() {
        const SignatureVerdict v = verify(path("signed.exe"), path("publisher.pem"));
        QVERIFY2(v.trusted, qPrintable(v.reason));
    }

    void filesThatMustNeverRun_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("publisher");
        QTest::newRow("unsigned") << "setup.exe"
                                  << "publisher.pem"
                                  << "Quellix Software";
        // Here the file gets its own root, so the chain holds and the publisher's name alone is
        // wrong.
        QTest::newRow("another publisher, trusted chain") << "other.exe"
                                                          << "other.pem"
                                                          << "Quellix Software";
        // No root is handed over, and the self-made certificate is not among those of the system.
        QTest::newRow("root not trusted by the system") << "signed.exe"
                                                        << ""
                                                        << "Quellix Software";
        QTest::newRow("publisher differs only in case") << "signed.exe"
                                                        << "publisher.pem"
                                                        << "quellix software";
        // An empty publisher must not work as a wildcard that matches any signer.
        QTest::newRow("no publisher configured") << "signed.exe"
                                                 << "publisher.pem"
                                                 << "";
        QTest::newRow("missing file") << "absent.exe"
                                      << "publisher.pem"
                                      << "Quellix Software";
    }
    void filesThatMustNeverRun() {
        QFETCH(QString, file);
        QFETCH(QString, caFile);
        QFETCH(QString, publisher);
        const SignatureVerdict v =
            verify(path(file), caFile.isEmpty() ? QString() : path(caFile), publisher);
        QVERIFY(!v.trusted);
        // A refusal must also say why.
        QVERIFY(!v.reason.isEmpty());
    }

    void aTamperedFileFails() {
        QFile signedFile(path("signed.exe"));
        QVERIFY(signedFile.open(QIODevice::ReadOnly));
        QByteArray bytes = signedFile.readAll();
        // The signature covers this byte, and appending the signature did not move it. The result
        // goes to a new file, so signed.exe stays intact for the other tests.
        bytes[0x200] = char(0x90);  // the code changed after signing
        QFile tampered(path("tampered.exe"));
        QVERIFY(tampered.open(QIODevice::WriteOnly));
        tampered.write(bytes);
        tampered.close();
        QVERIFY(!verify(path("tampered.exe"), path("publisher.pem")).trusted);
    }

    void withoutTheToolNothingIsTrusted() {
        OsslsigncodeSignature::Options options;
        // File, root and publisher are those of the accepted case, so the absent program is the
        // only cause for refusal.
        options.program = path("no-such-tool");
        options.caFile = path("publisher.pem");
        OsslsigncodeSignature verifier(options);
        QVERIFY(!awaitTask(verifier.verify(path("signed.exe"), "Quellix Software")).trusted);
    }

    void signerCommonNameComesFromTheSignersCertificate_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("name");
        // The root's name appears as issuer and again in the chain, but the subject in the
        // signer's block decides. The name ends at the next slash.
        QTest::newRow("signer first") << "Signer's certificate:\n\t------------------\n\tSigner "
                                         "#0:\n\t\tSubject: /CN=Quellix Software/O=Q\n"
                                         "\t\tIssuer : /CN=Root CA/O=R\nSigning certificate chain "
                                         "verified using:\n\t\tSubject: /CN=Root CA\n"
                                      << "Quellix Software";
        // The name stands last here, so the end of the line closes it.
        QTest::newRow("common name not first")
            << "Signer's certificate:\n\t\tSubject: /C=BR/O=Q/CN=Quellix\n"
            << "Quellix";
        // A subject outside the signer's block does not count, even with the right name.
        QTest::newRow("no signer block") << "Subject: /CN=Quellix Software\nFailed\n"
                                         << "";
        // The organisation is no substitute for the common name; the result is empty.
        QTest::newRow("no common name") << "Signer's certificate:\n\t\tSubject: /O=Quellix\n"
                                        << "";
    }
    void signerCommonNameComesFromTheSignersCertificate() {
        QFETCH(QString, report);
        QFETCH(QString, name);
        QCOMPARE(OsslsigncodeSignature::signerCommonName(report), name);
    }
};

}  // namespace CodeSignatureTest

QTEST_GUILESS_MAIN(CodeSignatureTest::TestCodeSignature)
#include "tst_code_signature.moc"
