#!/usr/bin/env bash
# End-to-end: a private cupsd runs our jobfilter for a queue with the sample
# PPD; a multi-page job printed with lp and job options (the settings record
# as S_PCD options, an orientation) must come out wrapped and rewritten. A
# second job, stapled, asks for a postcard: the page-setup merge switches the
# staple off and the job's staple feature becomes the PPD's "None". A third,
# on a custom page, has the merge switch full bleed on, an option pstops
# writes after the page size: the job's own "False" must not follow the
# merged choice, and the output must still render every page.
# Usage: e2e_test.sh JOBFILTER PPD
# Exits 77 (skipped) when cupsd is not installed or we are not root.
set -euo pipefail
jobfilter=$1
ppd=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" -ne 0 ] || ! command -v cupsd >/dev/null || ! command -v lp >/dev/null ||
   ! command -v python3 >/dev/null; then
  echo "skipped: needs root, cupsd, lp and python3"
  exit 77
fi

work=$(mktemp -d /tmp/trovix-cups.XXXXXX)
chmod 0755 "$work"
source "$here/private_cupsd.sh"
trap 'cups_stop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/cups/log/error_log" ] && tail -40 "$work/cups/log/error_log" >&2; exit 1; }

# A three-page DSC job.
job=$work/job.ps
{
  printf '%%!PS-Adobe-3.0\n%%%%Pages: 3\n%%%%EndComments\n%%%%BeginProlog\n%%%%EndProlog\n'
  printf '%%%%BeginSetup\n%%%%EndSetup\n'
  for p in 1 2 3; do
    printf '%%%%Page: %d %d\n/Helvetica findfont 24 scalefont setfont 72 720 moveto (Page %d) show showpage\n' $p $p $p
  done
  printf '%%%%Trailer\n%%%%EOF\n'
} >"$job"

# The settings records: take the default record the filter writes into a job
# without settings, switch the binding to the right edge (or the staple on),
# and pass it back in S_PCD pieces.
"$jobfilter" 1 root title 1 "PMJobName=plain" "$job" >"$work/plain.out" </dev/null || fail "plain run"
records() {
python3 - "$work/plain.out" "$1" "$2" "$3" <<'PY'
import base64, sys
data = open(sys.argv[1], 'rb').read().decode('latin-1').replace('\r', '')
lines = data.split('\n')
b64 = ''
for i, l in enumerate(lines):
    if l.startswith('%%TARVO-JobSettings: '):
        b64 = l[len('%%TARVO-JobSettings: '):]
        for m in lines[i + 1:]:
            if not m.startswith('%%+ '):
                break
            b64 += m[4:]
        break
rec = bytearray(base64.b64decode(b64))
assert len(rec) == 25611, len(rec)
rec[int(sys.argv[3])] = int(sys.argv[4])
text = base64.b64encode(bytes(rec)).decode()
pieces = [text[i:i + 255] for i in range(0, len(text), 255)]
with open(sys.argv[2], 'w') as f:
    for n, p in enumerate(pieces, 1):
        f.write('-o S_PCD%04d=%s\n' % (n, p))
PY
}
records "$work/options" 240 1        # binding: right
records "$work/staple_options" 412 1 # staple: one at the left

cups_start "$work/cups" "$jobfilter" || fail "cupsd start"
# The scheduler answers before it is ready for every request; give lpadmin a
# few tries.
add_queue() {
  local added=
  for _ in $(seq 1 50); do
    if lpadmin -p "$1" -v "file://$work/cups/out/$1.prn" -P "$ppd" -E 2>"$work/lpadmin.err"; then
      added=1
      break
    fi
    sleep 0.1
  done
  [ -n "$added" ] || { cat "$work/lpadmin.err" >&2; fail "lpadmin $1"; }
}
# Prints the job on queue $1 with the options after it and waits until it
# has completed.
print_job() {
  local queue=$1 id
  shift
  id=$(lp -d "$queue" "$@" "$job" | sed -n 's/^request id is \([^ ]*\).*/\1/p')
  [ -n "$id" ] || fail "lp gave no request id"
  for _ in $(seq 1 300); do
    lpstat -W completed -o "$queue" 2>/dev/null | grep -q "^$id " && break
    sleep 0.1
  done
  lpstat -W completed -o "$queue" | grep -q "^$id " || fail "job $id did not complete"
  [ -s "$work/cups/out/$queue.prn" ] || fail "no output captured for $queue"
}
add_queue trovix
add_queue trovix-staple
add_queue trovix-bleed
# shellcheck disable=SC2046
print_job trovix $(cat "$work/options") -o orientation-requested=4 -o PMJobName=e2e -t e2e
# shellcheck disable=SC2046
print_job trovix-staple $(cat "$work/staple_options") -o media=VNPostcard -t staple
print_job trovix-bleed -o media=Custom.200x300mm -t bleed
out=$work/cups/out/trovix.prn

python3 - "$out" <<'PY' || fail "output check"
import sys
d = open(sys.argv[1], 'rb').read()
ESC = b'\x1b'
assert d.startswith(ESC + b'%-12345X@PJL\n'), d[:40]
assert d.endswith(b'\n' + ESC + b'%-12345X'), d[-40:]
head, sep, body = d.partition(b'@PJL ENTER LANGUAGE = POSTSCRIPT\n')
assert sep, 'no ENTER LANGUAGE line'
assert b'@PJL SET USERNAME="root"\r\n' in head, head[:400]
assert b'@PJL SET JOBNAME="e2e"\r\n' in head, 'job name'
assert b"@PJL SET BINDING=RIGHT\r\n" in head, "binding from the S_PCD record"
assert b'@PJL SET ORIENTATION=LANDSCAPE\r\n' in head, 'orientation option'
assert body.count(b'%%TARVO-JobSettings: ') == 1
assert body.count(b'%%TARVO-JobSettingsDescription: ') == 1
assert body.count(b'%%Page: ') == 3
assert body.count(b'%%TARVOPAGETRAILER%%') >= 3, body.count(b'%%TARVOPAGETRAILER%%')
print('cups e2e ok')
PY

python3 - "$work/cups/out/trovix-staple.prn" <<'PY' || fail "stapled postcard check"
import base64, re, sys
d = open(sys.argv[1], 'rb').read().decode('latin-1').replace('\r', '')
lines = d.split('\n')
i = next(i for i, l in enumerate(lines) if l.startswith('%%TARVO-JobSettings: '))
b64 = lines[i][len('%%TARVO-JobSettings: '):]
for m in lines[i + 1:]:
    if not m.startswith('%%+ '):
        break
    b64 += m[4:]
rec = base64.b64decode(b64)
assert rec[9] == 19, 'page size %d, not the postcard' % rec[9]
assert rec[412] == 0, 'staple still on: %d' % rec[412]
# The filter's code for the switched-off staple, from the PPD, in place of
# the job's feature or inserted before its page size.
assert re.search(r'%%BeginFeature: \*ZEStaple None\n<</Staple 0>> setpagedevice\n', d), 'no staple feature'
assert '*ZEStaple 1Staple' not in d, 'the job still staples'
print('cups e2e stapled postcard ok')
PY

python3 - "$work/cups/out/trovix-bleed.prn" "$work/bleed.ps" <<'PY' || fail "full bleed check"
import re, sys
d = open(sys.argv[1], 'rb').read()
start = d.index(b'@PJL ENTER LANGUAGE = POSTSCRIPT\n') + len(b'@PJL ENTER LANGUAGE = POSTSCRIPT\n')
tail = b'\n\x1b%-12345X'
assert d.endswith(tail), d[-40:]
body = d[start:-len(tail)]
open(sys.argv[2], 'wb').write(body)
text = body.decode('latin-1')
setup = text[text.index('\n%%BeginSetup'):text.index('\n%%EndSetup')]
features = re.findall(r'^%%BeginFeature: \*(\S+) ?(\S*)', setup, re.M)
names = [k for k, _ in features]
assert 'PageSize' in names, features
# pstops writes the PPD's default, False, after the page size; the merge's
# True is inserted before the page size and the job's copy is replaced.
bleed = [c for k, c in features if k == 'ZEFullBleed']
assert bleed and bleed[-1] == 'True', features
last = max(i for i, k in enumerate(names) if k == 'ZEFullBleed')
assert last > names.index('PageSize'), features
assert '<</FullBleed false>> setpagedevice' not in setup, 'the old choice still runs'
assert ('% The next feature was changed by the cups filter\n'
        '%%BeginFeature: *ZEFullBleed True\n') in setup, setup
print('cups e2e full bleed ok')
PY
if command -v gs >/dev/null; then
  pages=$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$work/bleed.ps" \
            -c 'currentpagedevice /PageCount get ==' 2>&1) || fail "full bleed job: PostScript error: $pages"
  pages=$(echo "$pages" | tail -n 1)
  [ "$pages" = 3 ] || fail "full bleed job renders $pages pages, not 3"
  echo "cups e2e full bleed renders 3 pages"
fi
