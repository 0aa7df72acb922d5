#pragma once
// The main of the benchmarks that paint: text needs the font database of a GUI application (and
// widgets an application object of their own kind); no window is shown.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// fnBeforeExit runs after the benchmarks, while the application object still exists: windows
// kept from one benchmark to the next go there.
inline int runOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& fnBeforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (fnBeforeExit)
        fnBeforeExit();
    benchmark::Shutdown();
    return 0;
}
