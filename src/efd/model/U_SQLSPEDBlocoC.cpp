#include "U_SQLSPEDBlocoC.h"

#include <QStringList>

#include "U_SQLSPED.h"
#include "U_SituacaoCupomSQL.h"

namespace SQLSPEDC {

QString Entre(const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral(" between ") + SQLSPED::Data(TipoBD, DataInicial) +
           QStringLiteral(" and ") + SQLSPED::Data(TipoBD, DataFinal);
}

QString Estab(const QString& Alias, const QString& CodContribuinte,
              const QString& CodEstabelecimento) {
    return SQLSPED::Contribuinte(Alias, CodContribuinte) +
           QStringLiteral(" and %1.cod_festabelecimento = ").arg(Alias) +
           SQLSPED::Texto(CodEstabelecimento);
}

QString IndOper(const QString& Alias) {
    return QStringLiteral(
               "(case %1.flg_docto_fiscal when '3' then '1' when '2' then '0' else '9' end)")
        .arg(Alias);
}

QString ListaIndOper(const TTipoIndOperSet& Operacoes) {
    QStringList codigos;
    for (TTipoIndOper op : {tdfNFEntrada, tdfNFSaida})
        if (Operacoes.contains(op))
            codigos << SQLSPED::Texto(TiposFiscais::TipoIndOperToString(op));
    return QStringLiteral("(") + codigos.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString ChaveDocto(const QString& Filho, const QString& Docto) {
    QStringList partes;
    for (const char* col : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fparticipante",
                            "flg_docto_fiscal", "chv_escrita", "cod_fsistema", "cod_fdocto_fiscal"})
        partes << QStringLiteral("%1.%3 = %2.%3").arg(Filho, Docto, QLatin1String(col));
    return partes.join(QStringLiteral(" and "));
}

QString DoctoPai(const QString& Alias, const QString& CodParticipante,
                 const QString& cod_fdocto_fiscal, const QString& flg_docto_fiscal) {
    return QStringLiteral(" and %1.cod_fparticipante = ").arg(Alias) +
           SQLSPED::Texto(CodParticipante) +
           QStringLiteral(" and %1.cod_fdocto_fiscal = ").arg(Alias) +
           SQLSPED::Numero(cod_fdocto_fiscal, QStringLiteral("cod_fdocto_fiscal")) +
           QStringLiteral(" and ") + IndOper(Alias) + QStringLiteral(" = ") +
           SQLSPED::Texto(flg_docto_fiscal);
}

QString NaoExtemporaneo(const QString& Alias) {
    return QStringLiteral(" and %1.flg_docto_extemporaneo = 'N'").arg(Alias);
}

namespace {

// Valor for a document of the situations that carry values, the column as stored otherwise.
QString ComValores(const QString& Docto, const QString& Coluna, const QString& Valor) {
    return QStringLiteral(
               "(case when %1.cod_fsituacao in ('00', '01', '06', '07', '08') then %3 else "
               "%1.%2 end)")
        .arg(Docto, Coluna, Valor);
}

}  // namespace

QString ServicoDoctoEx(const QString& Docto) {
    QStringList chave;
    for (const char* col : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                            "cod_fparticipante", "flg_docto_ex", "chv_escrita", "cod_fdocto_ex"})
        chave << QStringLiteral("i.%1 = %2.%1").arg(QLatin1String(col), Docto);
    return ComValores(Docto, QStringLiteral("vlr_servico"),
                      QStringLiteral("coalesce(%1.vlr_servico, (select sum(i.vlr_item) from "
                                     "tab_fdocto_ex_item i where ")
                              .arg(Docto) +
                          chave.join(QStringLiteral(" and ")) + QStringLiteral("), 0)"));
}

QString ParcelaDoctoEx(const QString& Docto, const QString& Coluna) {
    return ComValores(Docto, Coluna, QStringLiteral("coalesce(%1.%2, 0)").arg(Docto, Coluna));
}

namespace {

// The equipment row Equip of the ECF whose taxpayer, establishment and number are the given
// expressions, with a model satisfying Modelo, in use at DataSQL.
QString CondicaoEquipamento(const QString& Equip, const QString& Contribuinte,
                            const QString& Estabelecimento, const QString& Ecf,
                            const QString& DataSQL, const QString& Modelo, TFormaEmUso Forma) {
    QString uso;
    switch (Forma) {
        case fuEntre:
            uso = QStringLiteral(
                "((%1.flg_ativo = 'N' and %2 between %1.dta_registro and %1.dta_inativacao) "
                "or (%1.flg_ativo = 'S' and %2 >= %1.dta_registro))");
            break;
        case fuAntes:
            uso = QStringLiteral(
                "((%1.flg_ativo = 'N' and %2 < %1.dta_inativacao) or (%1.flg_ativo = 'S' and "
                "%2 >= %1.dta_registro))");
            break;
        case fuAteHoje:
            uso = QStringLiteral(
                "%2 between %1.dta_registro and coalesce(%1.dta_inativacao, current_date)");
            break;
    }
    return QStringLiteral(
               "%1.cod_fcontribuinte = %2 and %1.cod_festabelecimento = %3 and %1.cod_fecf = %4 "
               "and %1.cod_fmodelo ")
               .arg(Equip, Contribuinte, Estabelecimento, Ecf) +
           Modelo + SQLSPED::Licenca(Equip) + QStringLiteral(" and ") + uso.arg(Equip, DataSQL);
}

QString ColunaEquipamento(const QString& Equip, const QString& Condicao, const QString& Coluna) {
    return QStringLiteral("(select %1.%2 from tab_fecf %1 where ").arg(Equip, Coluna) + Condicao +
           QStringLiteral(" order by %1.dta_registro desc limit 1)").arg(Equip);
}

}  // namespace

QString EcfCondicao(const QString& Equip, const QString& Movto, const QString& DataSQL,
                    const QString& Modelo, TFormaEmUso Forma) {
    return CondicaoEquipamento(Equip, Movto + QStringLiteral(".cod_fcontribuinte"),
                               Movto + QStringLiteral(".cod_festabelecimento"),
                               Movto + QStringLiteral(".num_ecf"), DataSQL, Modelo, Forma);
}

QString EcfEmUso(const QString& Movto, const QString& DataSQL, const QString& Modelo,
                 TFormaEmUso Forma) {
    const QString f = Movto + QStringLiteral("_f");
    return QStringLiteral(" and exists (select 1 from tab_fecf %1 where ").arg(f) +
           EcfCondicao(f, Movto, DataSQL, Modelo, Forma) + QStringLiteral(")");
}

QString EcfColuna(const QString& Movto, const QString& DataSQL, const QString& Modelo,
                  TFormaEmUso Forma, const QString& Coluna) {
    const QString f = Movto + QStringLiteral("_e");
    return ColunaEquipamento(f, EcfCondicao(f, Movto, DataSQL, Modelo, Forma), Coluna);
}

QString EcfFixoEmUso(const QString& CodContribuinte, const QString& CodEstabelecimento,
                     const QString& NumEcfSQL, const QString& DataSQL, const QString& Modelo,
                     TFormaEmUso Forma) {
    const QString f = QStringLiteral("ecf_fixo");
    return QStringLiteral(" and exists (select 1 from tab_fecf %1 where ").arg(f) +
           CondicaoEquipamento(f, SQLSPED::Texto(CodContribuinte),
                               SQLSPED::Texto(CodEstabelecimento), NumEcfSQL, DataSQL, Modelo,
                               Forma) +
           QStringLiteral(")");
}

QString EcfFixoColuna(const QString& CodContribuinte, const QString& CodEstabelecimento,
                      const QString& NumEcfSQL, const QString& DataSQL, const QString& Modelo,
                      TFormaEmUso Forma, const QString& Coluna) {
    const QString f = QStringLiteral("ecf_fixo");
    return ColunaEquipamento(
        f,
        CondicaoEquipamento(f, SQLSPED::Texto(CodContribuinte), SQLSPED::Texto(CodEstabelecimento),
                            NumEcfSQL, DataSQL, Modelo, Forma),
        Coluna);
}

namespace {

// Same taxpayer, establishment and ECF as Movto, on its day or in the period.
QString MesmoEcf(const QString& Alias, const QString& Movto, const QString& Periodo) {
    QString sql = QStringLiteral(
                      "%1.cod_fcontribuinte = %2.cod_fcontribuinte and %1.cod_festabelecimento = "
                      "%2.cod_festabelecimento and %1.num_ecf = %2.num_ecf and %1.dta_movto_ecf")
                      .arg(Alias, Movto);
    return sql + (Periodo.isEmpty() ? QStringLiteral(" = %1.dta_movto_ecf").arg(Movto) : Periodo);
}

}  // namespace

QString SemMarcadorCancelamento(const QString& Movto, const QString& Periodo) {
    const QString k = Movto + QStringLiteral("_k");
    return QStringLiteral(" and not exists (select 1 from tab_fmovto_ecf %1 where ").arg(k) +
           MesmoEcf(k, Movto, Periodo) +
           QStringLiteral(
               " and %1.nr_seq_oper = %2.nr_seq_oper and coalesce(%1.vlr_cancelado, 0) > 0 "
               "and coalesce(%1.vlr_item, 0) = 0)")
               .arg(k, Movto);
}

namespace {

// The key a rule matches rows by: the ECF, the day when the rule is by day, and Operacao.
QString ColunasChave(const QString& Alias, const TCuponsRegra& Cupons, const QString& Operacao) {
    return QStringLiteral("%1.num_ecf, ").arg(Alias) +
           (Cupons.PorDia ? QStringLiteral("%1.dta_movto_ecf, ").arg(Alias) : QString()) + Operacao;
}

QString ChaveCupom(const QString& Alias, const TCuponsRegra& Cupons, const QString& Operacao) {
    return QStringLiteral("(") + ColunasChave(Alias, Cupons, Operacao) + QStringLiteral(")");
}

QString ChaveCupom(const QString& Alias, const TCuponsRegra& Cupons) {
    return ChaveCupom(Alias, Cupons, Alias + QStringLiteral(".nr_seq_oper"));
}

// A row with part of its key null matches no other row: the rules keep it.
QString ChaveNula(const QString& Movto, const TCuponsRegra& Cupons) {
    return QStringLiteral("%1.nr_seq_oper is null or %1.num_ecf is null").arg(Movto) +
           (Cupons.PorDia ? QStringLiteral(" or %1.dta_movto_ecf is null").arg(Movto) : QString());
}

const QString kCuponsCancelados = QStringLiteral("cupons_cancelados");

// The keys of the struck operations in the common table: Condicao on its flags.
QString Operacoes(const TCuponsRegra& Cupons, const QString& Condicao) {
    return QStringLiteral("select ") +
           ColunasChave(QStringLiteral("c"), Cupons, QStringLiteral("c.nr_seq_oper")) +
           QStringLiteral(" from ") + kCuponsCancelados + QStringLiteral(" c where ") + Condicao;
}

}  // namespace

QString CuponsCancelados(const TCuponsRegra& Cupons) {
    const QString chave =
        ColunasChave(QStringLiteral("c"), Cupons, QStringLiteral("c.nr_seq_oper"));
    return kCuponsCancelados + QStringLiteral(" as materialized (select ") + chave +
           QStringLiteral(
               ", bool_or(coalesce(c.vlr_item, 0) = 0) as marcada, bool_or(coalesce(c.vlr_item, "
               "0) > 0 and coalesce(c.vlr_item, 0) - coalesce(c.vlr_cancelado, 0) <= 0 and ") +
           SituacaoCupomSQL::ModeloEcf(QStringLiteral("c")) +
           QStringLiteral(") as cancela from tab_fmovto_ecf c where c.cod_fcontribuinte = ") +
           SQLSPED::Texto(Cupons.CodContribuinte) +
           QStringLiteral(" and c.cod_festabelecimento = ") +
           SQLSPED::Texto(Cupons.CodEstabelecimento) + QStringLiteral(" and c.num_ecf") +
           (Cupons.NumEcfSQL.isEmpty() ? QStringLiteral(" is not null")
                                       : QStringLiteral(" = ") + Cupons.NumEcfSQL) +
           QStringLiteral(" and c.dta_movto_ecf") + Cupons.Datas +
           QStringLiteral(
               " and c.nr_seq_oper is not null and coalesce(c.vlr_cancelado, 0) > 0 group by ") +
           chave + QStringLiteral(")");
}

QString SemMarcadorCancelamento(const QString& Movto, const TCuponsRegra& Cupons) {
    return QStringLiteral(" and (") + ChaveNula(Movto, Cupons) + QStringLiteral(" or ") +
           ChaveCupom(Movto, Cupons) + QStringLiteral(" not in (") +
           Operacoes(Cupons, QStringLiteral("c.marcada")) + QStringLiteral("))");
}

QString SemProximaCancelada(const QString& Movto, bool ExigeSemMarcador,
                            const TCuponsRegra& Cupons) {
    const QString canceladas =
        Operacoes(Cupons, ExigeSemMarcador ? QStringLiteral("c.cancela and not c.marcada")
                                           : QStringLiteral("c.cancela"));
    // The next number as text, bare and padded with zeros to the width of the current one:
    // each form looked up by equality, so that both lookups hash. An operation whose number is
    // not made of digits has no next one (as the coupons' one rule reads it).
    const QString prox = SituacaoCupomSQL::ProximaOperacao(Movto, false);
    const QString preenchido = SituacaoCupomSQL::ProximaOperacao(Movto, true);
    return QStringLiteral(" and (") + ChaveNula(Movto, Cupons) + QStringLiteral(" or ") + prox +
           QStringLiteral(" is null or (") + ChaveCupom(Movto, Cupons, prox) +
           QStringLiteral(" not in (") + canceladas + QStringLiteral(") and ") +
           ChaveCupom(Movto, Cupons, preenchido) + QStringLiteral(" not in (") + canceladas +
           QStringLiteral(")))");
}

namespace {

// Imposto plus Fundo when Imposto is not zero, of the row Alias.
QString FundoDoImposto(const QString& Alias, const char* Imposto, const char* Fundo) {
    return QStringLiteral("case when coalesce(%1.%2, 0) <> 0 then coalesce(%1.%3, 0) else 0 end")
        .arg(Alias, QLatin1String(Imposto), QLatin1String(Fundo));
}

}  // namespace

QString FcpDoIcms(const QString& Alias) {
    return FundoDoImposto(Alias, "vlr_icms", "vlr_fcp");
}

QString FcpDoIcmsSt(const QString& Alias) {
    return FundoDoImposto(Alias, "vlr_icms_st", "vlr_fcpst");
}

QString IcmsComFcp(const QString& Alias) {
    return QStringLiteral("(%1.vlr_icms + %2)").arg(Alias, FcpDoIcms(Alias));
}

QString IcmsStComFcp(const QString& Alias) {
    return QStringLiteral("(%1.vlr_icms_st + %2)").arg(Alias, FcpDoIcmsSt(Alias));
}

}  // namespace SQLSPEDC
