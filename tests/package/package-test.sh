#!/usr/bin/env bash
# The Debian package as a user gets it: built from this build tree, checked by
# lintian, appstreamcli and desktop-file-validate, installed with apt-get from
# a folder of its own, and then used with the source and build trees hidden
# (a private mount namespace puts empty folders over them), so that the
# installed program can only find what the package put in place.
#
#   tests/package/package-test.sh BUILD_DIR SOURCE_DIR
#
# Exits 77 (skipped) where packages cannot be installed: without root, or
# where a tintora package is installed already (it is not replaced), and where
# no mount namespace can be made.
set -euo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
here=$(dirname "$(realpath "$0")")

skip() {
  echo "package test skipped: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
unshare --mount true 2>/dev/null || skip "this machine gives no private mount namespace to hide the trees in"
if dpkg-query -W -f='${Status}' tintora 2>/dev/null | grep -q 'install ok installed'; then
  skip "a tintora package is installed already (apt-get purge tintora to test this one)"
fi

work=$(mktemp -d /tmp/tintora-package.XXXXXX)
installed=
cleanup() {
  if [ -n "$installed" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tintora >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step() { echo "== $*"; }

step "building the package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/cpack/tintora_*.deb)
[ -f "$deb" ] || { echo "no package was written"; cat "$work/cpack.log"; exit 1; }
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends

step "lintian"
lintian --info --fail-on error,warning "$deb"

step "AppStream and the desktop entry"
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate-tree --no-net "$work/root"
desktop-file-validate "$work/root/usr/share/applications/app.tintora.Tintora.desktop"

# What the build tree's own tintora says, for the installed one to match.
"$build/bin/tintora" info '#1A2B3C' >"$work/expected-info"

step "installing into a staging folder (DESTDIR)"
# A prefix the build was not configured for: the staged copy must find its
# data beside itself.
DESTDIR="$work/staged" cmake --install "$build" --prefix /opt/tintora >"$work/install.log" ||
  { cat "$work/install.log"; exit 1; }
export STAGED_TINTORA=$work/staged/opt/tintora/bin/tintora

step "installing with apt-get"
mkdir "$work/fresh"
cp "$deb" "$work/fresh/"
installed=yes
(cd "$work/fresh" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ./"$(basename "$deb")")

step "the installed program, source and build trees hidden"
# The harness finds its bus configuration as it does in the source tree.
mkdir "$work/x11" "$work/support"
cp "$here/installed-app.sh" "$work/"
cp "$source/tests/x11/run-under-x11.sh" "$work/x11/"
cp "$source/tests/support/session-bus.conf" "$work/support/"
unshare --mount -- bash -c '
  set -e
  mount --make-rprivate /
  # Innermost first: a build tree inside the source tree is gone once the
  # source tree is covered.
  for hidden in "$@"; do mount -t tmpfs tmpfs "$hidden"; done
  exec "'"$work"'/x11/run-under-x11.sh" "'"$work"'/installed-app.sh" "'"$work"'/expected-info" "$@"
' hide "$build" "$source"
