#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/print_job/domain/models/print_job_report_model.h"
#include "features/print_job/domain/models/print_target_model.h"
#include "features/print_job/screens/impressoras_web_deps.h"

class QVBoxLayout;

// How this device takes part in the shared print-job queue: who looks, which printer prints
// here, the link requests to answer, the accounts linked, the pairing code and today's jobs. A
// view and commands over the print-job controller; it stores nothing.
class ImpressorasWebScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImpressorasWebScreen)

public:
    // One line of a section card.
    struct Row {
        QString label;
        QString value;
    };

    explicit ImpressorasWebScreen(ImpressorasWebDeps deps, QWidget* parent = nullptr);
    ~ImpressorasWebScreen() override;

    bool isLoadingJobs() const { return _loadingJobs; }
    const QList<PrintJobReportModel>& jobs() const { return _jobs; }

    QCoro::Task<> gerarEExibirCodigo();
    QCoro::Task<> aceitarVinculo(PrintTargetModel request);
    QCoro::Task<> recusarVinculo(PrintTargetModel request);
    QCoro::Task<> desconectarConta(PrintTargetModel account);

private:
    QCoro::Task<> carregarAtividadeRecente();
    void rebuild();
    QWidget* card(const QString& icon, const QString& title, const QList<Row>& rows,
                  const QString& footer, QWidget* controls, const char* name);
    QWidget* whoCard();
    QWidget* minhaImpressoraCard();
    QWidget* pedidosDeVinculoCard();
    QWidget* conectadoComCard();
    QWidget* gerarCodigoGatewayCard();
    QWidget* atividadeRecenteCard();
    QWidget* jobLine(const PrintJobReportModel& job, QWidget* parent);

    ImpressorasWebDeps _deps;
    bool _loadingJobs = true;
    QList<PrintJobReportModel> _jobs;
    QVBoxLayout* _column = nullptr;
};
