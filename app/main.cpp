// Program entry: the program block lives in the shell; this file only hands over to it.
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::puts("ZorlaTools: the main window is not built yet.");
    return 0;
}
