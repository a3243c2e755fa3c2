#pragma once

#include <QWidget>

#include "features/caixa/domain/models/caixa_session_model.h"

class QLabel;

// One session of the history: its times, float and operator, and on a tap its financial details.
class CaixaSessionCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaSessionCard)

public:
    explicit CaixaSessionCard(CaixaSessionModel session, QWidget* parent = nullptr);
    ~CaixaSessionCard() override;

    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildDetalhes();

    CaixaSessionModel _session;
    bool _expanded = false;
    QWidget* _detalhes = nullptr;
    QLabel* _arrow = nullptr;
};
