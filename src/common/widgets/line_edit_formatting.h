#pragma once

#include <QList>
#include <QObject>

#include <memory>

#include "util/input_formatter.h"

class QLineEdit;

// Runs input formatters on a line edit: after every edit by the user the formatters, in order, turn
// the value before and after the edit into the value the field shows. Text set by the program is
// left as it is. The binding is a child of the field and lives as long as it.
class LineEditFormatting final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineEditFormatting)

public:
    using Formatters = QList<std::shared_ptr<const InputFormatter>>;

    static LineEditFormatting* attach(QLineEdit* edit, Formatters formatters);

private:
    LineEditFormatting(QLineEdit* edit, Formatters formatters);
    void edited();

    QLineEdit* _edit;
    Formatters _formatters;
    EditValue _last;
};
