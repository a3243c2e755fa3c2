#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class CustomButtonWidget;
class QStackedWidget;
class QWidget;

// The save button of a credit sheet, with the progress indicator ("<name>Progress") that takes
// its place while the controller saves; show(saving) switches between them.
struct SaveControl final {
    QStackedWidget* stack = nullptr;
    CustomButtonWidget* button = nullptr;

    void show(bool saving) const;

    static SaveControl make(const QString& label, std::function<void()> onPressed,
                            std::optional<QColor> color, QWidget* parent, const char* objectName);
};
