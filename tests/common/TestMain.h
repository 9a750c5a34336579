#pragma once
// What every test main does: one QApplication for the whole run, widgets offscreen, and a folder
// of the run's own for everything a test writes.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// `started` (when given) runs once the application object exists.
inline int RunAllTests(int argc, char** argv, void (*started)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Temporary files and folders, the single-instance lock and socket go to a folder of this
    // process under $ZORLA_TEST_TMP (default <build>/test-tmp), never to the system's; ctest runs
    // test processes side by side.
    const QString base = qEnvironmentVariable("ZORLA_TEST_TMP", QStringLiteral(ZORLA_BUILD_DIR "/test-tmp"));
    QDir().mkpath(base);
    QTemporaryDir runDir(base + QStringLiteral("/run-XXXXXX"));
    if (!runDir.isValid()) {
        fprintf(stderr, "cannot make a temporary folder under %s\n", qPrintable(base));
        return 1;
    }
    const QByteArray path = QFile::encodeName(runDir.path());
    for (const char* name : {"TMPDIR", "TMP", "TEMP"})
        qputenv(name, path);
    qputenv("XDG_RUNTIME_DIR", path);

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (started)
        started();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
