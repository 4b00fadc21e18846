#pragma once
// The application object: start-up, the About command and the framework's new and open.
#include "platform/WinApp.h"

class CTovarinApp : public CWinApp {
public:
    CTovarinApp();
    ~CTovarinApp() override;

    BOOL InitInstance() override;
    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};
