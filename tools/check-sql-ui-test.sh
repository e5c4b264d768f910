#!/usr/bin/env bash
# The check that windows hold no SQL, run on planted source trees: each case is
# one file, where it lies and whether the check must refuse it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0

caso() {  # caso <refuse|accept> <path> <content>
    rm -rf "$tmp/src"
    mkdir -p "$tmp/$(dirname "$2")"
    printf '%s\n' "$3" >"$tmp/$2"
    bash "$here/check-sql-ui.sh" "$tmp" >/dev/null
    local rc=$?
    if { [ "$1" = refuse ] && [ $rc -ne 1 ]; } || { [ "$1" = accept ] && [ $rc -ne 0 ]; }; then
        echo "FALHOU ($1, saída $rc): $2: $3"
        falhas=$((falhas + 1))
    fi
}

caso refuse src/area/ui/U_Janela.cpp 'QString s = QStringLiteral("select cod from tab_x where a = 1");'
caso refuse src/area/ui/U_Janela.cpp 'QString s = QStringLiteral("SELECT cod, "
                                              "nome FROM tab_x");'
caso refuse src/area/ui/sub/U_Janela.h 'const char* k = "insert into tab_x values (1)";'
caso refuse src/area/ui/U_Janela.cpp 'auto s = QStringLiteral("update tab_x set a = 1");'
caso refuse src/area/ui/U_Janela.cpp 'auto s = QString::fromLatin1("delete from tab_x");'
caso refuse src/area/ui/U_Janela.cpp 'auto s = QStringLiteral(R"(select a
from tab_x)");'
caso accept src/area/ui/U_Janela.cpp '// select cod from tab_x
/* delete from tab_x */ int a = 0;'
caso accept src/area/ui/U_Janela.cpp 'auto s = QStringLiteral("Selecione o arquivo de origem"); auto t = tr("Atualizar (update) registros");'
caso accept src/area/ui/U_Janela.cpp "char c = '\"'; auto s = QStringLiteral(\"select\") + QStringLiteral(\"o registro\"); // \" from"
caso accept src/area/U_Negocio.cpp 'auto s = QStringLiteral("select cod from tab_x");'

[ $falhas -eq 0 ] && echo "verificação de SQL em janelas: todos os casos certos"
exit $((falhas > 0))
