#!/usr/bin/env bash
# Checks for the Debian packages a build needs and installs the missing
# ones when run as root; otherwise prints the apt-get line and stops.
#   ensure-deps.sh run     what building and running needs
#   ensure-deps.sh test    also the test, fuzz and benchmark tools
set -euo pipefail

# DOSBox runs the DOS tools (TASM.EXE, TLINK.EXE, TD286.EXE) and the
# programs built with them; NASM builds the demo's and the tests' programs;
# libx86emu is the CPU of the DOS machine that runs them in a window, and
# Capstone disassembles for the built-in debugger.
packages=(g++ cmake make pkg-config libncurses-dev nasm dosbox libx86emu-dev libcapstone-dev)
if [ "${1:-run}" = test ]; then
  packages+=(clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev tmux)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
