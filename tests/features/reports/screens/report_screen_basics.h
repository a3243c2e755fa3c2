#pragma once

// What the fee reports' screen tests do alike: the theme, the launch date, finding a part by its
// name, a click on a card, and the export chosen from the bar.

#include <QtTest>

#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/entity_grid_view.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace ReportScreenBasics {

inline void applyTheme(bool dark) {
    const QColor accent = ThemeController::defaultTheme().primary;
    applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
}

// 15 March 2025, 18:30: the reports open on 1 to 15 March.
inline QDateTime today() {
    return QDateTime(QDate(2025, 3, 15), QTime(18, 30));
}

inline const QString monthQuery = QStringLiteral("date_from=2025-03-01&date_to=2025-03-15");

template <class T>
T* child(const QWidget* root, const char* name) {
    return root ? root->findChild<T*>(QLatin1String(name)) : nullptr;
}

// The shown widget of that name anywhere in the window: the screen, a dialog or a sheet.
inline QWidget* shown(HostedNavigator& nav, const char* name) {
    for (QWidget* widget : nav.host().findChildren<QWidget*>(QLatin1String(name)))
        if (widget->isVisible()) return widget;
    return nullptr;
}

// A click on a card, or on one of its actions, where the user would click.
inline bool clickCard(EntityGridView* view, int row, const QString& action = QString()) {
    if (!view || row < 0) return false;
    view->scrollToRow(row);
    const QRect where = view->actionRect(row, action);
    if (where.isEmpty()) return false;
    const QPoint at = action.isEmpty() ? where.topLeft() + QPoint(8, 8) : where.center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// The bar's export of an opened report (`r.screen`, `r.nav`, `r.world`) chosen in the PDF's or
// the spreadsheet's entry: the names the save dialog was offered.
template <class Opened>
QStringList exportFromTheBar(Opened& r, bool pdf) {
    QTest::mouseClick(child<QToolButton>(r.screen, "reportExportButton"), Qt::LeftButton);
    const char* entry = pdf ? "exportPdfEntry" : "exportExcelEntry";
    EventLoop::waitUntil([&r, entry] { return shown(r.nav, entry) != nullptr; }, 60'000);
    if (!shown(r.nav, entry)) return {};
    QTest::mouseClick(shown(r.nav, entry), Qt::LeftButton);
    EventLoop::waitUntil([&r] { return !r.world.w.saveFileDialog().asked.isEmpty(); }, 60'000);
    QStringList names;
    for (const auto& asked : r.world.w.saveFileDialog().asked) names << asked.suggestedName;
    return names;
}

}  // namespace ReportScreenBasics
