#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/reports/helpers/access_authorization_report_rules.h"

class ThemeRoleColors;

using AccessAuthorizationCardFace = AccessAuthorizationReportRules::CardFace;

// The cards of the log's entries that pass its filters: all faces are kept, the filters only
// choose which of them show, so a change of filter costs no text work.
class AccessAuthorizationListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessAuthorizationListModel)

public:
    explicit AccessAuthorizationListModel(QObject* parent = nullptr);
    ~AccessAuthorizationListModel() override;

    void setFaces(QList<AccessAuthorizationCardFace> faces);
    // The faces shown, by their place in setFaces' list, in order.
    void show(QList<int> shown);
    const AccessAuthorizationCardFace& face(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<AccessAuthorizationCardFace> _faces;
    QList<int> _shown;
};

// One card: the action's label in bold with the time at the right; who authorised; who asked.
class AccessAuthorizationCardDelegate final : public EntityCardDelegate {
public:
    explicit AccessAuthorizationCardDelegate(const AccessAuthorizationListModel& model);
    ~AccessAuthorizationCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    const AccessAuthorizationListModel& _model;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
