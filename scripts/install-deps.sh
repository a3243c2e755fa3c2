#!/usr/bin/env bash
# Puts every Debian package that building, testing and running the client needs onto this machine.
# Safe to run again: it installs only what is missing and refreshes the package lists only then.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld mold time clang zlib1g-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-l10n-tools qt6-translations-l10n
  qt6-multimedia-dev qt6-charts-dev
  qt6-webengine-dev qt6-pdf-dev
  libxlsxwriter-dev libminizip-dev
  qcoro-qt6-dev
  nlohmann-json3-dev libtsl-ordered-map-dev rapidjson-dev
  libbenchmark-dev
  libphonenumber-dev libicu-dev libprotobuf-dev libboost-dev
  libsecret-1-dev
  cups libcups2-dev
  libqrencode-dev
  osslsigncode openssl ca-certificates
  xvfb xauth x11-utils openbox
  poppler-utils unzip
  fonts-roboto-unhinted fonts-material-design-icons-iconfont
  iso-flags-png-320x240
)

# One query for all of them: a query each took seconds of every test run.
status=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  if ! grep -qx "$p install ok installed" <<<"$status"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
