/*
 * Lists the history rows of a fiscal period and fills objects from them. The constructor and
 * SQLListarFilhos both take their keys from the parent period: the first keeps a copy, the second
 * asks the parent again when the query is built. A dataset row then passes through
 * CopiarColunasEscrita, which sets the attributes by column name.
 */
#include "U_ControleEscritaHistorico.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"

void CopiarColunasEscrita(TClasseNegocio& Destino, TClientDataSet* DataSet) {
    // A null dataset leaves Destino as it was.
    if (!DataSet)
        return;
    // Each name is both the dataset column and the attribute of Destino, so the two must be
    // spelled alike. The list a name stands in decides the type it is read as.
    static const char* const kTextos[] = {
        "cod_fcontribuinte", "cod_festabelecimento", "flg_livro_fiscal",      "flg_status_escrita",
        "flg_status_envio",  "num_recibo_envio",     "flg_ocorrencia_escrita"};
    static const char* const kDatas[] = {"dta_ini_escrita", "dta_fim_escrita",
                                         "dta_status_escrita"};
    static const char* const kInteiros[] = {"num_fescrita_fiscal", "cod_usuario"};
    for (const char* c : kTextos) {
        const QString nome = QLatin1String(c);
        Destino.SetarValorAtributo(nome, DataSet->FieldByName(nome)->AsString());
    }
    for (const char* c : kDatas) {
        const QString nome = QLatin1String(c);
        Destino.SetarValorAtributo(nome, DataSet->FieldByName(nome)->AsDateTime());
    }
    for (const char* c : kInteiros) {
        const QString nome = QLatin1String(c);
        Destino.SetarValorAtributo(nome, DataSet->FieldByName(nome)->AsInteger());
    }
}

TControleEscritaHistorico::TControleEscritaHistorico(TConexaoServidor* ConexaoServidor,
                                                     TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (const auto* periodo = qobject_cast<const TControleEscrita*>(ObjetoPai)) {
        cod_fcontribuinte = periodo->cod_fcontribuinte;
        cod_festabelecimento = periodo->cod_festabelecimento;
    }
}

TControleEscritaHistorico::~TControleEscritaHistorico() = default;

QString TControleEscritaHistorico::SQLListarFilhos() {
    QString licenca = Fcnpj_licenca;
    QString contribuinte = cod_fcontribuinte;
    QString estabelecimento = cod_festabelecimento;
    // The parent's present keys replace the object's own, which serve only when the parent is not
    // a TControleEscrita.
    if (const auto* periodo = qobject_cast<const TControleEscrita*>(FObjetoNegocioPai)) {
        licenca = periodo->cnpj_licenca();
        contribuinte = periodo->cod_fcontribuinte;
        estabelecimento = periodo->cod_festabelecimento;
    }
    return QStringLiteral("select * from tab_fescrita_fiscal where cnpj_licenca = ") +
           TConexaoServidor::Texto(licenca) + QStringLiteral(" and cod_fcontribuinte = ") +
           TConexaoServidor::Texto(contribuinte) + QStringLiteral(" and cod_festabelecimento = ") +
           TConexaoServidor::Texto(estabelecimento);
}

void TControleEscritaHistorico::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    CopiarColunasEscrita(*this, DataSet);
}

// The history offers no insert statement for integration: the result is empty whatever the row.
QString TControleEscritaHistorico::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}
