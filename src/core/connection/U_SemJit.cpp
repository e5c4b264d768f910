#include "U_SemJit.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_Field.h"

TSemJit::TSemJit(TConexaoServidor* Conexao, const QString& MemoriaTrabalho) : FConexao(Conexao) {
    if (FConexao == nullptr || FConexao->TipoBD() != bdPostgreSQL)
        return;
    const bool memoria = !MemoriaTrabalho.isEmpty();
    TClientDataSet jit;
    FConexao->AbrirSQL(
        QStringLiteral("select a.anterior, a.memoria, set_config('jit', 'off', false)") +
            (memoria ? QStringLiteral(", set_config('work_mem', %1, false)")
                           .arg(TDialetoSQL::Texto(MemoriaTrabalho))
                     : QString()) +
            QStringLiteral(" from (select current_setting('jit') as anterior, "
                           "current_setting('work_mem') as memoria offset 0) a"),
        &jit);
    jit.First();
    // The setting is a boolean: only its two spellings go back into the statement.
    FAnterior = jit.FieldByName(QStringLiteral("anterior"))->AsString() == QLatin1String("off")
                    ? QStringLiteral("off")
                    : QStringLiteral("on");
    if (memoria)
        FMemoriaAnterior = jit.FieldByName(QStringLiteral("memoria"))->AsString();
    FAtivo = true;
}

TSemJit::~TSemJit() {
    try {
        Restaurar();
    } catch (...) {
        // A lost session took the settings with it; the caller's own error stands.
    }
}

void TSemJit::Restaurar() {
    if (!FAtivo)
        return;
    FAtivo = false;
    TClientDataSet jit;
    FConexao->AbrirSQL(
        QStringLiteral("select set_config('jit', '%1', false)").arg(FAnterior) +
            (FMemoriaAnterior.isEmpty() ? QString()
                                        : QStringLiteral(", set_config('work_mem', %1, false)")
                                              .arg(TDialetoSQL::Texto(FMemoriaAnterior))),
        &jit);
}
