#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "helper/navigation/navigator.h"

struct NavigatorHostOptions final {
    static constexpr int defaultTransitionMs = 250;
    // The zoom transition of a page that is opened; 0 shows it at once.
    int transitionMs = defaultTransitionMs;
};

// The window's container of the navigator's views: pages fill it, one at a time; dialogs and
// bottom sheets stand over the page below them behind a shade, and overlays over everything. A
// route that no screen serves shows an empty page.
class NavigatorHostWidget final : public QWidget, public NavigatorHost {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavigatorHostWidget)

public:
    explicit NavigatorHostWidget(NavigatorHostOptions options = {}, QWidget* parent = nullptr);
    ~NavigatorHostWidget() override;

    // Taps on the shade of a dialog or sheet close it through this navigator.
    void setNavigator(NavigatorInterface* navigator) { _navigator = navigator; }

    void attach(const NavEntry& entry) override;
    void detach(const NavEntry& entry) override;

    // The views in stack order, bottom first (empty pages included).
    QList<QWidget*> views() const;
    QWidget* topView() const;
    // The page under everything else that is shown.
    QWidget* currentPage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item {
        quint64 id = 0;
        ViewKind kind = ViewKind::page;
        QPointer<QWidget> view;
        QPointer<QWidget> shade;
    };

    void place(const Item& item);
    void updateVisibility();
    void startTransition(QWidget* page, const QPixmap& before);

    NavigatorHostOptions _options;
    NavigatorInterface* _navigator = nullptr;
    QList<Item> _items;
};
