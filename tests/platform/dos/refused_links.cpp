#include "refused_links.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool gRefuseLinks = false;

}  // namespace

// Takes the place of the C library's link() for the whole test program.
extern "C" int link(const char* from, const char* to) noexcept {
  if (gRefuseLinks) {
    errno = EPERM;
    return -1;
  }
  return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

TLinksRefused::TLinksRefused() { gRefuseLinks = true; }
TLinksRefused::~TLinksRefused() { gRefuseLinks = false; }
