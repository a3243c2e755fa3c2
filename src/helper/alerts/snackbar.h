#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One action button of showAppSnackbar.
struct AppSnackAction final {
    QString actionLabel;
    std::function<void()> onAction;
};

enum class SnackPosition { top, bottom };

// What showAppSnackbar was asked to show.
struct AppSnackbarRequest final {
    QString title;
    QString message;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
    QList<AppSnackAction> actions;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> colorText;
    int durationMs = 3000;
    // A Material icon font code point, shown at the left; none when empty.
    QString icon;
    bool showCloseButton = false;
    SnackPosition snackPosition = SnackPosition::bottom;

    // actions when given and not empty; else one made of actionLabel and onAction; else none.
    QList<AppSnackAction> effectiveActions() const;
};

// Where snackbars go: the container's SnackbarSink. The window lends the one that draws them;
// tests one that records. Logic code never includes a widget header to show a message: it calls
// the functions below, which write to the debug console while there is no sink.
class SnackbarSink {
public:
    virtual ~SnackbarSink() = default;
    virtual void showCustom(const QString& message, bool isError) = 0;
    virtual void showApp(const AppSnackbarRequest& request) = 0;
};

namespace Snackbar {
SnackbarSink* sink();
}  // namespace Snackbar

// The everyday result message: red with an error sign by default, green with a check for success.
void showCustomSnackBar(const QString& message, bool isError = true);
// A titled message with optional actions; see AppSnackbarRequest.
void showAppSnackbar(const AppSnackbarRequest& request);
