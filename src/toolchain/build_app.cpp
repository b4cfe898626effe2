/*
 * Matches a file's present identity against the assembly trace, then the link trace, passing over
 * traces without drives.
 */
#include "toolchain/build_app.h"

const std::vector<TDosDrive>* TBuildApp::DrivesOfOutput(const std::string& path) const {
  TFileIdentity now = FileIdentityOf(path);
  if (!now.Exists) return nullptr;
  for (const TToolTrace* trace : {&AssemblyTrace, &LinkTrace})
    if (!trace->Drives.empty() && trace->Output == now) return &trace->Drives;
  return nullptr;
}
