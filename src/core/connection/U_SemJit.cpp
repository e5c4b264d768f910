#include "U_SemJit.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"

TSemJit::TSemJit(TConexaoServidor* Conexao) : FConexao(Conexao) {
    if (FConexao == nullptr || FConexao->TipoBD() != bdPostgreSQL)
        return;
    TClientDataSet jit;
    FConexao->AbrirSQL(
        QStringLiteral("select a.anterior, set_config('jit', 'off', false) from (select "
                       "current_setting('jit') as anterior offset 0) a"),
        &jit);
    jit.First();
    // The setting is a boolean: only its two spellings go back into the statement.
    FAnterior = jit.FieldByName(QStringLiteral("anterior"))->AsString() == QLatin1String("off")
                    ? QStringLiteral("off")
                    : QStringLiteral("on");
    FAtivo = true;
}

TSemJit::~TSemJit() {
    try {
        Restaurar();
    } catch (...) {
        // A lost session took the setting with it; the caller's own error stands.
    }
}

void TSemJit::Restaurar() {
    if (!FAtivo)
        return;
    FAtivo = false;
    TClientDataSet jit;
    FConexao->AbrirSQL(QStringLiteral("select set_config('jit', '%1', false)").arg(FAnterior),
                       &jit);
}
