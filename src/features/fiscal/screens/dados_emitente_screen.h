#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/fiscal/screens/fiscal_screen_deps.h"

class DadosEmitenteForm;
class QPushButton;

// The issuer form on a page of its own, opened from the company data. An employee sees the data,
// the view-only mark and no "Salvar".
class DadosEmitenteScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DadosEmitenteScreen)

public:
    explicit DadosEmitenteScreen(FiscalScreenDeps deps, QWidget* parent = nullptr);
    ~DadosEmitenteScreen() override;

    // Pushes the page over the current one with the container's objects.
    static QCoro::Task<> open();

    // The back arrow and the system's back: asks first while the settings hold unsaved changes.
    void leave();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<> save();

    FiscalScreenDeps _deps;
    DadosEmitenteForm* _form = nullptr;
    QPushButton* _save = nullptr;
};
