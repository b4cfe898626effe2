#pragma once
// The tools' standard output goes into INFO.DPA in the current directory
// while they run. The screen has a descriptor of its own, so nothing the
// IDE draws meanwhile lands in the file. A failed capture is silent: the
// tool's output then goes to the terminal.
inline constexpr const char* kToolOutputFile = "INFO.DPA";

void CaptureOutput();
void EndCapture();
