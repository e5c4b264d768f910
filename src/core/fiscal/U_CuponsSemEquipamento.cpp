#include "U_CuponsSemEquipamento.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_SituacaoCupomSQL.h"

TCuponsSemEquipamento::TCuponsSemEquipamento(const QString& CodContribuinte,
                                             const QString& CodEstabelecimento,
                                             const QDate& DataInicial, const QDate& DataFinal,
                                             bool ComReducao, bool ComCfeEcf)
    : FContribuinte(CodContribuinte),
      FEstabelecimento(CodEstabelecimento),
      FInicio(DataInicial),
      FFim(DataFinal),
      FComReducao(ComReducao),
      FComCfeEcf(ComCfeEcf) {}

QString TCuponsSemEquipamento::SQL(TConexaoServidor& Conexao) const {
    QString sql =
        QStringLiteral(
            "select c.cod_festabelecimento, c.num_ecf, c.dta_movto_ecf, case when %4 then 'S' else "
            "'N' end AS cadastrado, "
            "sum(coalesce(c.vlr_item, 0) - coalesce(c.vlr_cancelado, 0)) AS vlr_item from "
            "tab_fmovto_ecf c where c.cod_fcontribuinte = %1 and c.dta_movto_ecf between %2 and "
            "%3")
            .arg(TDialetoSQL::Texto(FContribuinte), Conexao.DataToSQL(FInicio),
                 Conexao.DataToSQL(FFim),
                 SituacaoCupomSQL::EquipamentoCadastrado(QStringLiteral("c"), FComCfeEcf));
    if (!FEstabelecimento.isEmpty())
        sql +=
            QStringLiteral(" and c.cod_festabelecimento = ") + TDialetoSQL::Texto(FEstabelecimento);
    return sql +
           SituacaoCupomSQL::SemEquipamentoEmUso(QStringLiteral("c"), FComReducao, FComCfeEcf) +
           SituacaoCupomSQL::Conta(QStringLiteral("c")) +
           QStringLiteral(
               " group by c.cod_festabelecimento, c.num_ecf, c.dta_movto_ecf, 4 order by "
               "c.cod_festabelecimento, c.num_ecf, c.dta_movto_ecf");
}

QStringList TCuponsSemEquipamento::Avisos(TConexaoServidor& Conexao) const {
    TClientDataSet ds;
    Conexao.AbrirSQL(SQL(Conexao), ds);
    QStringList avisos;
    for (ds.First(); !ds.Eof(); ds.Next())
        avisos << QStringLiteral("Cupons do ECF nº %1 em %2 %5 (estabelecimento %3, valor %4)")
                      .arg(ds.FieldByName(QStringLiteral("num_ecf"))->AsString(),
                           DateToStr(ds.FieldByName(QStringLiteral("dta_movto_ecf"))->AsDate()),
                           ds.FieldByName(QStringLiteral("cod_festabelecimento"))->AsString(),
                           FormatCurr(QStringLiteral("#,##0.00"),
                                      ds.FieldByName(QStringLiteral("vlr_item"))->AsCurrency()),
                           ds.FieldByName(QStringLiteral("cadastrado"))->AsString() ==
                                   QLatin1String("S")
                               ? QStringLiteral("sem redução Z do dia")
                               : QStringLiteral("sem equipamento cadastrado em uso na data"));
    return avisos;
}
