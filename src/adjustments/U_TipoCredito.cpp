/*
 * Builds the SQL that looks up credit types and the statement that inserts one, and gives the
 * captions of their columns. Both lookups start from the same query description and add the same
 * condition on code and validity. They differ in the match: one searches for the typed text, the
 * other compares an integer code.
 */
#include "U_TipoCredito.h"

#include "U_ClientDataSet.h"
#include "U_DialetoSQL.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigoTipoCredito = QStringLiteral("t.cod_ftipo_credito");

TConsultaCodigo ConsultaTipoCredito() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_ftipo_credito t");
    c.Chave = kCodigoTipoCredito;
    c.Descricao =
        Concatenar({kCodigoTipoCredito, Separador(), QStringLiteral("t.des_tipo_credito")});
    c.Colunas = {QStringLiteral("t.des_tipo_credito")};
    c.Ordem = kCodigoTipoCredito;
    return c;
}

// Code 0 is never offered; a reference date keeps the types valid after it.
QString CondicaoTipoCredito(const QString& DataReferencia) {
    // Starting from this test means the condition is never empty, so a caller can put " and "
    // before it without checking.
    QString c = kCodigoTipoCredito + QStringLiteral(" <> 0");
    const QString texto = DataReferencia.trimmed();
    if (texto.isEmpty())
        return c;
    // An impossible date such as 31/02/2024 comes back invalid, so it stops the lookup with a
    // message instead of silently dropping the validity filter.
    const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw EVorstalAlert(QStringLiteral("Data de referência inválida: ") + texto);
    // The comparison is strict: with 31/12/2023 as the reference, a type that ends on that day is
    // left out and one that ends on 01/01/2024 stays. The parentheses keep the "or" from undoing
    // the other conditions joined by "and".
    return c + QStringLiteral(" and (t.dta_fin > ") + TDialetoSQL::DataToSQL(bdPostgreSQL, data) +
           QStringLiteral(" or t.dta_fin is null)");
}

}  // namespace

TTipoCredito::TTipoCredito(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

QString TTipoCredito::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FTIPO_CREDITO"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_TIPO_CREDITO"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_INI"))
        return QStringLiteral("Data Inicial");
    if (n == QLatin1String("DTA_FIN"))
        return QStringLiteral("Data final");
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

QString TTipoCredito::SQLComboTipoCredito(const QString& Valor, const QString& DataReferencia) {
    return SQLPesquisa(ConsultaTipoCredito(), Valor, CondicaoTipoCredito(DataReferencia));
}

QString TTipoCredito::SQLComboTipoCredito(qint64 Valor, const QString& DataReferencia) {
    TConsultaCodigo c = ConsultaTipoCredito();
    // The condition fixes the code to a single value, so sorting by code would change nothing.
    c.Ordem.clear();
    return SQLCodigo(c, CodigoIgualInteiro(kCodigoTipoCredito, Valor) + QStringLiteral(" and ") +
                            CondicaoTipoCredito(DataReferencia));
}

QString TTipoCredito::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    // The object's values are the fallback for each column separately: a current row without
    // des_tipo_credito gives its own code and the object's description. A null, closed or empty
    // dataset leaves both values to the object.
    qint64 codigo = cod_ftipo_credito;
    QString descricao = des_tipo_credito;
    if (DataSet != nullptr && DataSet->Active() && !DataSet->IsEmpty()) {
        if (const TField* f = DataSet->FindField(QStringLiteral("cod_ftipo_credito")))
            codigo = f->AsString().toLongLong();
        if (const TField* f = DataSet->FindField(QStringLiteral("des_tipo_credito")))
            descricao = f->AsString();
    }
    return QStringLiteral(
               "insert into tab_ftipo_credito (cod_ftipo_credito, des_tipo_credito) "
               "values (") +
           QString::number(codigo) + QStringLiteral(", ") + Texto(descricao) + QStringLiteral(")");
}
