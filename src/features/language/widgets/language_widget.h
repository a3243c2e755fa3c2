#pragma once

#include <QPointer>
#include <QWidget>

#include "features/language/domain/models/language_model.h"

class LocalizationController;
class QLabel;

// One tile of the language grid: the flag in a bordered box and the name, with a check mark in the
// corner while it is the selected language. A press puts that language in force and selects it.
class LanguageWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageWidget)

public:
    LanguageWidget(LanguageModel language, LocalizationController& controller, int index,
                   QWidget* parent = nullptr);
    ~LanguageWidget() override;

    // Shows or hides the check mark from the controller's selection.
    void refresh();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LanguageModel _language;
    LocalizationController& _controller;
    int _index;
    QLabel* _check = nullptr;
};
