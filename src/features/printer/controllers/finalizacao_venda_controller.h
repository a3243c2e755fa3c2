#pragma once

#include <QString>

#include <optional>

#include "common/controller.h"
#include "interface/fiscal_document_lookup.h"

// The progress of one sale-finishing run, as its dialog shows it: the sale registered, the fiscal
// document awaited, the receipt printed. The flow that finishes the sale moves it forward; the
// dialog only reads it. One per run, never kept in the container.
class FinalizacaoVendaController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinalizacaoVendaController)

public:
    enum class Etapa { registrando, fiscal, impressao };

    // How a step line looks; the first state that holds wins, in this order.
    enum class EtapaEstado { falhou, concluida, emAndamento, aguardando };

    // The outcome line's look.
    enum class ResultadoTom { sucesso, aviso, erro };
    struct Resultado {
        ResultadoTom tom = ResultadoTom::erro;
        QString texto;
    };

    explicit FinalizacaoVendaController(QObject* parent = nullptr) : Controller(parent) {}

    void iniciarFiscal(bool fiscalEsperado);
    void concluirFiscal(std::optional<FiscalDocumentStatus> status);
    void concluirImpressao(bool impresso);
    // Ends the run as failed wherever it stood. Until told otherwise a fiscal document is
    // expected, so a failure before that counts the document as not generated.
    void falhar();

    Etapa etapa() const { return _etapa; }
    bool fiscalEsperado() const { return _fiscalEsperado; }
    std::optional<bool> fiscalResultado() const { return _fiscalResultado; }
    std::optional<bool> impressaoResultado() const { return _impressaoResultado; }
    bool concluido() const { return _concluido; }
    const std::optional<FiscalDocumentStatus>& fiscalStatus() const { return _fiscalStatus; }

    EtapaEstado estadoFiscal() const;
    EtapaEstado estadoImpressao() const;
    // Meaningful once the run is done.
    Resultado resultado() const;
    // Sharing the fiscal document needs one that was authorised.
    bool podeCompartilhar() const { return _fiscalResultado == true; }

private:
    Etapa _etapa = Etapa::registrando;
    bool _fiscalEsperado = true;
    std::optional<bool> _fiscalResultado;
    std::optional<bool> _impressaoResultado;
    bool _concluido = false;
    std::optional<FiscalDocumentStatus> _fiscalStatus;
};
