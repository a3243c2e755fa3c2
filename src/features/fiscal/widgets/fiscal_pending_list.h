#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/fiscal/models/fiscal_pending_document_model.h"

class ThemeRoleColors;

// The icon of a sale's channel: a table, a delivery motorbike, a storefront for take-away, a
// point-of-sale terminal for everything else.
QString pendingChannelIcon(const std::optional<QString>& canal);

// The pending documents as painted cards, in the order received.
class FiscalPendingListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalPendingListModel)

public:
    explicit FiscalPendingListModel(QObject* parent = nullptr);
    ~FiscalPendingListModel() override;

    void sync(const QList<FiscalPendingDocumentModel>& documents);
    const FiscalPendingDocumentModel& document(int row) const { return _documents.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<FiscalPendingDocumentModel> _documents;
};

// One card: the channel and the order with the amount at the right; the error (or the status)
// in two lines at most; the status chip, then the archive switch and a chevron at the right.
class FiscalPendingCardDelegate final : public EntityCardDelegate {
public:
    static inline const QString archiveAction = QStringLiteral("archive");

    explicit FiscalPendingCardDelegate(const FiscalPendingListModel& model);
    ~FiscalPendingCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;
    QString toolTip(const QRect& card, const QModelIndex& index, bool grid,
                    QPoint point) const override;

    // The message line under the channel: the error, or the status without one.
    static QString message(const FiscalPendingDocumentModel& document);

private:
    const FiscalPendingListModel& _model;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
