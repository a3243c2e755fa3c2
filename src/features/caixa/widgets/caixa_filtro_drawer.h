#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/caixa/helpers/caixa_movimentos.h"

class DatePicker;
class QLineEdit;
class QPushButton;
class QToolButton;

// The movements' filter drawer at the right edge. It edits a copy of the applied filter; only
// "Filtrar" hands the copy back, so closing it any other way drops what was edited.
class CaixaFiltroDrawer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaFiltroDrawer)

public:
    static constexpr int drawerWidth = 300;

    CaixaFiltroDrawer(DatePicker* datePicker, std::function<void(CaixaMovimentos::Filtro)> aplicar,
                      QWidget* parent = nullptr);
    ~CaixaFiltroDrawer() override;

    // Starts from the applied filter and shows the drawer.
    void abrir(const CaixaMovimentos::Filtro& aplicado);
    void fechar();

    const CaixaMovimentos::Filtro& temporario() const { return _temp; }
    QString inicioTexto() const;
    QString fimTexto() const;

    void selecionarPeriodo(const QString& key);
    void alternarTipo(const QString& tipo);
    void limpar();
    void aplicar();
    QCoro::Task<> selecionarData(bool inicio);
    void limparData(bool inicio);

private:
    void refresh();
    QLineEdit* buildDateField(const QString& hint, bool inicio, const char* name);

    DatePicker* _datePicker;
    std::function<void(CaixaMovimentos::Filtro)> _aplicar;
    CaixaMovimentos::Filtro _temp;
    QLineEdit* _inicio = nullptr;
    QLineEdit* _fim = nullptr;
    QHash<QString, QPushButton*> _periodos;
    QHash<QString, QPushButton*> _tipos;
};
