#include "util/troco_helper.h"

#include <algorithm>

#include "util/money_rounding.h"

double TrocoAjuste::totalRegistrado() const {
    double sum = 0;
    for (const double v : valores) sum += v;
    return sum;
}

double TrocoCalc::_arred(double x) {
    return roundToCents(x);
}

TrocoAjuste TrocoCalc::ajustar(const QList<double>& amounts, const QList<bool>& cashFlags,
                               double due) {
    TrocoAjuste result;
    result.valores.reserve(amounts.size());
    double sum = 0;
    for (const double amount : amounts) {
        result.valores.append(_arred(amount));
        sum += result.valores.last();
    }
    double excess = _arred(sum - _arred(due));
    if (excess <= tolerance) return result;

    for (qsizetype i = result.valores.size() - 1; i >= 0 && excess > tolerance; --i) {
        // A missing flag is no cash: never hand back what may have been charged on a card.
        if (i >= cashFlags.size() || !cashFlags.at(i)) continue;
        double& value = result.valores[i];
        const double take = std::min(excess, value);
        // An entry at 0 (or a negative one) has nothing to hand back.
        if (take <= 0) continue;
        value = _arred(value - take);
        excess = _arred(excess - take);
        result.troco = _arred(result.troco + take);
    }
    result.excedente = excess > tolerance ? excess : 0;
    return result;
}

TrocoLimite TrocoCalc::limitar(double due, double paid) {
    const double t = _arred(due);
    const double p = _arred(paid);
    if (p <= t + tolerance) return {p, 0};
    return {t, _arred(p - t)};
}
