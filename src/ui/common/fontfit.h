// SPDX-License-Identifier: MIT
// Fitting text to a box: a text keeps its designed font size where it fits, else takes the
// largest size, a quarter point at a time below, at which it does, so that it shrinks instead
// of being cut.
#pragma once

#include <functional>
#include <map>
#include <tuple>

#include <QString>

class QPaintDevice;

namespace pylko {

namespace fontfit {

constexpr double kStep = 0.25;

// `from` when `fits` holds there, else the first size below it, stepping down by kStep, at
// which it does; the smallest step when none does.
double stepDown(double from, const std::function<bool(double)>& fits);

// `points` when `text` at that size is no wider than `width` pixels of `device`, else the
// largest smaller size at which it is, looked for from the size in proportion down.
double fittingPoints(const QString& text, double points, double width, const QPaintDevice* device);

// The size each text was fitted to, by text, designed size, width and resolution: a view
// that shows the same few texts again and again measures each once.
class Cache {
public:
    // The size `fit` finds for `text` at `points` in `width` pixels of `device`, found once.
    double fitted(const QString& text, double points, double width, const QPaintDevice* device,
                  const std::function<double()>& fit);
    // fittingPoints, found once.
    double fittingPoints(const QString& text, double points, double width,
                         const QPaintDevice* device);

private:
    std::map<std::tuple<QString, double, double, int>, double> fitted_;
};

}  // namespace fontfit

}  // namespace pylko
