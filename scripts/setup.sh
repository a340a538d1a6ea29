#!/usr/bin/env bash
# Installs what the build (and, with "test", the tests) need on Debian 12. Idempotent.
set -euo pipefail
pkgs=(cmake g++ make qt6-base-dev qt6-serialport-dev qt6-serialbus-dev qt6-translations-l10n)
if [ "${1:-}" = test ]; then
  pkgs+=(python3-pymodbus socat xvfb xauth poppler-utils libbenchmark-dev locales)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# The tests run once more in Spanish: make that locale where it is missing.
if [ "${1:-}" = test ] && ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO localedef -i es_ES -c -f UTF-8 es_ES.UTF-8
fi
