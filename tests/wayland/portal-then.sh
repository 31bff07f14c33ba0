#!/bin/sh
# Starts PORTAL on this session bus (its output dropped), waits until it owns
# the portal's name, then runs COMMAND in this process. An empty PORTAL starts
# nothing.
#   portal-then.sh PORTAL COMMAND [ARGUMENTS...]
set -eu
portal=$1
shift
if [ -n "$portal" ]; then
  "$portal" >/dev/null 2>&1 &
  tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null | grep -q 'boolean true'; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ]; then
      echo "portal-then: $portal did not take org.freedesktop.portal.Desktop" >&2
      exit 1
    fi
    sleep 0.05
  done
fi
exec "$@"
