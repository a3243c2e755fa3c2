#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

#include <memory>
#include <vector>

#include "common/widgets/entity_grid_view.h"
#include "features/fiscal/helpers/fiscal_report_texts.h"

class ThemeRoleColors;

// The report's rows as painted cards: positions into the loaded documents, shared with the
// controller. A card's face is worked out the first time it is painted and kept while the same
// documents are shown, so a keystroke in the search costs its positions and the cards on screen.
class FiscalReportListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalReportListModel)

public:
    explicit FiscalReportListModel(QObject* parent = nullptr);
    ~FiscalReportListModel() override;

    // Shows documents[rows[0]], documents[rows[1]] and so on.
    void sync(const QList<FiscalReportItemModel>& documents, const QList<int>& rows);
    const FiscalReportItemModel& item(int row) const { return _documents.at(_rows.at(row)); }
    const FiscalReportTexts::CardFace& face(int row) const;
    bool offersReissue(int row) const { return FiscalReportTexts::offersReissue(item(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<FiscalReportItemModel> _documents;
    QList<int> _rows;
    // One place per document, filled as its card is first painted.
    mutable std::vector<std::unique_ptr<FiscalReportTexts::CardFace>> _faces;
};

// One card: the kind's icon, the title and the amount; the badges; the status with its detail
// and date; "Reemitir" at the right of a failed sale.
class FiscalReportCardDelegate final : public EntityCardDelegate {
public:
    static inline const QString reemitirAction = QStringLiteral("reemitir");

    explicit FiscalReportCardDelegate(const FiscalReportListModel& model);
    ~FiscalReportCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    const FiscalReportListModel& _model;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
