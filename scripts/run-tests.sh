#!/bin/sh
# The last step of `make test`: runs ctest in the given build directory and
# shows what a reader needs. ctest pads every result line to the longest
# test name; here a passed test shows nothing, a failed one its result line
# (without the padding) and its output, and ctest's own closing lines
# follow: the tests per program and "N% tests passed, ...". The full log
# stays in Testing/Temporary/LastTest.log.
set -u
dir=$1
jobs=$2
cd "$dir" || exit 1
status_file=$(mktemp)
{
  ctest --output-on-failure -j "$jobs" 2>&1
  echo $? >"$status_file"
} | awk '
  /^ *Start +[0-9]+: / { next }
  /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$/ { next }
  /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { sub(/ \.\.\.+ */, "  "); print; fflush(); next }
  /^Test project / { print; print "(passed tests are not listed; the count per program follows at the end)"; fflush(); next }
  { print; fflush() }
'
status=$(cat "$status_file")
rm -f "$status_file"
exit "$status"
