#pragma once

#include <functional>

class CaixaController;
class DatePicker;
class CaixaMovimentoExclusao;
class CaixaPendenciasController;
class CaixaPrinting;
class NavCustomizationController;
class ShareSheet;

// What the cash-register screens work with, as the container holds it when a screen is built.
// Any of them may be missing; a screen then leaves out what needs it.
struct CaixaScreenDeps final {
    CaixaController* caixa = nullptr;
    NavCustomizationController* navigation = nullptr;
    CaixaPrinting* printing = nullptr;
    CaixaPendenciasController* pendencias = nullptr;
    CaixaMovimentoExclusao* exclusao = nullptr;
    DatePicker* datePicker = nullptr;
    ShareSheet* share = nullptr;
    // Opens the application log on the order category's errors ("Ver mais" of a failed reprint).
    std::function<void()> verErrosDePedidos;
};
