// Authenticode check through the system's trust provider (WinVerifyTrust), then the signer's
// common name against the expected publisher. Links wintrust and crypt32.

#include "platform/code_signature.h"

#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <string>

#ifdef _MSC_VER
#pragma comment(lib, "wintrust.lib")
#pragma comment(lib, "crypt32.lib")
#endif

namespace {

// The unsigned cast keeps a negative status at eight digits: -2146762496 gives 0x800b0100.
QString hexStatus(LONG status) {
    return QStringLiteral("0x%1").arg(static_cast<quint32>(status), 8, 16, QLatin1Char('0'));
}

// The common name of the leaf certificate of the first signer, from a finished verification.
QString signerCommonName(HANDLE stateData) {
    // The provider data belongs to the verification state, so this must run before the state is
    // closed. Whatever is missing on the way to the leaf certificate gives an empty name.
    CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(stateData);
    if (!provider) return {};
    CRYPT_PROVIDER_SGNR* signer = WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
    if (!signer) return {};
    CRYPT_PROVIDER_CERT* leaf = WTHelperGetProvCertFromChain(signer, 0);
    if (!leaf || !leaf->pCert) return {};
    void* oid = const_cast<char*>(szOID_COMMON_NAME);
    // With no buffer the call returns the length needed, terminator included, so 1 means no name
    // was found. A four-letter name gives 5 and is cut back to 4 below.
    const DWORD size = CertGetNameStringW(leaf->pCert, CERT_NAME_ATTR_TYPE, 0, oid, nullptr, 0);
    if (size <= 1) return {};
    std::wstring name(size, L'\0');
    CertGetNameStringW(leaf->pCert, CERT_NAME_ATTR_TYPE, 0, oid, name.data(), size);
    name.resize(size - 1);  // the count includes the terminating zero
    return QString::fromStdWString(name);
}

class WinTrustSignature final : public CodeSignature {
public:
    QCoro::Task<SignatureVerdict> verify(QString filePath, QString expectedPublisher) override {
        // Refused first because signerCommonName returns an empty text when it finds no name,
        // which would equal an empty publisher below.
        if (expectedPublisher.isEmpty()) {
            co_return SignatureVerdict::rejected(
                QStringLiteral("nenhum editor esperado configurado"));
        }
        // fileInfo keeps a pointer into this string, so it must live until the closing call.
        const std::wstring path = filePath.toStdWString();

        WINTRUST_FILE_INFO fileInfo{};
        fileInfo.cbStruct = sizeof(fileInfo);
        fileInfo.pcwszFilePath = path.c_str();

        WINTRUST_DATA data{};
        data.cbStruct = sizeof(data);
        data.dwUIChoice = WTD_UI_NONE;
        // Revocation is checked along the whole chain; the provider flag below leaves out the
        // root.
        data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
        data.dwUnionChoice = WTD_CHOICE_FILE;
        data.pFile = &fileInfo;
        // Keeps the state open after the check, so that the signer can be read from hWVTStateData.
        data.dwStateAction = WTD_STATEACTION_VERIFY;
        data.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;

        GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
        // The check runs on the UI thread; it is short next to the download before it.
        const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);

        SignatureVerdict verdict;
        if (status != ERROR_SUCCESS) {
            verdict = SignatureVerdict::rejected(
                QStringLiteral("assinatura ausente ou não confiável (%1)").arg(hexStatus(status)));
        } else {
            const QString signer = signerCommonName(data.hWVTStateData);
            // The comparison is exact, case included.
            verdict =
                signer == expectedPublisher
                    ? SignatureVerdict::ok()
                    : SignatureVerdict::rejected(QStringLiteral("assinado por outro editor: ") +
                                                 (signer.isEmpty() ? QStringLiteral("?") : signer));
        }

        // Reached with either verdict, since the state opened by the check must be released by a
        // second call on the same data.
        data.dwStateAction = WTD_STATEACTION_CLOSE;
        WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
        co_return verdict;
    }
};

}  // namespace

// The Linux source defines this same function, so a program can link only one of them.
std::unique_ptr<CodeSignature> CodeSignature::createDefault() {
    return std::make_unique<WinTrustSignature>();
}
