#pragma once

#include <QList>

#include <optional>
#include <stdexcept>

#include "interface/fiscal_document_lookup.h"
#include "interface/fiscal_settings_source.h"

// The fiscal settings as a test sets them.
class FakeFiscalSettingsSource final : public FiscalSettingsSource {
public:
    std::optional<FiscalSettingsView> currentFiscalSettings() const override { return settings; }
    std::optional<FiscalSettingsView> settings = FiscalSettingsView{true, false};
};

// The fiscal documents' repository answering each poll from a script; the last answer repeats.
// An answer marked unreadable throws as a body that cannot be read would.
class FakeFiscalDocumentLookup final : public FiscalDocumentLookup {
public:
    struct Answer {
        std::optional<FiscalDocumentStatus> document;
        bool unreadable = false;
    };

    QCoro::Task<std::optional<FiscalDocumentStatus>> getByOrderId(qint64 orderId) override {
        asked.append(orderId);
        const Answer answer =
            answers.isEmpty() ? Answer{} : answers.value(asked.size() - 1, answers.last());
        if (answer.unreadable) throw std::runtime_error("fiscal document unreadable");
        co_return answer.document;
    }

    static FiscalDocumentStatus withStatus(const QString& status) {
        FiscalDocumentStatus document;
        document.status = status;
        document.chaveAcesso = QStringLiteral("35250312345678000199650010000001231000001234");
        document.protocolo = QStringLiteral("135250000012345");
        document.qrCodeUrl = QStringLiteral("https://nfce.fazenda.sp.gov.br/qrcode?p=3525");
        document.urlConsultaChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
        return document;
    }

    QList<Answer> answers;
    QList<qint64> asked;
};
