/*
 * Changes one session setting through SQL and remembers the previous value for putting it back.
 * The connection must outlive the object, which keeps only a pointer.
 */
#include "U_AjusteSessao.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"

TAjusteSessao::TAjusteSessao(TConexaoServidor* Conexao, const QString& Nome, const QString& Valor,
                             const QStringList& Valores)
    : FConexao(Conexao), FNome(Nome) {
    if (FConexao == nullptr || FConexao->TipoBD() != bdPostgreSQL)
        return;
    // Name and values come from the code, never from outside.
    TClientDataSet ajuste;
    // "offset 0" keeps the subquery separate, so the old value is read before set_config replaces
    // it; false makes the change last beyond the transaction.
    FConexao->AbrirSQL(QStringLiteral("select a.anterior, set_config('%1', '%2', false) from "
                                      "(select current_setting('%1') as anterior offset 0) a")
                           .arg(FNome, Valor),
                       &ajuste);
    ajuste.First();
    const QString anterior = ajuste.FieldByName(QStringLiteral("anterior"))->AsString();
    FAnterior = Valores.contains(anterior) ? anterior : Valores.value(0);
    FAtivo = true;
}

TAjusteSessao::~TAjusteSessao() {
    try {
        Restaurar();
    } catch (...) {
        // A lost session took the setting with it; the caller's own error stands.
    }
}

void TAjusteSessao::Restaurar() {
    if (!FAtivo)
        return;
    // Cleared before the statement runs, so the destructor does not repeat a restore that failed.
    FAtivo = false;
    TClientDataSet ajuste;
    FConexao->AbrirSQL(QStringLiteral("select set_config('%1', '%2', false)").arg(FNome, FAnterior),
                       &ajuste);
}
