#pragma once

#include <QList>

// How several payment entries fit the amount due. Only cash gives change: card and PIX amounts are
// charged exactly. Amounts are rounded to cents at every step; amounts closer than `tolerance` are
// equal.
struct TrocoAjuste final {
    // Per entry, in the order given, what is recorded as paid.
    QList<double> valores;
    double troco = 0;
    // Overpayment that no cash entry could take back; callers refuse to finish with it.
    double excedente = 0;

    double totalRegistrado() const;
};

struct TrocoLimite final {
    double registrado = 0;
    double troco = 0;
};

class TrocoCalc final {
public:
    TrocoCalc() = delete;

    static constexpr double tolerance = 0.005;

    // Change is taken from the cash entries, the last one first; none is reduced below 0.
    static TrocoAjuste ajustar(const QList<double>& amounts, const QList<bool>& cashFlags,
                               double due);
    // One payment capped at a debt; the rest is change.
    static TrocoLimite limitar(double due, double paid);
    // Cents, half away from zero.
    static double _arred(double x);
};
