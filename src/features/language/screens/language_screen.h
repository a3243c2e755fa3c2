#pragma once

#include <QList>
#include <QWidget>

class CustomAppBarWidget;
class LocalizationController;
class LanguageWidget;
class QGridLayout;
class QLabel;
class CustomButtonWidget;

// The choice of language: a grid of the offered languages and "save". Opened from the menu it has
// a top bar with a back arrow and closes on save; opened at start it has no bar and leads to the
// sign-in.
class LanguageScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageScreen)

public:
    static constexpr int maxContentWidth = 1170;

    LanguageScreen(bool fromMenu, LocalizationController& controller, QWidget* parent = nullptr);
    ~LanguageScreen() override;

    bool fromMenu() const { return _fromMenu; }
    // 4 on a desktop, 3 on a tablet, 2 otherwise.
    static int columnsForWidth(double width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutGrid();
    void refresh();

    bool _fromMenu;
    LocalizationController& _controller;
    QGridLayout* _grid = nullptr;
    QList<LanguageWidget*> _tiles;
    int _columns = 0;
    CustomAppBarWidget* _appBar = nullptr;
    QLabel* _selectText = nullptr;
    QLabel* _changeLaterText = nullptr;
    CustomButtonWidget* _save = nullptr;
};
