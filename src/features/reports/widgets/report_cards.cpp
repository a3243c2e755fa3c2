/*
 * Takes the view a card painter draws on and builds its theme colour reader in the same call,
 * which is why painting() is false until attached() has run.
 */
#include "features/reports/widgets/report_cards.h"

#include "common/widgets/theme_role_colors.h"

ReportCardDelegate::ReportCardDelegate() = default;

ReportCardDelegate::~ReportCardDelegate() = default;

void ReportCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

QList<EntityCardDelegate::Action> ReportCardDelegate::actions(const QRect& card,
                                                              const QModelIndex& index,
                                                              bool grid) const {
    Q_UNUSED(card)
    Q_UNUSED(index)
    Q_UNUSED(grid)
    return {};
}

// White stands in while there is no view to read a palette from.
QColor ReportCardDelegate::cardColour() const {
    return _view ? _view->palette().color(QPalette::AlternateBase) : QColor(Qt::white);
}
