// GoogleTest main for tests that need Qt: an offscreen application and the program's resources.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "res/TovarinResources.h"

// The one application object, as the program has; views reach it through AfxGetApp().
static CWinApp testApp("Tovarin");

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    AfxSetResources(&TovarinResources());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
