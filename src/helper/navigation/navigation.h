#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

// What a view on the navigator's stack is. Pages fill the window; dialogs, bottom sheets and
// overlays stand over the page below them, which stays visible.
enum class ViewKind { page, dialog, bottomSheet, overlay };

// Makes the widget of a view opened directly, without a route name. The navigator's host owns it.
using ViewFactory = std::function<QWidget*()>;

// The program's one navigator, as logic code sees it. The window installs the real one (a stack of
// views); tests install a recording fake. Routes are RouteHelper strings (path + query).
class NavigatorInterface {
public:
    virtual ~NavigatorInterface() = default;
    // The route string of the topmost view; empty for a view opened without a name.
    virtual QString currentRoute() const = 0;
    // Push a route on top; the same route string as the current one does nothing.
    virtual void toNamed(const QString& route, const QVariant& argument = {}) = 0;
    // Push, and complete with what the pushed view returns when it closes: an invalid QVariant for
    // no result, also at once when the push did nothing.
    virtual QCoro::Task<QVariant> toNamedForResult(QString route, QVariant argument = {}) = 0;
    // Replace the topmost view; the same route string as the current one does nothing.
    virtual void offNamed(const QString& route, const QVariant& argument = {}) = 0;
    // Replace the whole stack; always opens the route.
    virtual void offAllNamed(const QString& route, const QVariant& argument = {}) = 0;
    // Close the topmost view, handing `result` to whoever awaits it.
    virtual void back(const QVariant& result = {}) = 0;
    // Close every view above the topmost one whose route has the path `path` (its query aside),
    // each handing no result; with none of that path, every view above the first page. Here
    // through back(), one view at a time, for a navigator that knows no better.
    virtual void backUntil(const QString& path);
    // Open a view without a route name (a dialog, a sheet, an overlay, a page) and complete with
    // its result when it closes.
    virtual QCoro::Task<QVariant> showView(ViewKind kind, ViewFactory factory) = 0;
    // Close one particular view wherever it stands (an overlay that was covered meanwhile); false
    // when it is not on the stack.
    virtual bool closeView(const QWidget* view, const QVariant& result = {}) = 0;
    // The number of views on the stack.
    virtual int depth() const = 0;
    // What the topmost view is (overlays aside); nothing when the navigator cannot tell.
    virtual std::optional<ViewKind> topViewKind() const { return std::nullopt; }
};

// Awaiting a call, here or anywhere: write no lambda and no braced initializer ({...}, T{...})
// among the arguments of the call that is awaited. GCC 12 takes such a temporary apart twice when
// it owns anything (a capture by value, a member with a destructor), and rejects a braced list
// there outright; Clang does neither, and the code builds with both. Make the task first, in a
// local named for what it awaits, and await that (or name the lambda or the options first):
//
//     QCoro::Task<QVariant> choosing =
//         Navigation::showView(ViewKind::dialog, [title] { return new ChoiceDialog(title); });
//     const QVariant chosen = co_await std::move(choosing);
//
// tests/helper/runtime/tst_awaited_arguments shows the fault under GCC, and tests/layers keeps
// every awaited call under src/ to the rule.
//
// The process-wide navigator is the container's NavigatorInterface: the window lends its own, tests
// a recording fake. These functions do nothing (and await nothing) while there is none, so logic
// code never has to ask.
namespace Navigation {
NavigatorInterface* navigator();
QString currentRoute();
void toNamed(const QString& route, const QVariant& argument = {});
QCoro::Task<QVariant> toNamedForResult(QString route, QVariant argument = {});
void offNamed(const QString& route, const QVariant& argument = {});
void offAllNamed(const QString& route, const QVariant& argument = {});
void back(const QVariant& result = {});
// Close the views above the topmost one of that route path; see NavigatorInterface::backUntil.
void backUntil(const QString& path);
QCoro::Task<QVariant> showView(ViewKind kind, ViewFactory factory);
// Close one particular view wherever it stands; false when it is not on the stack.
bool closeView(const QWidget* view, const QVariant& result = {});
// The number of views on the stack; 0 while there is no navigator.
int depth();
// What the topmost view is (overlays aside); nothing when it cannot be told.
std::optional<ViewKind> topViewKind();
// A dialog is the topmost view.
bool isDialogOpen();
}  // namespace Navigation
