#!/bin/sh
# Installs what the build needs, only the packages that are missing.
set -e
missing=""
for pkg in cmake g++ make libboost-dev googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev; do
  dpkg -s "$pkg" >/dev/null 2>&1 || missing="$missing $pkg"
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
fi
