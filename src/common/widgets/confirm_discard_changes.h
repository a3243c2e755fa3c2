#pragma once

#include <qcoro/qcorotask.h>

// Asks whether to leave a form with unsaved changes: true only for "Sair sem salvar"; "Continuar
// editando", a tap outside the dialog and Escape answer false.
QCoro::Task<bool> confirmDiscardChanges();
