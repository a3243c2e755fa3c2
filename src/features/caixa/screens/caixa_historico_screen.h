#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/widgets/caixa_screen_deps.h"

class QLineEdit;
class QVBoxLayout;
class QWidget;

// The restaurant's sessions, open and closed, optionally from and until a date, each with its
// financial details as the back end reports them. It only reads.
class CaixaHistoricoScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaHistoricoScreen)

public:
    explicit CaixaHistoricoScreen(CaixaScreenDeps deps, QWidget* parent = nullptr);
    ~CaixaHistoricoScreen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFiltro();
    void rebuildList();
    void pesquisar();
    void limpar();
    QCoro::Task<> selecionarData(bool inicio);

    CaixaScreenDeps _deps;
    QLineEdit* _dataInicioCtrl = nullptr;
    QLineEdit* _dataFimCtrl = nullptr;
    std::optional<QDate> _dataInicio;
    std::optional<QDate> _dataFim;
    QVBoxLayout* _list = nullptr;
};
