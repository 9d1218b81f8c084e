#!/usr/bin/env bash
# The filter's output must stay valid PostScript for a printer that knows none
# of the driver's procedures: each sample job, rewritten by jobfilter and with
# the PJL wrapper removed, renders in Ghostscript without an error and gives
# the same page count as the job itself.
# Usage: ghostscript_check.sh JOBFILTER PPD    (exit 77: skipped, no gs)
set -euo pipefail
jobfilter=$1
ppd=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v gs >/dev/null && command -v python3 >/dev/null || { echo "skipped: needs gs and python3"; exit 77; }

work=$(mktemp -d /tmp/trovix-gs.XXXXXX)
trap 'rm -rf "$work"' EXIT

pages() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$1" -c 'currentpagedevice /PageCount get ==' 2>&1 | tail -n 1
}

# Sample jobs: a hand-made DSC job and one written by Ghostscript's ps2write.
python3 "$here/make_jobs.py" "$work/hand.ps"
printf '%%!PS\n/Helvetica findfont 20 scalefont setfont\n72 700 moveto (one) show showpage\n72 700 moveto (two) show showpage\n72 700 moveto (three) show showpage\n' >"$work/src.ps"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ps2write -sOutputFile="$work/ps2write.ps" "$work/src.ps"

status=0
for job in "$work/hand.ps" "$work/ps2write.ps"; do
  name=$(basename "$job")
  PPD=$ppd "$jobfilter" 7 alice "$name" 1 "PMOrientation=2" "$job" >"$work/$name.out"
  python3 - "$work/$name.out" "$work/$name.ps" <<'PY'
import sys
d = open(sys.argv[1], 'rb').read()
start = d.index(b'@PJL ENTER LANGUAGE = POSTSCRIPT\n') + len(b'@PJL ENTER LANGUAGE = POSTSCRIPT\n')
tail = b'\n\x1b%-12345X'
assert d.endswith(tail)
open(sys.argv[2], 'wb').write(d[start:-len(tail)])
PY
  want=$(pages "$job")
  if ! got=$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$work/$name.ps" -c 'currentpagedevice /PageCount get ==' 2>&1); then
    echo "FAIL $name: PostScript error"; echo "$got" | head -20; status=1; continue
  fi
  got=$(echo "$got" | tail -n 1)
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: $got pages, job has $want"; status=1
  else
    echo "ok $name: $got pages"
  fi
done
exit $status
