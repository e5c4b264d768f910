/*
 * Ties the bookkeeping periods of an establishment to their parent object and builds the query
 * that lists them. The key fields are copied from the parent at construction and again before
 * listing, so the query follows the parent's current key. Indicadores supplies the column names
 * both for the select and for the description columns made from them.
 */
#include "U_estabelecimento_escrita.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Estabelecimento.h"
#include "U_FiltroLicenca.h"
#include "U_Formatacao.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// "2024/Março": the year and the month's Portuguese name, from our own names rather than the
// server's locale.
QString SQLPeriodoEscrita() {
    // Collects one branch per month, " when 1 then 'Janeiro'" and so on to 12, and puts them into
    // the case below.
    QString meses;
    for (int m = 1; m <= 12; ++m)
        meses += QStringLiteral(" when %1 then %2").arg(m).arg(TConexaoServidor::Texto(NomeMes(m)));
    return QStringLiteral(
               "concat(to_char(dta_linhadotempo, 'yyyy'), '/', "
               "case extract(month from dta_linhadotempo)::int%1 end) "
               "as Periodo_escrita")
        .arg(meses);
}

}  // namespace

Testabelecimento_escrita::Testabelecimento_escrita(TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Without a parent the key fields stay as they are, and whoever creates the object has to fill
    // them.
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

Testabelecimento_escrita::~Testabelecimento_escrita() = default;

// Each name must start with "flg_": SQLListarFilhos cuts four characters to name the description
// column.
const QStringList& Testabelecimento_escrita::Indicadores() {
    static const QStringList k = {QStringLiteral("flg_ind_exp"),  QStringLiteral("flg_ind_ccrf"),
                                  QStringLiteral("flg_ind_comb"), QStringLiteral("flg_ind_usina"),
                                  QStringLiteral("flg_ind_va"),   QStringLiteral("flg_ind_ee"),
                                  QStringLiteral("flg_ind_cart"), QStringLiteral("flg_ind_form"),
                                  QStringLiteral("flg_ind_aer")};
    return k;
}

void Testabelecimento_escrita::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TEstabelecimento*>(ObjetoPai);
    // A parent of another class leaves the key untouched.
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    cod_festabelecimento = pai->cod_festabelecimento;
    Setcnpj_licenca(pai->cnpj_licenca());
}

QString Testabelecimento_escrita::SQLListarFilhos() {
    // The parent's key may have changed since this object was created.
    if (FObjetoNegocioPai != nullptr)
        AcertarChaveObjetoFilho(FObjetoNegocioPai);
    // FiltroLicenca is joined directly to the last value, so its text has to bring its own leading
    // space and "and".
    const QString filtro =
        QStringLiteral(
            " from tab_festabelecimento_escrita "
            "where cod_fcontribuinte = %1 "
            "and cod_festabelecimento = %2%3")
            .arg(TConexaoServidor::Texto(cod_fcontribuinte),
                 TConexaoServidor::Texto(cod_festabelecimento), FiltroLicenca(cnpj_licenca()));
    // When the Sim/Não dataset or a lookup raises a standard exception, the list still opens by
    // the simpler select below, without descriptions and without the order.
    try {
        TClientDataSet simNao;
        TiposFiscais::MontarDataSetTipoSimNao(&simNao);
        QString descricoes;
        for (const QString& flag : Indicadores()) {
            // "flg_ind_exp" becomes "des_ind_exp".
            const QString des = QStringLiteral("des_") + flag.mid(4);
            descricoes += FConexaoServidor->SQLLookupCaseWhen(
                QString(), flag, des, QString(), QStringLiteral("CHAVE_COMBO"),
                QStringLiteral("DESC_COMBO"), &simNao);
        }
        // The descriptions are followed directly by the period expression, so each lookup text has
        // to end with its own comma.
        return QStringLiteral(
                   "select cod_fcontribuinte, cod_festabelecimento, "
                   "dta_linhadotempo, ") +
               Indicadores().join(QStringLiteral(", ")) + QStringLiteral(", ") + descricoes +
               SQLPeriodoEscrita() + filtro + QStringLiteral(" order by dta_linhadotempo desc");
    } catch (const std::exception&) {
        return QStringLiteral("select ") + SQLPeriodoEscrita() + QStringLiteral(", *") + filtro;
    }
}

void Testabelecimento_escrita::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // Checked for every operation, as the period is what tells apart the rows of one
    // establishment.
    if (dta_linhadotempo.Vazia())
        throw EVorstalAlert(QStringLiteral("O período da escrituração dever ser informado!"));
}
