#!/usr/bin/env bash
# Installs the Debian packages Tintora needs to build, run and test, and
# those named as arguments (the fuzz build's compiler, say).
# Idempotent: only packages that dpkg reports missing are installed, and the
# package lists are refreshed once, right before the first install.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
  liblcms2-dev libgs-common
  # desktop: global shortcuts on X11, the clipboard by shortcut on Wayland
  libxcb1-dev libxcb-keysyms1-dev libwayland-dev libwayland-bin
  # the pick latency benchmark: keys through XTest
  libxcb-xtest0-dev
  # desktop tests: a real X server, window manager, tray, clipboard and input
  xvfb openbox trayer xdotool xclip x11-utils fonts-dejavu-core
  # two screens side by side: Xorg on its dummy driver, laid out with xrandr
  xserver-xorg-core xserver-xorg-video-dummy
  # portal tests: a private session bus
  dbus
  # Wayland tests: a headless sway with its background and tray, the real
  # portals (PickColor runs grim and slurp), input, clipboard, a notification
  # server, Qt's Wayland platform, and the virtual pointer's build (as the
  # app's, with wayland-protocols)
  sway swaybg grim slurp wtype wl-clipboard mako-notifier qt6-wayland
  xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk pipewire
  wayland-protocols
  # locale tests: the sources localedef compiles a decimal-comma locale from
  locales
  # palette export tests: a Sass compiler and a browser-grade CSS parser
  sassc python3 python3-tinycss2
  # install and package: manual page, package checks, the installed app's test
  help2man lintian appstream desktop-file-utils x11-xserver-utils
  # local backend: server and database
  qt6-httpserver-dev qt6-websockets-dev libqt6sql6-psql postgresql postgresql-contrib
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "install-deps: these packages are missing: ${missing[*]}" >&2
  echo "install-deps: run as root, or give this user password-less sudo, or install them yourself." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
