/*
 * Gets the backend's process number from a TConexaoServidorDBO itself, or else by query, with an
 * empty string when no row comes.
 */
#include "U_ProcessoServidor.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"

QString ProcessoServidor::DaSessao(TConexaoServidor& Conexao) {
    if (auto* direta = qobject_cast<TConexaoServidorDBO*>(&Conexao))
        return direta->ProcessoServidor();
    TClientDataSet ds;
    Conexao.AbrirSQL(QStringLiteral("select pg_backend_pid()"), ds);
    return ds.Active() && !ds.IsEmpty() ? ds.Fields(0)->AsString() : QString();
}
