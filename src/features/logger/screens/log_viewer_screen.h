#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include "features/logger/helpers/log_view_filter.h"

class QAbstractButton;
class QLabel;
class QListWidget;
class QToolButton;
class ThemeController;

// The application log's entries in memory, newest first, with chips that filter by category and
// by level. It reads the log only when it is built again (a filter change, "Atualizar"), so what
// is logged meanwhile waits for the next rebuild.
class LogViewerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogViewerScreen)

public:
    // theme: whose mode the colours follow; none reads as light.
    explicit LogViewerScreen(const ThemeController* theme,
                             std::optional<LogCategory> initialCategory = std::nullopt,
                             std::optional<LogLevel> initialLevel = std::nullopt,
                             QWidget* parent = nullptr);
    ~LogViewerScreen() override;

    const LogViewFilter& filter() const { return _filter; }
    // The entries listed now, top to bottom.
    const QList<LogEntry>& shown() const { return _shown; }

    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildSummary();
    QWidget* buildFooter();
    void buildChips();
    void rebuild();
    void elidePath();
    void copyPath();
    bool darkMode() const;

    QPointer<const ThemeController> _theme;
    LogViewFilter _filter;
    QList<LogEntry> _shown;
    QLabel* _totalCount = nullptr;
    QLabel* _errorCount = nullptr;
    QAbstractButton* _clear = nullptr;
    QWidget* _categoryRow = nullptr;
    QWidget* _levelRow = nullptr;
    QListWidget* _list = nullptr;
    QLabel* _empty = nullptr;
    QLabel* _path = nullptr;
    QLabel* _memoryOnly = nullptr;
};
