#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The public postal-code service that fills the issuer's address. It is reached directly, outside
// the back end's client: no sign-in headers go to a third party.
struct CepLookupOptions final {
    // The service's base address; the preference below overrides it.
    QString baseAddress = QStringLiteral("https://viacep.com.br");
    int timeoutMs = 8000;

    static inline const QString baseAddressKey = QStringLiteral("cep_lookup_base_address");
};

struct CepLookupResult final {
    enum class Outcome {
        found,
        // The service knows no such postal code.
        notFound,
        // An answer other than 200: dropped without a word.
        ignored,
        // Time-out, network failure or an answer that is not an address.
        failed,
    };
    Outcome outcome = Outcome::failed;
    QString logradouro;
    QString bairro;
    QString localidade;
    QString uf;
};

class CepLookupService final {
public:
    explicit CepLookupService(CepLookupOptions options = {}) : _options(std::move(options)) {}

    // digits: the eight digits of the postal code.
    QCoro::Task<CepLookupResult> lookup(QString digits);
    // The answer's body read by the service's rules; a status of 200 is assumed.
    static CepLookupResult readAnswer(const QByteArray& body);

    const CepLookupOptions& options() const { return _options; }

private:
    CepLookupOptions _options;
};
