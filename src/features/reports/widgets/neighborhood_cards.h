#pragma once

#include <QList>
#include <QString>

#include "features/neighborhood_report/domain/models/neighborhood_report_model.h"
#include "features/reports/widgets/report_cards.h"

// What one neighbourhood's card shows.
struct NeighborhoodCardFace final {
    NeighborhoodReportSummary row;
    QString orders;
    QString sold;
    QString fee;
};

// The neighbourhood report's rows as painted cards, in the screen's order (matched rows first);
// each card's texts are worked out once when the answer comes.
class NeighborhoodCardModel final : public ReportCardModel<NeighborhoodCardFace> {
public:
    using Face = NeighborhoodCardFace;

    explicit NeighborhoodCardModel(QObject* parent = nullptr);
    ~NeighborhoodCardModel() override;
    Q_DISABLE_COPY_MOVE(NeighborhoodCardModel)

    // The rows as received; shown in card order.
    void setRows(const QList<NeighborhoodReportSummary>& rows);
};

// One card: the pin (a question mark for the unmatched row) and the name, the unmatched row's
// note under it, then "Pedidos", "Vendido" and "Tx. entrega" in brown, or grey for that row.
class NeighborhoodCardDelegate final : public ReportCardDelegate {
public:
    static inline const QString unmatchedNote =
        QStringLiteral("Endereço não bateu com nenhum bairro cadastrado");

    explicit NeighborhoodCardDelegate(const NeighborhoodCardModel& model);
    ~NeighborhoodCardDelegate() override;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;

private:
    const NeighborhoodCardModel& _model;
};
