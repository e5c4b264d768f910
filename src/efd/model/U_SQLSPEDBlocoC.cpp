#include "U_SQLSPEDBlocoC.h"

#include <QStringList>

#include "U_SQLSPED.h"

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

QString EcfCondicao(const QString& Equip, const QString& Movto, const QString& DataSQL,
                    const QString& Modelo, TFormaEmUso Forma) {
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
               "%1.cod_fcontribuinte = %2.cod_fcontribuinte and %1.cod_festabelecimento = "
               "%2.cod_festabelecimento and %1.cod_fecf = %2.num_ecf and %1.cod_fmodelo ")
               .arg(Equip, Movto) +
           Modelo + SQLSPED::Licenca(Equip) + QStringLiteral(" and ") + uso.arg(Equip, DataSQL);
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
    return QStringLiteral("(select %1.%2 from tab_fecf %1 where ").arg(f, Coluna) +
           EcfCondicao(f, Movto, DataSQL, Modelo, Forma) +
           QStringLiteral(" order by %1.dta_registro desc limit 1)").arg(f);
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

QString SemProximaCancelada(const QString& Movto, bool ExigeSemMarcador, const QString& Periodo) {
    const QString n = Movto + QStringLiteral("_n");
    // The next number as text, both bare and padded to the width of the current one, so that
    // the coupon index answers the lookup.
    const QString prox = QStringLiteral("(%1.nr_seq_oper::numeric + 1)::text").arg(Movto);
    QString sql = QStringLiteral(" and not exists (select 1 from tab_fmovto_ecf %1 where ").arg(n) +
                  MesmoEcf(n, Movto, Periodo) + QStringLiteral(" and %1.nr_seq_oper in (").arg(n) +
                  prox + QStringLiteral(", lpad(") + prox +
                  QStringLiteral(", greatest(length(%1.nr_seq_oper), length(").arg(Movto) + prox +
                  QStringLiteral(
                      "))::int, '0')) and coalesce(%1.vlr_item, 0) > 0 and "
                      "coalesce(%1.vlr_item, 0) - coalesce(%1.vlr_cancelado, 0) <= 0")
                      .arg(n);
    if (ExigeSemMarcador)
        sql += SemMarcadorCancelamento(n, Periodo);
    return sql + QStringLiteral(")");
}

}  // namespace SQLSPEDC
