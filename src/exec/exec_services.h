#pragma once
// The operating-system services the child program runner works through.
// The POSIX set serves the IDE; tests replace single services by fakes.
#include "platform/dos/dos_system.h"
#include "platform/dos/file_service.h"
#include "platform/dos/file_system.h"
#include "platform/dos/memory_managers.h"
#include "platform/dos/process_launcher.h"

struct TExecServices {
  TFileSystem* FileSystem;
  TFileService* Files;
  TProcessLauncher* Launcher;
  TDosSystem* System;
  TEmsManager* Ems;
  TXmsManager* Xms;
};

TExecServices PosixExecServices();
