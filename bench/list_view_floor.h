#pragma once

#include <QCoreApplication>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <QSize>
#include <QStringList>
#include <QStringListModel>

#include <benchmark/benchmark.h>

// The bare toolkit doing what a list screen does: an empty list view holding the same number of
// rows, at the same size, painted the same way. A screen's figure is read against it, in the same
// run, so a loaded machine moves both.
class ListViewFloor final {
public:
    ListViewFloor(int rows, QSize size) {
        QStringList texts;
        texts.reserve(rows);
        for (int i = 0; i < rows; ++i) texts.append(QStringLiteral("Linha %1").arg(i + 1));
        _model.setStringList(texts);
        _all = texts;
        _view.setModel(&_model);
        _view.setUniformItemSizes(true);
        _view.resize(size);
        _view.show();
        QCoreApplication::processEvents();
    }

    QListView& view() { return _view; }

    // The rows' texts, in place of the numbered lines.
    void setTexts(const QStringList& texts) {
        _all = texts;
        _model.setStringList(texts);
    }

    // The whole view drawn again, as after a notification.
    void repaint(QPixmap& target) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        _view.render(&target);
    }

    // A keystroke's worth: the rows that hold `word`, then the view drawn.
    void filter(const QString& word, QPixmap& target) {
        _model.setStringList(word.isEmpty() ? _all : _all.filter(word, Qt::CaseInsensitive));
        repaint(target);
    }

    // A page down, back to the top after the end, the viewport drawn.
    void scrollPage(QPixmap& target) {
        QScrollBar* bar = _view.verticalScrollBar();
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        _view.viewport()->render(&target);
    }

private:
    QStringListModel _model;
    QStringList _all;
    QListView _view;
};
