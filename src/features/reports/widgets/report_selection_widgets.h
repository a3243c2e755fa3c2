#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class CircularProgressWidget;
class QLabel;
class QPushButton;
class QToolButton;

// A report's app-bar actions: the selection-mode switch and the export button, whose place a
// progress ring takes while an export reads its rows.
class ReportExportActions final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportExportActions)

public:
    // Object names begin with `namePrefix` ("orderReport" gives "orderReportSelectButton").
    ReportExportActions(const QString& namePrefix, QColor accent,
                        std::function<void()> toggleSelection, std::function<void()> chooseExport,
                        QWidget* parent = nullptr);
    ~ReportExportActions() override;

    void refresh(bool selecting, const QString& selectTip, bool exporting,
                 const QString& exportTip);

private:
    QColor _accent;
    QToolButton* _select = nullptr;
    QToolButton* _export = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};

// The band over a report's list while rows are being picked: what is picked, "Marcar
// carregados" and, once something is picked, "Limpar".
class ReportSelectionBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportSelectionBar)

public:
    ReportSelectionBar(const QString& namePrefix, QColor accent,
                       std::function<void()> selectLoaded, std::function<void()> clear,
                       QWidget* parent = nullptr);
    ~ReportSelectionBar() override;

    void refresh(const QString& text, bool canClear);

private:
    QLabel* _text = nullptr;
    QPushButton* _clear = nullptr;
};
