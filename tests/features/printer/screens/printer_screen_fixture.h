/*
 * Puts a printer screen in a navigator's window for a test and drives it by object name. A case
 * sets `tables` or `lists`, passes deps() to the screen it opens, clicks, then calls settle()
 * before reading results. The callbacks in deps() read this fixture when they run, so it must
 * outlive the screens using them.
 */
#pragma once

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "common/widgets/application_theme.h"
#include "features/printer/printer_test_support.h"
#include "features/printer/screens/printer_screen_deps.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

// The printer screens over the real controller against the double, in a real navigator's window,
// with the snackbars recorded and this PC's device lists given by the case.
struct PrinterScreenFixture {
    static inline const QColor accent = QColor(0x3A, 0xA8, 0x43);

    PrinterScreenFixture() : hosted(QSize(900, 760)) { printers.acceptWrites(); }
    // Runs what is still queued while the members are alive; they are destroyed only after this
    // body.
    ~PrinterScreenFixture() { EventLoop::runQueued(); }

    PrinterScreenDeps deps() {
        PrinterScreenDeps d;
        d.printers = printers.controller.get();
        d.tablesInUse = [this] { return tables; };
        d.readDeviceLists = [this] {
            ++listReadings;
            return lists;
        };
        return d;
    }
    QWidget* top() const { return hosted.topView(); }
    template <class T>
    T* find(const char* name) const {
        return top() ? top()->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    QString text(const char* name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    static void click(QWidget* w) {
        // On null this fails the test but returns from click() only; the caller carries on.
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        EventLoop::runQueued();
    }
    void settle() {
        printers.api.settle();
        EventLoop::runQueued();
    }
    // What the user read last, as "title: message".
    QString lastSnack() const {
        if (snacks.app.isEmpty()) return QStringLiteral("<none>");
        return snacks.app.last().title + QStringLiteral(": ") + snacks.app.last().message;
    }
    // The window in both themes, for a person to look at.
    bool screenshots(const QString& name) {
        EventLoop::runQueued();
        const bool light = Screenshot::save(hosted.host(), name);
        // The light picture comes first, so the light theme must already be on; it is put back
        // before returning.
        applyApplicationTheme(buildDarkTheme(accent));
        EventLoop::runQueued();
        const bool dark = Screenshot::save(hosted.host(), name + QStringLiteral("_dark"));
        applyApplicationTheme(buildLightTheme(accent));
        EventLoop::runQueued();
        return light && dark;
    }

    // Declared before `hosted`, so destroyed after it: the controller outlives the window.
    PrinterTestSupport::ControllerFixture printers;
    HostedNavigator hosted;
    RecordingSnackbarSink snacks;
    bool tables = true;
    PrinterDeviceLists lists;
    int listReadings = 0;
};
