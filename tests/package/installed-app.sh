#!/usr/bin/env bash
# Run by package-test.sh on a private X server, with the trees named after
# EXPECTED_INFO hidden: the installed tintora (and the copy staged at
# $STAGED_TINTORA) answers on the command line as the build tree's did, and
# the installed desktop app starts and picks a colour from the screen.
#
#   installed-app.sh EXPECTED_INFO HIDDEN_DIR...
set -euo pipefail

expected_info=$1
shift
fail() {
  echo "installed app: $*" >&2
  exit 1
}
for hidden in "$@"; do
  [ ! -e "$hidden" ] || [ -z "$(ls -A "$hidden")" ] || fail "$hidden is not hidden"
done

# Waits up to sixty seconds for a command to succeed.
wait_for() {
  local deadline=$((SECONDS + 60))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

[ "$(command -v tintora)" = /usr/bin/tintora ] || fail "tintora is not /usr/bin/tintora"
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/.config

echo "-- command line"
diff -u "$expected_info" <(tintora info '#1A2B3C') || fail "tintora info differs from the build tree's"
tintora shortcuts >/dev/null || fail "the shortcut commands did not load"
man_page=/usr/share/man/man1/tintora.1.gz
zcat "$man_page" | grep -q '^\.SH ENVIRONMENT' || fail "$man_page is not the manual page"

echo "-- the staged install"
diff -u "$expected_info" <("$STAGED_TINTORA" info '#1A2B3C') || fail "the staged tintora info differs"
"$STAGED_TINTORA" shortcuts >/dev/null || fail "the staged shortcut commands did not load"

echo "-- desktop app"
# Copies a picked hex to the clipboard, so the pick can be read back there.
mkdir -p "$XDG_CONFIG_HOME/Tintora"
printf '[General]\nAutoCopyHex=true\n' >"$XDG_CONFIG_HOME/Tintora/Tintora.conf"
xsetroot -solid '#1A2B3C'
tintora >"$home/app.log" 2>&1 &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
wait_for xdotool search --onlyvisible --pid "$app" || { cat "$home/app.log"; fail "no window appeared"; }
# The running app is asked to pick, as a desktop's key binding would.
wait_for tintora --action foregroundColor || fail "the running app did not take the action"
wait_for xdotool search --onlyvisible --name '^Tintora Magnifier$' || fail "no magnifier appeared"
# Left of the centred main window the screen shows the root's colour.
xdotool mousemove 40 540 click 1
picked() { [ "$(xclip -o -selection clipboard)" = 1A2B3C ]; }
wait_for picked || fail "the pick did not copy 1A2B3C (clipboard: $(xclip -o -selection clipboard 2>&1))"
grep -q '#1A2B3C' "$XDG_CONFIG_HOME/Tintora/Tintora.conf" || fail "the pick is not in the stored history"
kill "$app"
wait "$app" || true
echo "-- the installed app works"
