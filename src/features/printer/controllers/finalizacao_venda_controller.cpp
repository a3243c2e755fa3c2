/*
 * Moves one sale through its steps and turns the recorded results into step states and a closing
 * message. The calls go in order, iniciarFiscal, concluirFiscal, concluirImpressao, and falhar can
 * end the run from wherever it stands. Both results are optionals in which no value differs from
 * false, and the state methods work everything out from them.
 */
#include "features/printer/controllers/finalizacao_venda_controller.h"

void FinalizacaoVendaController::iniciarFiscal(bool fiscalEsperado) {
    _fiscalEsperado = fiscalEsperado;
    _etapa = Etapa::fiscal;
    notify();
}

void FinalizacaoVendaController::concluirFiscal(std::optional<FiscalDocumentStatus> status) {
    _fiscalStatus = std::move(status);
    // When no document is expected the result stays empty; when one is, a missing status counts as
    // false.
    if (_fiscalEsperado) _fiscalResultado = _fiscalStatus && _fiscalStatus->isAutorizada();
    _etapa = Etapa::impressao;
    notify();
}

void FinalizacaoVendaController::concluirImpressao(bool impresso) {
    _impressaoResultado = impresso;
    _concluido = true;
    notify();
}

void FinalizacaoVendaController::falhar() {
    // Only an empty result turns false: a document already authorised keeps its true, so resultado
    // gives the warning and not the error.
    if (!_fiscalResultado && _fiscalEsperado) _fiscalResultado = false;
    _impressaoResultado = false;
    _concluido = true;
    notify();
}

FinalizacaoVendaController::EtapaEstado FinalizacaoVendaController::estadoFiscal() const {
    // An empty optional does not equal false, so only a recorded failure stops here. It is tested
    // first because a failed document also moves on to printing.
    if (_fiscalResultado == false) return EtapaEstado::falhou;
    if (_etapa == Etapa::impressao) return EtapaEstado::concluida;
    if (_etapa == Etapa::fiscal) return EtapaEstado::emAndamento;
    return EtapaEstado::aguardando;
}

FinalizacaoVendaController::EtapaEstado FinalizacaoVendaController::estadoImpressao() const {
    if (_impressaoResultado == false) return EtapaEstado::falhou;
    if (_concluido) return EtapaEstado::concluida;
    if (_etapa == Etapa::impressao) return EtapaEstado::emAndamento;
    return EtapaEstado::aguardando;
}

FinalizacaoVendaController::Resultado FinalizacaoVendaController::resultado() const {
    const bool impresso = _impressaoResultado == true;
    // No value means no document was expected, so the text speaks of printing alone.
    if (!_fiscalResultado) {
        if (impresso)
            return {ResultadoTom::sucesso, QStringLiteral("Documento impresso com sucesso.")};
        return {ResultadoTom::erro, QStringLiteral("Não foi possível imprimir.")};
    }
    if (*_fiscalResultado) {
        if (impresso)
            return {ResultadoTom::sucesso,
                    QStringLiteral("Documento fiscal gerado e impresso com sucesso.")};
        return {ResultadoTom::aviso,
                QStringLiteral("A nota fiscal foi gerada, mas não foi possível imprimir.")};
    }
    if (impresso)
        return {ResultadoTom::aviso,
                QStringLiteral("O documento foi impresso, mas a nota fiscal não foi gerada — "
                               "confira no Relatório Fiscal.")};
    return {ResultadoTom::erro,
            QStringLiteral("A nota fiscal não foi gerada e a impressão também falhou.")};
}
