#pragma once

#include <QWidget>

#include "features/caixa/helpers/caixa_movimentos.h"
#include "features/caixa/widgets/caixa_screen_deps.h"

class QLabel;
class QVBoxLayout;

// One sale block of the movements list: collapsed a one-line summary with its total; expanded its
// actions, items, payments, change and total. Every value comes from the block's grouping.
class CaixaVendaTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaVendaTile)

public:
    CaixaVendaTile(CaixaMovimentos::VendaBloco venda, CaixaScreenDeps deps,
                   QWidget* parent = nullptr);
    ~CaixaVendaTile() override;

    bool expandido() const { return _expandido; }
    void setExpandido(bool expandido);
    const CaixaMovimentos::VendaBloco& venda() const { return _venda; }

    // "item" for one, "itens" otherwise.
    static QString subtitulo(const QString& dataHora, qint64 qtdItens);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildHeader();
    void buildBody();
    void addItem(const CaixaItemModel& item);

    CaixaMovimentos::VendaBloco _venda;
    CaixaScreenDeps _deps;
    bool _expandido = false;
    QWidget* _header = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _bodyLayout = nullptr;
    QLabel* _badge = nullptr;
    QLabel* _title = nullptr;
    QLabel* _arrow = nullptr;
};
