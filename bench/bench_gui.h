// What the GUI benchmarks share: the window size they time at, their clock in milliseconds, the
// median of rounds, and the floor Qt itself sets for a tree of the same rows.
#ifndef BENCH_GUI_H
#define BENCH_GUI_H

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <vector>

inline double milliseconds(const QElapsedTimer& clock)
{
    return clock.nsecsElapsed() / 1e6;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Shows the widget at the size every GUI benchmark times and lets it settle before a clock starts.
inline void show_for_timing(QWidget& widget)
{
    widget.resize(960, 600);
    widget.show();
    QApplication::processEvents();
}

// The floor: a plain tree view over the standard item model; the time to set the model, expand
// every row and paint (first), then of a second paint (second).
inline void time_floor(QStandardItemModel& floor, std::vector<double>& first, std::vector<double>& second)
{
    QTreeView view;
    show_for_timing(view);
    QElapsedTimer clock;
    clock.start();
    view.setModel(&floor);
    view.expandAll();
    view.grab();
    first.push_back(milliseconds(clock));
    clock.restart();
    view.grab();
    second.push_back(milliseconds(clock));
}

#endif
