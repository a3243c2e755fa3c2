#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/fiscal/models/inutilizacao_model.h"

class InutilizacaoServiceInterface;

struct InutilizacaoAddResult final {
    QString errorMessage;
    bool success = false;
};

// The voiding requests and whether one is being sent.
class InutilizacaoController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InutilizacaoController)

public:
    explicit InutilizacaoController(InutilizacaoServiceInterface& service,
                                    QObject* parent = nullptr);
    ~InutilizacaoController() override;

    // None until loaded and after a failed load.
    const std::optional<QList<InutilizacaoModel>>& list() const { return _list; }
    bool isSaving() const { return _saving; }

    QCoro::Task<> getList();
    QCoro::Task<InutilizacaoAddResult> add(InutilizacaoModel model);

private:
    InutilizacaoServiceInterface& _service;
    std::optional<QList<InutilizacaoModel>> _list;
    bool _saving = false;
};

// The form's checks, in order; the first failure's message, or none.
std::optional<QString> inutilizacaoFormError(qint64 serie, qint64 inicial, qint64 final,
                                             const QString& justificativa);
