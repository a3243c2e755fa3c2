#pragma once

// The cash register: its repository and service under their interfaces, CaixaController (also the
// program's CashRegisterGate and CashSessionCheck) and the period cash report's repository and
// controller, each made on its first lookup.
void registerCaixa();
