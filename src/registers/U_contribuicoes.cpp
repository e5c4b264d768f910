#include "U_contribuicoes.h"

#include <QDate>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Contribuinte.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

namespace {

QString Texto(const QString& v) {
    return TConexaoServidor::Texto(v);
}

double Aliquota(const char* coluna, const QString& contribuinte, TConexaoServidor* conexao,
                const QDate& data) {
    TClientDataSet ds;
    conexao->AbrirSQL(TContribuicoes::SQLRetornarAliquotaPISCOFINS(conexao, contribuinte, data),
                      ds);
    if (ds.IsEmpty())
        return 0;
    ds.First();
    return ds.FieldByName(QString::fromLatin1(coluna))->AsFloat();
}

}  // namespace

TContribuicoes::TContribuicoes(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

TContribuicoes::~TContribuicoes() = default;

void TContribuicoes::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TContribuinte*>(ObjetoPai);
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    Setcnpj_licenca(pai->cnpj_licenca());
    if (pai->flg_inc_trib != QLatin1String("3"))
        cod_finc_trib = pai->flg_inc_trib;
}

QString TContribuicoes::SQLListarFilhos() {
    const auto* pai = qobject_cast<const TContribuinte*>(FObjetoNegocioPai);
    const QString contribuinte = pai != nullptr ? pai->cod_fcontribuinte : cod_fcontribuinte;
    QString sql = QStringLiteral(
                      "select it.des_inc_trib, ic.* from tab_finc_trib_contrib ic "
                      "inner join tab_finc_trib it on it.cod_finc_trib = ic.cod_finc_trib "
                      "where ic.cod_fcontribuinte = %1%2")
                      .arg(Texto(contribuinte),
                           FiltroLicenca(pai != nullptr ? pai->cnpj_licenca() : cnpj_licenca(),
                                         QStringLiteral("ic")));
    if (pai != nullptr && pai->flg_inc_trib != QLatin1String("3"))
        sql += QStringLiteral(" and ic.cod_finc_trib = ") + Texto(pai->flg_inc_trib);
    return sql;
}

void TContribuicoes::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (cod_fcontribuinte.isEmpty())
        throw EVorstalAlert(QStringLiteral("O código do contribuinte deve ser informado!"));
    if (cod_finc_trib.isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O código de Indicador de Incidência Tributária deve ser informado!"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência deve ser informada!"));
}

QString TContribuicoes::SQLRetornarAliquotaPISCOFINS(TConexaoServidor* Conexao,
                                                     const QString& Contribuinte,
                                                     const QDate& Data) {
    return QStringLiteral(
               "select alq_pis_entrada, alq_cofins_entrada, alq_pis_saida, "
               "alq_cofins_saida from tab_finc_trib_contrib "
               "where cod_fcontribuinte = %1 and dta_vigencia <= %2 "
               "order by dta_vigencia desc limit 1")
        .arg(Texto(Contribuinte), Conexao->DateToDateSQL(Data));
}

double TContribuicoes::RetornarAliquotaPIS_ENTRADA(const QString& Contribuinte,
                                                   TConexaoServidor* Conexao, const QDate& Data) {
    return Aliquota("ALQ_PIS_ENTRADA", Contribuinte, Conexao, Data);
}
double TContribuicoes::RetornarAliquotaPIS_SAIDA(const QString& Contribuinte,
                                                 TConexaoServidor* Conexao, const QDate& Data) {
    return Aliquota("ALQ_PIS_SAIDA", Contribuinte, Conexao, Data);
}
double TContribuicoes::RetornarAliquotaCOFINS_ENTRADA(const QString& Contribuinte,
                                                      TConexaoServidor* Conexao,
                                                      const QDate& Data) {
    return Aliquota("ALQ_COFINS_ENTRADA", Contribuinte, Conexao, Data);
}
double TContribuicoes::RetornarAliquotaCOFINS_SAIDA(const QString& Contribuinte,
                                                    TConexaoServidor* Conexao, const QDate& Data) {
    return Aliquota("ALQ_COFINS_SAIDA", Contribuinte, Conexao, Data);
}
