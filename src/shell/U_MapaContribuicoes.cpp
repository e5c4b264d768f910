/*
 * Opens a map's query with uniform error reporting, runs a callback over its rows and checks an
 * end-of-validity date, all on a data set that the caller supplies and whose cursor these
 * functions move.
 */
#include "U_MapaContribuicoes.h"

#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace MapaContribuicoes {

void AbrirMapa(TClasseNegocio& Objeto, TConexaoServidor& Conexao,
               const std::function<QString()>& Sql, TClientDataSet& DataSet, const QString& Origem,
               const QString& Falha) {
    try {
        // Sql is called inside the try, so an error while building the statement is reported like
        // one from opening it.
        Conexao.AbrirSQL(Sql(), DataSet);
    } catch (const std::exception& e) {
        DataSet.Close();
        const QString texto = Origem + QStringLiteral(": ") + MensagemExcecao(e);
        Objeto.GravarLog(tlErro, texto, true);
        throw EVorstalDBError(Falha, texto);
    }
}

void PercorrerLinhas(TClientDataSet& DataSet, const std::function<void()>& Linha) {
    DataSet.DisableControls();
    try {
        for (DataSet.First(); !DataSet.Eof(); DataSet.Next())
            Linha();
    } catch (...) {
        DataSet.EnableControls();
        DataSet.First();
        throw;
    }
    DataSet.EnableControls();
    DataSet.First();
}

bool VigenteEm(TClientDataSet& DataSet, const QString& CampoFim, const QDate& Data) {
    if (DataSet.IsEmpty())
        return true;
    DataSet.First();
    const TField* fim = DataSet.FieldByName(CampoFim);
    if (fim->IsNull())
        return true;
    // The end date itself still counts: an end of 31 January is valid on 31 January and not on 1
    // February.
    return fim->AsDateTime().date() >= Data;
}

}  // namespace MapaContribuicoes
