#!/usr/bin/env bash
# Builds everything and runs every test: the README's test command, and what
# CI runs. Usage: bash tools/test.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bash "$root/tools/install-deps.sh"

export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=1
jobs=$(nproc)

# CPU seconds (user + system) of every process this shell has waited for. `times`
# runs in this shell itself: in a subshell it would count only the subshell's.
tempos=$(mktemp)
trap 'rm -f "$tempos"' EXIT
cpu_filhos() {  # cpu_filhos <variable>
    times >"$tempos"
    printf -v "$1" '%s' "$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m")
        printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$tempos")"
}

t0=$(date +%s)
cpu_filhos c0
# CI only runs the tests: no debug information to write.
cmake -S "$root" -B "$build" -G Ninja -DLEDRAVON_WERROR=ON -DLEDRAVON_INFO_DEPURACAO=OFF >/dev/null
cmake --build "$build" -j "$jobs"
cpu_filhos c1
t1=$(date +%s)
echo "Compilação: $((t1 - t0)) s, CPU $(awk -v a="$c0" -v b="$c1" 'BEGIN { printf "%.1f", b - a }') s"

export QT_QPA_PLATFORM=offscreen
rc=0
# Number and date formats must not depend on the machine's locale: the suites
# that format run once more under the Brazilian locale.
LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 ctest --test-dir "$build" -j "$jobs" --output-on-failure \
    -R 'TiposBasicos|FuncoesBasicas|ClientDataSet' || rc=1
# Dates and times must not depend on the machine's time zone: the suites that
# store, read and format them run once more in a Brazilian zone with daylight
# saving (its skipped midnights and repeated hours among their cases).
TZ=America/Sao_Paulo ctest --test-dir "$build" -j "$jobs" --output-on-failure \
    -R 'DatasHorarioVerao|TiposBasicos|FuncoesBasicas|ClientDataSet|^ClasseNegocio$|Parametrizada|^ConexaoServidor_|CopiarLinhas|AlertaAjusteData' || rc=1
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 ctest --test-dir "$build" -j "$jobs" --output-on-failure || rc=1
t2=$(date +%s)
echo "Testes: $((t2 - t1)) s"
exit $rc
