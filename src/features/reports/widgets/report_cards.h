#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

#include "common/widgets/entity_grid_view.h"

class ThemeRoleColors;

// A fee report's records as painted cards: what each card shows (its face) worked out once when
// the records come, and the name a card reads out (the display role) taken from its face.
template <class Face>
class ReportCardModel : public QAbstractListModel {
public:
    using NameOf = QString (*)(const Face&);

    const Face& face(int row) const { return _faces.at(row); }
    const QList<Face>& faces() const { return _faces; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(_faces.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= _faces.size()) return {};
        if (role == Qt::DisplayRole) return _nameOf(_faces.at(index.row()));
        return {};
    }

protected:
    ReportCardModel(NameOf nameOf, QObject* parent) : QAbstractListModel(parent), _nameOf(nameOf) {}
    ~ReportCardModel() override = default;
    Q_DISABLE_COPY_MOVE(ReportCardModel)

    void resetFaces(QList<Face> faces) {
        beginResetModel();
        _faces = std::move(faces);
        endResetModel();
    }

private:
    NameOf _nameOf;
    QList<Face> _faces;
};

// What the card painters of the fee reports share: the view they paint on and the theme's
// colours read off it; no action but the tap on the card unless a painter says otherwise.
class ReportCardDelegate : public EntityCardDelegate {
public:
    ~ReportCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

protected:
    ReportCardDelegate();

    // Null until the view has taken the painter over, and once it is gone.
    QAbstractScrollArea* view() const { return _view; }
    const ThemeRoleColors& colors() const { return *_colors; }
    // Whether there is a view to paint for.
    bool painting() const { return _view && _colors; }
    // The theme's card colour, which the cards stand on.
    QColor cardColour() const;

private:
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
