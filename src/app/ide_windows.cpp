// Edit windows of the application and the commands that open or show them.
#include "app/ide_app.h"
#include "platform/ui/desktop.h"

// Placeholders until the edit windows, dialogs and about box land.
void TIdeApp::OpenEditWindow(const std::string&) {}
TEditWindow* TIdeApp::TopEditWindow() { return nullptr; }
bool TIdeApp::CurrentEditorModified() { return false; }
void TIdeApp::SaveCurrentEditor() {}
void TIdeApp::CmNew() {}
void TIdeApp::CmOpen() {}
void TIdeApp::CmShowClipboard() {}
void TIdeApp::CmDirectories() {}
void TIdeApp::CmChangeDir() {}
void TIdeApp::CmInfo() {}
