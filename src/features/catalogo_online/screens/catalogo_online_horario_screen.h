#pragma once

#include <QList>
#include <QWidget>

#include "features/catalogo_online/screens/catalogo_online_screen_deps.h"

class CatalogoOnlineDailyTimeWidget;
class CircularProgressWidget;
class FormSectionWidget;

// "/catalogo-online-horario": the weekly periods in which the store takes catalogue orders, the
// store's own opening periods. Each opening copies them afresh from the store record; every
// period added or removed goes to the server at once.
class CatalogoOnlineHorarioScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogoOnlineHorarioScreen)

public:
    explicit CatalogoOnlineHorarioScreen(CatalogoOnlineScreenDeps deps, QWidget* parent = nullptr);
    ~CatalogoOnlineHorarioScreen() override;

    // Sunday first.
    const QList<CatalogoOnlineDailyTimeWidget*>& days() const { return _days; }
    bool showsProgress() const;

private:
    void fillFromStore();
    void refresh();

    CatalogoOnlineScreenDeps _d;
    CircularProgressWidget* _progress = nullptr;
    FormSectionWidget* _card = nullptr;
    QWidget* _content = nullptr;
    QList<CatalogoOnlineDailyTimeWidget*> _days;
};
