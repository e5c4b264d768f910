#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes of it.
set -u
root=${1:-.}
cd "$root" || exit 2
fmt=$(command -v clang-format || command -v clang-format-14) || { echo "clang-format not found"; exit 2; }
mapfile -d '' files < <(find src apps tests benches tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null)
[ ${#files[@]} -eq 0 ] && exit 0
out=$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$fmt" --style=file --dry-run --Werror 2>&1 | grep -E 'code should be clang-formatted' | cut -d: -f1 | sort -u)
if [ -n "$out" ]; then
  printf 'não formatado: %s\n' $out
  exit 1
fi
exit 0
