#pragma once

#include <QWidget>

#include <functional>

class CampaignController;
class CampaignWidget;
class PullToRefresh;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

struct CampaignScreenDeps final {
    CampaignController* controller = nullptr;
    // The configuration's campaign image address, read when the list is drawn.
    std::function<QString()> imageBase;
};

// The platform's campaigns, all or only those joined (a choice of the app bar's menu, made in
// memory), each opening its details; a pull reads the list again.
class CampaignScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CampaignScreen)

public:
    explicit CampaignScreen(CampaignScreenDeps deps, QWidget* parent = nullptr);
    ~CampaignScreen() override;

    QList<CampaignWidget*> cards() const;
    QToolButton* filterButton() const { return _filter; }
    // As the menu's entries do: "all" or "joined".
    void filter(const QString& type);

private:
    void rebuild();
    void openMenu();

    CampaignScreenDeps _deps;
    QToolButton* _filter = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _list = nullptr;
    PullToRefresh* _pull = nullptr;
};
