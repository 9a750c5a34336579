// Test entry: one QApplication for the whole run, widgets offscreen; the suites that open windows
// register the program's editors as the program's main does.
#include <QApplication>
#include <gtest/gtest.h>

#if ZORLA_TEST_EDITORS
#include "editors/ModelEditors.h"
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#if ZORLA_TEST_EDITORS
    RegisterModelEditors();
#endif
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
