#pragma once

#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

// "Itens já em outro ponto": the ticked items another print point already prints, each with that
// point, and whether to save anyway. The list scrolls, since a point may take a whole menu.
class PrintPointConflictDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintPointConflictDialog)

public:
    explicit PrintPointConflictDialog(const QStringList& lines, QWidget* parent = nullptr);
    ~PrintPointConflictDialog() override;

    QSize sizeHint() const override;

    // True only for "Continuar"; "Cancelar", Escape and closing it otherwise answer false.
    static QCoro::Task<bool> ask(QStringList lines);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
