#pragma once
// The entry of a window test: settings (mode, tier) go to a folder of the test's own, since ctest
// runs each slot in a process of its own, side by side, and Qt's test mode keeps them below the
// home folder (~/.qttest).

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

template <class Test>
int RunWindowTest(int argc, char* argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
