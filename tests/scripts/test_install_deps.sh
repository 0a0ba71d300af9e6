#!/usr/bin/env bash
# The package check of `make`: with every listed package installed (as after `make deps`), it prints
# nothing and calls neither apt-get nor sudo. A listed name dpkg never reports installed, such as a
# virtual package, would make every build ask apt-get again.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\nexit 0\n' "$tool" "$stubs" > "$stubs/$tool"
  chmod +x "$stubs/$tool"
done

fail() { echo "FAIL: $*" >&2; exit 1; }

while read -r pkg; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || fail "$pkg is listed but dpkg does not report it installed ($status)"
done < <(grep -v '^\s*#' "$root/scripts/packages.txt" | sed 's/\s*$//' | grep -v '^$')

out=$(PATH="$stubs:$PATH" bash "$root/scripts/install-deps.sh" 2>&1) || fail "the check failed: $out"
[[ -z "$out" ]] || fail "the check printed: $out"
[[ ! -e "$stubs/calls" ]] || fail "the check called: $(cat "$stubs/calls")"
echo "PASS: the package check is silent and installs nothing"
