#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

// Asks whether to leave a form with unsaved changes: true only for "Sair sem salvar"; "Continuar
// editando", a tap outside the dialog and Escape answer false.
QCoro::Task<bool> confirmDiscardChanges();

// Closes a form's view at once when nothing is unsaved; otherwise only once the user chose to
// leave without saving, and only if the form is still open then.
QCoro::Task<> closeFormView(QPointer<QWidget> form, bool unsavedChanges);
