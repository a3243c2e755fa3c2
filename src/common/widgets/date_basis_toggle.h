#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

#include "helper/text/date_basis.h"

class QPushButton;

// The two-segment control with which a report picks the date it filters on. It keeps no choice of
// its own: a tap reports the tapped basis, also the one already selected, and the owner shows the
// new value (setValue, or a new control). The segments are the role "segment"; the selected one
// is in the theme's accent colour unless the owner gives another.
class DateBasisToggle final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateBasisToggle)

public:
    static const QString infoTooltip;

    DateBasisToggle(DateBasis value, std::function<void(DateBasis)> onChanged,
                    std::optional<QColor> accentColor = std::nullopt, bool enabled = true,
                    QWidget* parent = nullptr);

    DateBasis value() const { return _value; }
    void setValue(DateBasis value);

private:
    void restyle();
    void tapped(DateBasis basis);

    DateBasis _value;
    std::function<void(DateBasis)> _onChanged;
    QPushButton* _lancamento = nullptr;
    QPushButton* _finalizacao = nullptr;
};
