#pragma once
// A standard handle of the IDE sent into a file for the time of one child
// run, so that the child inherits the file as that handle.
#include <string>

// Makes handle refer to path, created empty; returns a close-on-exec
// duplicate of what handle referred to before, or -1 when a step failed
// (handle then still refers to what it did).
int RedirectHandle(int handle, const std::string& path);
// Makes handle refer again to what saved refers to and closes saved;
// nothing when saved is -1.
void RestoreHandle(int handle, int saved);
