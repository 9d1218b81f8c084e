#!/usr/bin/env bash
# End-to-end: a private cupsd runs our jobfilter for a queue with the sample
# PPD; a multi-page job printed with lp and job options (the settings record
# as S_PCD options, an orientation) must come out wrapped and rewritten.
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

# The settings record: take the default record the filter writes into a job
# without settings, switch the binding to the right edge, and pass it back in S_PCD pieces.
"$jobfilter" 1 root title 1 "PMJobName=plain" "$job" >"$work/plain.out" </dev/null || fail "plain run"
python3 - "$work/plain.out" "$work/options" <<'PY'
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
rec[240] = 1  # binding: right
text = base64.b64encode(bytes(rec)).decode()
pieces = [text[i:i + 255] for i in range(0, len(text), 255)]
with open(sys.argv[2], 'w') as f:
    for n, p in enumerate(pieces, 1):
        f.write('-o S_PCD%04d=%s\n' % (n, p))
PY

cups_start "$work/cups" "$jobfilter" || fail "cupsd start"
# The scheduler answers before it is ready for every request; give lpadmin a
# few tries.
added=
for _ in $(seq 1 50); do
  if lpadmin -p trovix -v "file://$work/cups/out/job.prn" -P "$ppd" -E 2>"$work/lpadmin.err"; then
    added=1
    break
  fi
  sleep 0.1
done
[ -n "$added" ] || { cat "$work/lpadmin.err" >&2; fail "lpadmin"; }
# shellcheck disable=SC2046
id=$(lp -d trovix $(cat "$work/options") -o orientation-requested=4 -o PMJobName=e2e -t e2e "$job" | sed -n 's/^request id is \([^ ]*\).*/\1/p')
[ -n "$id" ] || fail "lp gave no request id"
for _ in $(seq 1 300); do
  lpstat -W completed -o trovix 2>/dev/null | grep -q "^$id " && break
  sleep 0.1
done
lpstat -W completed -o trovix | grep -q "^$id " || fail "job $id did not complete"
out=$work/cups/out/job.prn
[ -s "$out" ] || fail "no output captured"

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
