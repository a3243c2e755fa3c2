#pragma once

#include <QColor>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_session_model.h"

class QLabel;
class QVBoxLayout;

// A sheet of sessions to tick as a report's filter. It keeps no filter the caller reads: every
// tap goes to the caller at once, who keeps the real selection; the ticks here follow the taps.
class CaixaSessionPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaSessionPickerSheet)

public:
    using Toggle = std::function<void(const CaixaSessionModel&)>;

    CaixaSessionPickerSheet(QList<CaixaSessionModel> sessions, QColor accent, QSet<qint64> selected,
                            Toggle toggle, QWidget* parent = nullptr);
    ~CaixaSessionPickerSheet() override;

    const QSet<qint64>& localSelected() const { return _localSelected; }
    // The reaction to a tap on the row of a session.
    void toggle(const CaixaSessionModel& session);

    // "dd/MM/yy HH:mm → …" or "—".
    static QString periodo(const CaixaSessionModel& session);

private:
    void rebuild();
    QWidget* buildRow(const CaixaSessionModel& session, QWidget* parent);

    QList<CaixaSessionModel> _sessions;
    QColor _accent;
    QSet<qint64> _localSelected;
    Toggle _toggle;
    QLabel* _title = nullptr;
    QVBoxLayout* _list = nullptr;
};

// Opens the sheet over the current page; completes when it closes.
QCoro::Task<> showCaixaSessionPicker(CaixaSessionPickerSheet::Toggle toggle, QSet<qint64> selected,
                                     QList<CaixaSessionModel> sessions);
