#!/usr/bin/env bash
# A private cupsd on loopback for end-to-end tests: own configuration and
# spool directories, a non-default port, file: devices allowed. Source this
# file, then call cups_start DIR FILTER_BINARY and cups_stop.
set -euo pipefail

cups_start() {
  CUPS_DIR=$1
  local filter=$2
  CUPS_PORT=${CUPS_PORT:-$((20000 + RANDOM % 20000))}
  mkdir -p "$CUPS_DIR"/{etc/ppd,spool/tmp,cache,state,log,serverbin/filter,out}
  chmod 0777 "$CUPS_DIR/out"
  chmod 0755 "$CUPS_DIR"
  # Server binaries: the system's, plus our filter (cupsd insists that filters
  # are root-owned and not writable by group or others).
  for sub in backend cgi-bin daemon driver monitor notifier; do
    [ -e /usr/lib/cups/$sub ] && ln -sfn /usr/lib/cups/$sub "$CUPS_DIR/serverbin/$sub"
  done
  for f in /usr/lib/cups/filter/*; do ln -sf "$f" "$CUPS_DIR/serverbin/filter/"; done
  install -m 0755 "$filter" "$CUPS_DIR/serverbin/filter/jobfilter"
  cat >"$CUPS_DIR/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$CUPS_PORT
Browsing Off
LogLevel debug
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Location /admin>
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow from 127.0.0.1
  </Limit>
</Policy>
CONF
  cat >"$CUPS_DIR/etc/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $CUPS_DIR/etc
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/spool/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
ServerBin $CUPS_DIR/serverbin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
ErrorLog $CUPS_DIR/log/error_log
AccessLog $CUPS_DIR/log/access_log
PageLog $CUPS_DIR/log/page_log
User lp
Group lp
SystemGroup root
CONF
  /usr/sbin/cupsd -f -c "$CUPS_DIR/etc/cupsd.conf" -s "$CUPS_DIR/etc/cups-files.conf" &
  CUPS_PID=$!
  export CUPS_SERVER=127.0.0.1:$CUPS_PORT
  for _ in $(seq 1 100); do
    lpstat -r >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "private cupsd did not start" >&2
  cat "$CUPS_DIR/log/error_log" >&2 || true
  return 1
}

cups_stop() {
  if [ -n "${CUPS_PID:-}" ]; then
    kill "$CUPS_PID" 2>/dev/null || true
    wait "$CUPS_PID" 2>/dev/null || true
    CUPS_PID=
  fi
}
