#include "U_CalculoImposto.h"

#include "U_CalculoImpostoComum.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_OutrasIcmsItem.h"

namespace {

// XML-imported data carries this source system ("VOLMERIK  " as stored).
bool SistemaXmlCalculo(const QString& Sistema) {
    return Sistema.trimmed().compare(QLatin1String("Volmerik"), Qt::CaseInsensitive) == 0;
}

long double LongoMoeda(const Currency& Valor) {
    return static_cast<long double>(Valor.Raw()) / static_cast<long double>(Currency::Escala);
}

}  // namespace

TCalculoImposto::TCalculoImposto(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {
    if (DM_Dados != nullptr) {
        FCodFContribuinte = DM_Dados->DadosLogin.cod_contribuinte;
        FCnpjLicenca = DM_Dados->DadosLogin.chave_licenca;
    }
    if (FConexaoServidor == nullptr || FCodFContribuinte.trimmed().isEmpty())
        return;
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("SELECT FLG_INC_TRIB, COD_AJUSTE_ICMS FROM TAB_FCONTRIBUINTE  WHERE "
                       "COD_FCONTRIBUINTE = ") +
            TConexaoServidor::Texto(FCodFContribuinte) + CondicaoLicenca(QString()),
        ds);
    if (!ds.Active() || ds.IsEmpty())
        return;
    ds.First();
    FContribuinteSN =
        ds.FieldByName(QStringLiteral("FLG_INC_TRIB"))->AsString().trimmed() == QLatin1String("4");
    FAjusteDiferencial = ds.FieldByName(QStringLiteral("COD_AJUSTE_ICMS"))->AsString();
}

TCalculoImposto::~TCalculoImposto() = default;

void TCalculoImposto::CalculaICMS(const QString& Sistema, const QString& CST, double BaseCalc,
                                  double BaseCalcST, double Alq, double AlqST, double AlqMVA,
                                  double AlqRed, double AlqRedST, double IPI, double item) {
    Q_UNUSED(BaseCalcST);
    Q_UNUSED(AlqRedST);
    using CalculoImposto::Moeda;
    const qint64 codigo = CalculoImposto::Inteiro(CST);
    const bool csosn = CalculoImposto::EhCSOSN(codigo);
    const qint64 cst = csosn ? -1 : CalculoImposto::Inteiro(CST.mid(1, 2));
    const bool xml = SistemaXmlCalculo(Sistema);

    const long double I = item;
    const long double alq = Alq;
    const long double alqST = AlqST;
    const Currency valorItem = Moeda(I);
    // Own ICMS on the item value.
    const Currency V = Moeda(alq / 100.0L * I);
    // The ST amount on a given ST base, less the own ICMS when there is one.
    const auto S = [&](const Currency& base) {
        if (AlqST <= 0)
            return Currency();
        const long double st = alqST / 100.0L * LongoMoeda(base);
        return V > Currency() ? Moeda(st - LongoMoeda(V)) : Moeda(st);
    };
    const long double comIPI = I + static_cast<long double>(IPI);
    const Currency B = AlqMVA > 0
                           ? Moeda(comIPI * (100.0L + static_cast<long double>(AlqMVA)) / 100.0L)
                           : Moeda(comIPI);

    TRecICMS rec;
    if (csosn) {
        rec.BaseCalcICMSST = B;
        rec.AlqICMSST = AlqST;
        rec.ValorICMSST = S(B);
    } else {
        switch (cst) {
            case 0:
                rec.BaseCalcICMS = valorItem;
                rec.AlqICMS = Alq;
                rec.ValorICMS = V;
                break;
            case 10:
                rec.BaseCalcICMS = valorItem;
                rec.AlqICMS = Alq;
                rec.ValorICMS = Alq > 0 ? V : Currency();
                rec.BaseCalcICMSST = B;
                rec.AlqICMSST = AlqST;
                rec.ValorICMSST = S(B);
                break;
            case 20: {
                const Currency R = xml || AlqRed <= 0
                                       ? Moeda(BaseCalc)
                                       : Moeda(static_cast<long double>(BaseCalc) *
                                               (1.0L - static_cast<long double>(AlqRed) / 100.0L));
                rec.BaseCalcICMS = R;
                rec.AlqICMS = Alq;
                rec.ValorICMS = Moeda(alq / 100.0L * LongoMoeda(R));
                break;
            }
            case 30:
                rec.BaseCalcICMSST = B;
                rec.AlqICMSST = AlqST;
                rec.ValorICMSST = S(B);
                break;
            case 40:
            case 41:
            case 50:
            case 51:
            case 60:
            case 90:
                break;
            case 70: {
                const Currency base = xml ? valorItem : B;
                rec.BaseCalcICMSST = base;
                rec.ValorICMSST = S(base);
                break;
            }
            default:
                FRecICMS = rec;
                return;
        }
    }
    // The item's value outside the base: exempt or other by the situation (OutrasIcmsItem);
    // every CSOSN is other.
    const Currency fora = rec.BaseCalcICMS <= valorItem ? valorItem - rec.BaseCalcICMS : Currency();
    if (!csosn && OutrasIcmsItem::Isenta(QString::number(cst).rightJustified(2, QLatin1Char('0'))))
        rec.ValorISENTAS = fora;
    else
        rec.ValorOUTRAS = fora;
    FRecICMS = rec;
}

void TCalculoImposto::CalculaBase(double bcIcms, double vlrItem, double bcST, double vlrIPI,
                                  double alqICMS, double alqICMSNFE, double alqST, double alqSTNFE,
                                  double vlrICMS, double vlrST, double IVA, const QString& CST) {
    Q_UNUSED(IVA);
    Q_UNUSED(CST);
    using CalculoImposto::Moeda;
    if (bcIcms == 0)
        bcIcms = vlrItem;
    if (bcST == 0)
        bcST = static_cast<double>(static_cast<long double>(vlrItem) + vlrIPI);
    if (alqICMS == 0)
        alqICMS = alqICMSNFE;
    if (alqST == 0)
        alqST = alqSTNFE;
    FuncoesBasicas::CalculaPercentualValor(bcIcms, alqICMS, vlrICMS);
    FuncoesBasicas::CalculaPercentualValor(bcST, alqST, vlrST);
    TRecICMS rec;
    rec.BaseCalcICMS = Moeda(bcIcms);
    rec.BaseCalcICMSST = Moeda(bcST);
    rec.ValorICMS = Moeda(vlrICMS);
    rec.ValorICMSST = Moeda(vlrST);
    rec.AlqICMS = alqICMS;
    rec.AlqICMSST = alqST;
    FRecICMS = rec;
}

void TCalculoImposto::CalculaDiferencial(const QString& Estabelecimento,
                                         const QString& Participante, double AlqICMS_NFe,
                                         double ICMS_NFe) {
    // Goods bought from another state for use, consumption or fixed assets (2x5x), taxed on
    // the taxpayer's side (CST 00, 20 or 40).
    const QString natureza = FCstProduto.mid(1, 2);
    const bool qualifica = FCFOP.size() >= 3 && FCFOP.at(0) == QLatin1Char('2') &&
                           FCFOP.at(2) == QLatin1Char('5') &&
                           (natureza == QLatin1String("00") || natureza == QLatin1String("20") ||
                            natureza == QLatin1String("40"));
    if (!qualifica) {
        FDiferencial = 0;
        return;
    }
    double alqInterestadual = AlqICMS_NFe;
    double icmsInterestadual = ICMS_NFe;
    if (FParticipanteSN) {
        const qint64 cstEnt = CalculoImposto::Inteiro(FCstEnt);
        if (cstEnt == 101 || cstEnt == 103 || cstEnt == 500)
            alqInterestadual = RetornaAlqInterestadual(Participante, Estabelecimento);
        else if (cstEnt == 1101 || cstEnt == 1103 || cstEnt == 1500)
            alqInterestadual = RetornaAlqImportacao(Participante, Estabelecimento);
        icmsInterestadual = FuncoesBasicas::Arredondar(
            static_cast<double>(static_cast<long double>(alqInterestadual) / 100.0L *
                                static_cast<long double>(FBaseDiferencial)),
            2);
    }
    FAlqInterestadual = alqInterestadual;
    FICMSInterestadual = icmsInterestadual;
    FAlqInterna = FuncoesBasicas::Arredondar(FAlqInterna, 4);
    FICMSInterno = FuncoesBasicas::Arredondar(
        static_cast<double>(static_cast<long double>(FAlqInterna) / 100.0L *
                            static_cast<long double>(FBaseDiferencial)),
        2);
    FDiferencial = FAlqInterna - FAlqInterestadual;
}

double TCalculoImposto::RetornaAlqInterestadual(const QString& Participante,
                                                const QString& Estabelecimento) {
    return RetornaAlqTipo(Participante, Estabelecimento, 1);
}

double TCalculoImposto::RetornaAlqImportacao(const QString& Participante,
                                             const QString& Estabelecimento) {
    return RetornaAlqTipo(Participante, Estabelecimento, 2);
}

double TCalculoImposto::RetornaAlqTipo(const QString& Participante, const QString& Estabelecimento,
                                       int Tipo) {
    // Destination: the establishment's state; origin: the state whose IBGE code starts the
    // participant's municipality code. Both belong to the calculator's taxpayer and tenant.
    const QString contribuinte = TConexaoServidor::Texto(FCodFContribuinte);
    const QString sql =
        QStringLiteral(
            "select a.vlr_alq from tab_alqicms a "
            "inner join tab_festabelecimento e on (e.cod_fuf = a.cod_destino) "
            "inner join tab_fuf u on (u.cod_fuf = a.cod_origem) "
            "inner join tab_fparticipante p on "
            "(substr(p.cod_fmunicipio::text, 1, 2)::int = u.cod_uf_ibge) "
            "where a.cod_tipo = ") +
        QString::number(Tipo) + QStringLiteral(" and e.cod_fcontribuinte = ") + contribuinte +
        QStringLiteral(" and e.cod_festabelecimento = ") +
        TConexaoServidor::Texto(Estabelecimento) + CondicaoLicenca(QStringLiteral("e")) +
        QStringLiteral(" and p.cod_fcontribuinte = ") + contribuinte +
        QStringLiteral(" and p.cod_fparticipante = ") + TConexaoServidor::Texto(Participante) +
        CondicaoLicenca(QStringLiteral("p")) + QStringLiteral(" limit 1");
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sql, ds);
    if (!ds.Active() || ds.IsEmpty())
        return 0;
    ds.First();
    return ds.FieldByName(QStringLiteral("VLR_ALQ"))->AsFloat();
}

void TCalculoImposto::ValoresDiferencial(const QString& Docto, const QString& produto,
                                         const QString& contribuinte,
                                         const QString& estabelecimento) {
    FTotalBaseDif = 0;
    FAliqDif = 0;
    FTotalImpostoDif = 0;
    const qint64 docto = CalculoImposto::Inteiro(Docto);
    const QString sql =
        QStringLiteral(
            "select sum(bc_diferencial) as Base, "
            "(alq_interna - alq_interestadual) as Aliq, "
            "round((sum(bc_diferencial) * (alq_interna - alq_interestadual)) / 100, 2) "
            "as imposto from tab_edocto_fiscal_item where cod_edocto_fiscal = ") +
        QString::number(docto) + QStringLiteral(" and cod_fproduto = ") +
        TConexaoServidor::Texto(produto) + QStringLiteral(" and cod_fcontribuinte = ") +
        TConexaoServidor::Texto(contribuinte) + QStringLiteral(" and cod_festabelecimento = ") +
        TConexaoServidor::Texto(estabelecimento) + CondicaoLicenca(QString()) +
        QStringLiteral(
            " and bc_diferencial > 0 "
            "group by cod_edocto_fiscal, alq_interna, alq_interestadual");
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sql, ds);
    if (!ds.Active() || ds.IsEmpty())
        return;
    ds.First();
    FTotalBaseDif = ds.FieldByName(QStringLiteral("Base"))->AsFloat();
    FAliqDif = ds.FieldByName(QStringLiteral("Aliq"))->AsFloat();
    FTotalImpostoDif = ds.FieldByName(QStringLiteral("imposto"))->AsFloat();
}

QString TCalculoImposto::ValoresDiferencial2(const QString& produto, const QString& contribuinte,
                                             const QString& estabelecimento,
                                             const QString& participante) {
    const QString chave = QStringLiteral(
        "cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_edocto_fiscal, "
        "flg_docto_fiscal, cod_fsistema, chv_escrita, cod_fproduto");
    QString interno =
        QStringLiteral("select ") + chave +
        QStringLiteral(
            ", alq_interna, alq_interestadual, sum(bc_diferencial) as Base, "
            "(alq_interna - alq_interestadual) as Aliq, "
            "round((sum(bc_diferencial) * (alq_interna - alq_interestadual)) / 100, 2) "
            "as imposto from tab_edocto_fiscal_item where cod_fcontribuinte = ") +
        TConexaoServidor::Texto(contribuinte) + QStringLiteral(" and cod_festabelecimento = ") +
        TConexaoServidor::Texto(estabelecimento) + QStringLiteral(" and cod_fparticipante = ") +
        TConexaoServidor::Texto(participante) + CondicaoLicenca(QString()) +
        QStringLiteral(" and bc_diferencial > 0");
    if (!produto.trimmed().isEmpty())
        interno += QStringLiteral(" and cod_fproduto = ") + TConexaoServidor::Texto(produto);
    interno +=
        QStringLiteral(" group by ") + chave + QStringLiteral(", alq_interna, alq_interestadual");

    QString juncao;
    for (const QString& coluna : chave.split(QStringLiteral(", "))) {
        juncao += juncao.isEmpty() ? QString() : QStringLiteral(" and ");
        juncao += QStringLiteral("aj.") + coluna + QStringLiteral(" = dif.") + coluna;
    }
    return QStringLiteral(
               "select dif.*, aj.cod_ajuste_icms, aj.cod_observacao_fiscal, "
               "aj.dta_vigencia_ajuste, aj.dta_vigencia_obs, aj.cod_ftipo_ativ_item, "
               "aj.des_complemento, aj.des_log_msg, dif.Base as vlr_base_calc_icms, "
               "dif.Aliq as alq_icms, dif.imposto as vlr_icms "
               "from tab_edocto_fiscal_aj_icms aj right join (") +
           interno + QStringLiteral(") dif on (") + juncao + QStringLiteral(")");
}

QString TCalculoImposto::CondicaoLicenca(const QString& Alias) const {
    if (FCnpjLicenca.trimmed().isEmpty())
        return QString();
    return QStringLiteral(" and ") + (Alias.isEmpty() ? QString() : Alias + QLatin1Char('.')) +
           QStringLiteral("cnpj_licenca = ") + TConexaoServidor::Texto(FCnpjLicenca);
}
