#pragma once

#include <QList>

#include "features/reports/helpers/totals_record_faces.h"
#include "features/reports/widgets/report_cards.h"

// One kind's records of the overall summary's detail as painted cards, in the server's order.
class TotalsRecordModel final : public ReportCardModel<TotalsRecordFace> {
public:
    explicit TotalsRecordModel(QObject* parent = nullptr);
    ~TotalsRecordModel() override;
    Q_DISABLE_COPY_MOVE(TotalsRecordModel)

    void setFaces(QList<TotalsRecordFace> faces) { resetFaces(std::move(faces)); }
};

// One record: a stripe of its kind's colour (commissions purple, fees teal) down the left edge,
// its icon on a tinted square, the title over the moment, the status badge, and under them a
// light strip of data cells with thin lines between. A voided commission is drawn faded.
class TotalsRecordDelegate final : public ReportCardDelegate {
public:
    static constexpr QRgb commissionPurple = 0xFF7B1FA2;
    static constexpr QRgb feeTeal = 0xFF00796B;
    static constexpr double fadedOpacity = 0.55;

    explicit TotalsRecordDelegate(const TotalsRecordModel& model);
    ~TotalsRecordDelegate() override;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;

private:
    void paintCells(QPainter& p, const QRect& strip, const TotalsRecordFace& face,
                    const QColor& statusColour, const QColor& green) const;

    const TotalsRecordModel& _model;
};
