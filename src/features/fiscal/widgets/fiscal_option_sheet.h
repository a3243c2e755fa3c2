#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

// One line of a choice sheet, with an optional smaller line under it.
struct FiscalSheetOption final {
    QString label;
    QString subtitle;
};

// A bottom sheet with rounded top corners listing choices; it closes with the chosen line's
// index, or with none when it is closed without a choice.
class FiscalOptionSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalOptionSheet)

public:
    FiscalOptionSheet(const QString& name, const QList<FiscalSheetOption>& options,
                      QWidget* parent = nullptr);
    ~FiscalOptionSheet() override;

    static QCoro::Task<std::optional<int>> pick(QString name, QList<FiscalSheetOption> options);
};
